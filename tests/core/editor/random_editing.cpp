/*
 * Runs random edits on one Editor from a seeded generator and checks the model after each step.
 * run_random_editing() drives a Session, whose step() copies the score, picks an operation, then
 * looks for integrity faults, a cursor out of range and a history that departs from its own
 * record. integrity_faults() can also be called alone on a score and collects readable messages.
 * An empty string or list means success, and a session stops at its first failure with the latest
 * operations in the text.
 */
#include "random_editing.h"

#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>

#include "core/editor/editor.h"
#include "core/review/review.h"

namespace brevino::testing {
namespace {

std::string voice_name(std::size_t staff, std::size_t voice) {
    return "staff " + std::to_string(staff + 1) + " voice " + std::to_string(voice + 1);
}

std::string place(std::size_t staff, std::size_t voice, std::size_t measure) {
    return voice_name(staff, voice) + " measure " + std::to_string(measure + 1);
}

// Compares what the voices share measure by measure: meter, capacity override, barline, voltas and
// navigation. Clef and key changes are left out because they may differ between staves; they are
// compared within a staff instead.
bool same_grid(const Measure& a, const Measure& b) {
    return a.numerator == b.numerator && a.denominator == b.denominator &&
           a.capacity_override_numerator == b.capacity_override_numerator &&
           a.capacity_override_denominator == b.capacity_override_denominator &&
           a.time_signature_explicit == b.time_signature_explicit &&
           a.end_barline == b.end_barline && a.volta_numbers == b.volta_numbers &&
           a.navigation_marker == b.navigation_marker && a.navigation_jump == b.navigation_jump;
}

// Walks the notes of a voice in order, across barlines. Ends without a start are faults; a start
// without an end is not, since toggle_slur() leaves a slur open until its second call. Slurs are
// not counted: the flag knows one open slur, so a second start before a stop changes nothing.
void check_voice_spanners(const Voice& voice, const std::string& where,
                          std::vector<std::string>& faults) {
    const Note* previous = nullptr;
    bool slur_open = false;
    const CowVector<Measure>& measures = voice.measures;
    for (std::size_t m = 0; m < measures.size(); ++m) {
        for (const Event& event : measures[m].events) {
            const Note* note = event.as_note();
            if (note == nullptr) {
                continue;
            }
            // A tie stop needs the note before it to start a tie and to have the same pitches,
            // compared as a whole: c to c passes, c to d is a fault, and so is a stop on the first
            // note, where previous is null.
            if (note->tie_stop &&
                !(previous && previous->tie_start && previous->pitches == note->pitches)) {
                faults.push_back(where + " measure " + std::to_string(m + 1) + ": orphan tie stop");
            }
            if (note->slur_stop && !slur_open) {
                faults.push_back(where + " measure " + std::to_string(m + 1) +
                                 ": orphan slur stop");
            }
            // The stop is handled before the start, so a note that ends one slur and begins the
            // next leaves the new one open.
            if (note->slur_stop) {
                slur_open = false;
            }
            if (note->slur_start) {
                slur_open = true;
            }
            previous = note;
        }
    }
}

}  // namespace

// Returns a message for each broken rule it finds. The score needs at least one staff with one
// voice, because the first voice is read at once as the measure grid the other voices are compared
// with.
std::vector<std::string> integrity_faults(const Score& score) {
    std::vector<std::string> faults;
    const Score& reader = score;
    const Voice& reference = reader.staves[0].voices[0];
    const CowVector<Measure>& grid = reference.measures;
    // Starts at the second measure, as the first has none before it. Numerator and denominator are
    // compared separately, so 2/2 to 4/4 is a change although both last a whole note.
    for (std::size_t i = 1; i < grid.size(); ++i) {
        const bool changes = grid[i].numerator != grid[i - 1].numerator ||
                             grid[i].denominator != grid[i - 1].denominator;
        if (changes && !grid[i].time_signature_explicit) {
            faults.push_back("measure " + std::to_string(i + 1) + ": meter change without marker");
        }
    }
    for (std::size_t s = 0; s < reader.staves.size(); ++s) {
        const Staff& staff = reader.staves[s];
        for (std::size_t v = 0; v < staff.voices.size(); ++v) {
            const CowVector<Measure>& measures = staff.voices[v].measures;
            if (measures.size() != grid.size()) {
                faults.push_back(place(s, v, 0) + ": " + std::to_string(measures.size()) +
                                 " measures, expected " + std::to_string(grid.size()));
                continue;
            }
            const CowVector<Measure>& first_of_staff = staff.voices[0].measures;
            for (std::size_t m = 0; m < measures.size(); ++m) {
                const Measure& measure = measures[m];
                if (measure.used() > measure.capacity()) {
                    faults.push_back(place(s, v, m) + ": overfull");
                }
                if (!same_grid(measure, grid[m])) {
                    faults.push_back(place(s, v, m) + ": off the grid");
                }
                if (measure.clef_change != first_of_staff[m].clef_change ||
                    measure.key_signature_change != first_of_staff[m].key_signature_change) {
                    faults.push_back(place(s, v, m) + ": clef or key differs within the staff");
                }
            }
            check_voice_spanners(staff.voices[v], voice_name(s, v), faults);
        }
    }
    // A second opinion from the score review. Just the codes that speak of a damaged structure
    // count; other issues are passed over, since random music can earn them without the editor
    // being wrong.
    for (const ReviewIssue& issue : review_score(score, "en")) {
        if (issue.code == "overfull_measure" || issue.code == "measure_count_mismatch" ||
            issue.code == "measure_capacity_mismatch" || issue.code == "orphan_slur_stop") {
            faults.push_back("review: " + issue.message);
        }
    }
    return faults;
}

namespace {

// One random session: the editor, the generator and a log of the
// operations done, for the failure message.
class Session {
  public:
    explicit Session(unsigned seed) : random_(seed) {}

    // Does one operation and checks it. The order counts: score and undo depth are taken first,
    // the name is logged before the checks so that a failure text includes it, and the history
    // record is brought up to date before the trial undo and redo.
    std::string step(int number) {
        const Score before = editor_.score();
        const std::size_t depth = editor_.undo_depth();
        std::string name;
        bool refused = false;
        try {
            name = operate();
        } catch (const EditorError&) {
            refused = true;
        } catch (const std::invalid_argument&) {
            refused = true;
        }
        // When operate() throws, name is not assigned and stays empty, but named() has already put
        // the operation into last_.
        log_.push_back(name.empty() ? last_ : name);
        if (refused && !(editor_.score() == before)) {
            return failure(number, "a refused operation changed the score");
        }
        if (const std::string fault = check(); !fault.empty()) {
            return failure(number, fault);
        }
        if (const std::string fault = follow_history(log_.back(), before, depth); !fault.empty()) {
            return failure(number, fault);
        }
        // The trial runs when the operation added exactly one step, as a single undo cannot reach
        // back over several. It ends where it began, so past_ and future_ stay right without an
        // update.
        if (!refused && editor_.undo_depth() == depth + 1 && !(editor_.score() == before)) {
            const Score after = editor_.score();
            editor_.undo();
            if (!(editor_.score() == before)) {
                return failure(number, "undo did not give back the score before the step");
            }
            editor_.redo();
            if (!(editor_.score() == after)) {
                return failure(number, "redo did not give back the score after the step");
            }
        }
        return "";
    }

  private:
    // Keeps the scores every undo and redo step must give back, and checks
    // that an undo or redo just done gave back the right one (however far
    // back in the history it lies). Of an operation that took several steps
    // (a paste) only the score before the first is known.
    std::string follow_history(const std::string& operation, const Score& before,
                               std::size_t depth) {
        // The branches go by how the depth moved and not by the name alone. An undo with nothing
        // to undo leaves the depth as it was and matches none of them.
        const std::size_t now = editor_.undo_depth();
        const std::size_t redo_now = editor_.redo_depth();
        if (operation == "undo" && now + 1 == depth) {
            if (past_.empty() || (past_.back() && !(editor_.score() == *past_.back()))) {
                return "undo did not give back the score of its step";
            }
            // The score before the undo is the one a redo must give back, so it goes to future_ as
            // the undone entry leaves past_. The redo branch does the reverse.
            future_.push_back(before);
            past_.pop_back();
        } else if (operation == "redo" && now == depth + 1) {
            if (future_.empty() || (future_.back() && !(editor_.score() == *future_.back()))) {
                return "redo did not give back the score of its step";
            }
            past_.push_back(before);
            future_.pop_back();
        } else if (now > depth) {
            past_.push_back(before);
            // push_back() covers a single step, and resize() adds empty entries for further ones.
            // With depth 3 and a paste that brings it to 6, past_ grows to 4 and then to 6, the
            // last two unknown.
            past_.resize(now);
            future_.clear();
        }
        // Operations that left the depth alone get here too, so a move or a refusal that dropped a
        // redo step is found.
        if (past_.size() != now || future_.size() != redo_now) {
            return "the history lost or gained a step";
        }
        return "";
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    bool chance(int percent) { return pick(1, 100) <= percent; }

    // Draws from 0 to 99 and compares with rising limits, so a branch's share is the distance from
    // the limit before: 22 in 100 for insert_pitch, 5 for insert_rest, 4 for redo at the end.
    // Moving one limit also changes the share of the next branch.
    std::string operate() {
        static const char* const kSteps[] = {"c", "d", "e", "f", "g", "a", "b"};
        static const char* const kClefs[] = {"treble", "bass", "alto", "tenor"};
        const int choice = pick(0, 99);
        // Stores the name before the call, so that it is still there in last_ when the call
        // throws.
        auto named = [&](std::string name, const std::function<void()>& call) {
            last_ = std::move(name);
            call();
            return last_;
        };
        if (choice < 22) {
            const std::string step = kSteps[pick(0, 6)];
            return named("insert_pitch " + step, [&] { editor_.insert_pitch(step, pick(-1, 1)); });
        }
        if (choice < 27) {
            return named("insert_rest", [&] { editor_.insert_rest(); });
        }
        if (choice < 33) {
            const int digit = pick(3, 8);
            return named("set_duration " + std::to_string(digit), [&] {
                editor_.set_duration(digit);
                if (chance(20)) {
                    editor_.toggle_dot();
                }
            });
        }
        if (choice < 35) {
            const bool triplet = chance(50);
            return named(triplet ? "set_tuplet 3:2" : "set_tuplet 1:1",
                         [&] { editor_.set_tuplet(triplet ? 3 : 1, triplet ? 2 : 1); });
        }
        if (choice < 37) {
            return named("set_chord_mode", [&] { editor_.set_chord_mode(); });
        }
        if (choice < 39) {
            return named("toggle_overwrite_mode", [&] { editor_.toggle_overwrite_mode(); });
        }
        if (choice < 50) {
            const int move = pick(0, 5);
            return named("move " + std::to_string(move), [&] {
                switch (move) {
                    case 0:
                        editor_.move_left();
                        break;
                    case 1:
                        editor_.move_right();
                        break;
                    case 2:
                        editor_.move_measure(chance(50) ? 1 : -1);
                        break;
                    case 3:
                        editor_.move_score_start();
                        break;
                    case 4:
                        editor_.switch_voice(chance(50) ? 1 : -1);
                        break;
                    default:
                        editor_.switch_staff(chance(50) ? 1 : -1);
                        break;
                }
            });
        }
        if (choice < 55) {
            return named("delete_back", [&] { editor_.delete_back(); });
        }
        if (choice < 58) {
            return named("delete_forward", [&] { editor_.delete_forward(); });
        }
        if (choice < 64) {
            const int action = pick(0, 3);
            return named("selection " + std::to_string(action), [&] {
                editor_.extend_selection_by_event(chance(70) ? 1 : -1, chance(30));
                editor_.extend_selection_by_event(1);
                switch (action) {
                    case 0:
                        editor_.delete_selected();
                        break;
                    case 1:
                        // Setting the lowest bit makes the interval odd and so never 0: -2 becomes
                        // -1, 0 becomes 1 and 2 becomes 3.
                        editor_.transpose_selection(pick(-3, 3) | 1);
                        break;
                    case 2:
                        editor_.toggle_slur_on_selection();
                        break;
                    default:
                        // A paste keeps what it entered before a failure.
                        try {
                            // If the error got out, step() would take the paste as refused and
                            // fail it for the events already entered. Caught here, it counts as
                            // done, and follow_history() records the steps it took.
                            editor_.paste_events(editor_.selected_events());
                        } catch (const EditorError&) {
                        }
                        break;
                }
            });
        }
        if (choice < 68) {
            return named("toggle_tie", [&] { editor_.toggle_tie(); });
        }
        if (choice < 70) {
            return named("insert_tied_continuation", [&] { editor_.insert_tied_continuation(); });
        }
        if (choice < 74) {
            return named("toggle_slur", [&] { editor_.toggle_slur(); });
        }
        if (choice < 78) {
            static const int kDenominators[] = {2, 4, 8};
            const int numerator = pick(1, 6);
            const int denominator = kDenominators[pick(0, 2)];
            return named("set_time_signature " + std::to_string(numerator) + "/" +
                             std::to_string(denominator),
                         [&] { editor_.set_time_signature(numerator, denominator); });
        }
        if (choice < 80) {
            const int fifths = pick(-3, 3);
            return named("set_key_signature " + std::to_string(fifths),
                         [&] { editor_.set_key_signature(fifths); });
        }
        if (choice < 82) {
            const std::string clef = kClefs[pick(0, 3)];
            return named("set_clef " + clef, [&] { editor_.set_clef(clef); });
        }
        if (choice < 85) {
            const bool after = chance(50);
            return named(after ? "insert_measure after" : "insert_measure before",
                         [&] { editor_.insert_measure(after); });
        }
        if (choice < 87) {
            return named("delete_measure", [&] { editor_.delete_measure(); });
        }
        if (choice < 89) {
            return named("delete_focused_object", [&] {
                editor_.move_right();
                editor_.delete_focused_object();
            });
        }
        if (choice < 90) {
            return named("add_staff", [&] { editor_.add_staff(chance(50) ? "Flute" : ""); });
        }
        if (choice < 91) {
            return named("add_voice", [&] { editor_.add_voice(chance(50) ? "below" : "above"); });
        }
        if (choice < 92) {
            // The draw happens once, for the name. The lambda reads last_, which named() has set
            // by then, so the call matches what the log says.
            return named(chance(50) ? "remove_voice" : "remove_staff", [&] {
                if (last_ == "remove_voice") {
                    editor_.remove_voice();
                } else {
                    editor_.remove_staff();
                }
            });
        }
        if (choice < 96) {
            return named("undo", [&] { editor_.undo(); });
        }
        return named("redo", [&] { editor_.redo(); });
    }

    // Reports the first fault found. The cursor is checked from staff down to event, because an
    // index is used to reach the next level only after it has been found in range.
    std::string check() const {
        const std::vector<std::string> faults = integrity_faults(editor_.score());
        if (!faults.empty()) {
            return faults.front();
        }
        const Cursor& cursor = editor_.cursor();
        const Score& score = editor_.score();
        if (cursor.staff < 0 || static_cast<std::size_t>(cursor.staff) >= score.staves.size()) {
            return "cursor off the staves";
        }
        const Staff& staff = score.staves[static_cast<std::size_t>(cursor.staff)];
        if (cursor.voice < 0 || static_cast<std::size_t>(cursor.voice) >= staff.voices.size()) {
            return "cursor off the voices";
        }
        const CowVector<Measure>& measures =
            staff.voices[static_cast<std::size_t>(cursor.voice)].measures;
        if (cursor.measure < 0 || static_cast<std::size_t>(cursor.measure) >= measures.size()) {
            return "cursor off the measures";
        }
        const std::size_t events = measures[static_cast<std::size_t>(cursor.measure)].events.size();
        // The insertion index stands between events, so it may equal their number, the place after
        // the last one; the indices above have to stay below their counts.
        if (cursor.insertion_index < 0 ||
            static_cast<std::size_t>(cursor.insertion_index) > events) {
            return "cursor off the events";
        }
        return "";
    }

    std::string failure(int number, const std::string& fault) const {
        std::string text = "step " + std::to_string(number) + ": " + fault + "\nafter:";
        const std::size_t first = log_.size() > 25 ? log_.size() - 25 : 0;
        for (std::size_t i = first; i < log_.size(); ++i) {
            text += "\n  " + log_[i];
        }
        return text;
    }

    Editor editor_;
    std::mt19937 random_;
    std::vector<std::string> log_;
    // The score before each undo step, oldest first, and before each redo
    // step, the next one last (absent where unknown).
    std::vector<std::optional<Score>> past_;
    std::vector<std::optional<Score>> future_;
    std::string last_;
};

}  // namespace

// Steps count from 1, and the first failure ends the run. The seed in the text tells which session
// to repeat.
std::string run_random_editing(unsigned seed, int steps) {
    Session session(seed);
    for (int step = 1; step <= steps; ++step) {
        if (std::string failure = session.step(step); !failure.empty()) {
            return "seed " + std::to_string(seed) + ", " + failure;
        }
    }
    return "";
}

}  // namespace brevino::testing
