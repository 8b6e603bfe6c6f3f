#include "core/braille/note_signs.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/braille/braille_cells.h"
#include "core/braille/braille_words.h"
#include "core/braille/music_signs.h"

namespace brevino {
namespace {

constexpr std::string_view kSteps = "cdefgab";

int diatonic(const Pitch& pitch) {
    return pitch.octave() * 7 + static_cast<int>(kSteps.find(pitch.step()));
}

bool has(const Note& note, std::string_view mark) {
    return std::find(note.articulations.begin(), note.articulations.end(), mark) !=
           note.articulations.end();
}

// Ornaments, then articulations, each with its sign, in the order written.
constexpr std::array<std::pair<std::string_view, MusicSign>, 16> kBeforeNote = {{
    {"arpeggio", MusicSign::ARPEGGIO_UP},
    {"trill", MusicSign::TRILL},
    {"pralltriller", MusicSign::SHORT_TRILL},
    {"mordent", MusicSign::MORDENT},
    {"turn", MusicSign::TURN},
    {"nachschlag", MusicSign::INVERTED_TURN},
    {"upbow", MusicSign::UP_BOW},
    {"downbow", MusicSign::DOWN_BOW},
    {"staccato", MusicSign::STACCATO},
    {"staccatissimo", MusicSign::STACCATISSIMO},
    {"portato", MusicSign::MEZZO_STACCATO},
    {"mezzo_staccato", MusicSign::MEZZO_STACCATO},
    {"accent", MusicSign::ACCENT},
    {"tenuto", MusicSign::TENUTO},
    {"marcato", MusicSign::MARCATO},
    {"breath", MusicSign::BREATH},
}};

std::u32string braille_char_of(std::string_view dot_string) {
    return std::u32string(1, U'\u2800' + static_cast<char32_t>(dots(dot_string)));
}

// A word sign with its word. An expression of several words is closed by a
// second word sign and set off by blanks (inside a measure, after a music
// hyphen).
void append_word(std::u32string& out, std::string_view word, bool first_in_measure) {
    if (word.find(' ') == std::string_view::npos) {
        out += sign_cells(MusicSign::WORD);
        out += music_word_cells(word);
        return;
    }
    if (!first_in_measure) {
        out += sign_cells(MusicSign::MUSIC_HYPHEN);
        out.push_back(U'\u2800');
    }
    out += sign_cells(MusicSign::WORD);
    out += music_word_cells(word);
    out += sign_cells(MusicSign::WORD);
    out.push_back(U'\u2800');
}

void separate_if_needed(std::u32string& out, bool after_word, char32_t next) {
    if (after_word && has_lower_left_dots(next)) {
        out += sign_cells(MusicSign::SEPARATOR);
    }
}

// Fingering after the note: a finger change ("2-1") joined by the slur
// cell, alternative fingerings ("3,4") one after the other, a missing one
// ("x,3") marked by its placeholder.
void append_fingering(std::u32string& out, const std::optional<std::string>& fingering) {
    if (!fingering) {
        return;
    }
    std::size_t alternative = 0;
    std::size_t start = 0;
    while (start <= fingering->size()) {
        const std::size_t end = std::min(fingering->find(',', start), fingering->size());
        const std::string_view part = std::string_view(*fingering).substr(start, end - start);
        std::u32string fingers;
        for (const char c : part) {
            if (const auto finger = finger_cell(c)) {
                if (!fingers.empty()) {
                    fingers += sign_cells(MusicSign::FINGER_CHANGE);
                }
                fingers.push_back(*finger);
            }
        }
        if (fingers.empty() && fingering->find(',') != std::string::npos) {
            fingers = braille_char_of(alternative == 0 ? "6" : "3");
        }
        out += fingers;
        ++alternative;
        start = end + 1;
    }
}

}  // namespace

int AccidentalState::implied(char step, int octave) const {
    if (const auto found = altered.find({step, octave}); found != altered.end()) {
        return found->second;
    }
    // Sharps are added in the order f c g d a e b, flats the other way.
    static constexpr std::string_view kSharpOrder = "fcgdaeb";
    const int place = static_cast<int>(kSharpOrder.find(step));
    if (key_signature > 0 && place < key_signature) {
        return 1;
    }
    if (key_signature < 0 && 6 - place < -key_signature) {
        return -1;
    }
    return 0;
}

bool is_doubling_articulation(std::string_view name) {
    return name == "staccato" || name == "staccatissimo" || name == "accent" || name == "tenuto" ||
           name == "marcato" || name == "portato" || name == "mezzo_staccato";
}

bool needs_octave_mark(const Pitch& previous, const Pitch& next) {
    const int distance = std::abs(diatonic(next) - diatonic(previous));
    if (distance <= 2) {
        return false;
    }
    if (distance >= 5) {
        return true;
    }
    return previous.octave() != next.octave();
}

namespace {

// The places of `pitches` in braille's order (see chord_order).
std::vector<std::size_t> chord_order_places(const std::vector<Pitch>& pitches, bool upward) {
    std::vector<std::size_t> places(pitches.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i] = i;
    }
    std::stable_sort(places.begin(), places.end(), [&](std::size_t x, std::size_t y) {
        const Pitch& a = pitches[x];
        const Pitch& b = pitches[y];
        const int da = diatonic(a);
        const int db = diatonic(b);
        if (da != db) {
            return upward ? da < db : da > db;
        }
        return upward ? a.accidental() < b.accidental() : a.accidental() > b.accidental();
    });
    return places;
}

// The fingering of each tone of a chord, in the stored order: one word per
// tone when the text has as many words as the chord has tones; otherwise
// the whole text belongs to the note (a single note's "4 5" is a change of
// finger).
std::vector<std::optional<std::string>> tone_fingerings(const Note& note) {
    std::vector<std::optional<std::string>> out(note.pitches.size());
    if (!note.fingering) {
        return out;
    }
    std::vector<std::string> words;
    std::size_t start = 0;
    const std::string& text = *note.fingering;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    if (out.size() > 1 && words.size() == out.size()) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = words[i];
        }
    } else {
        out[0] = text;
    }
    return out;
}

}  // namespace

std::vector<Pitch> chord_order(std::vector<Pitch> pitches, bool upward) {
    std::vector<Pitch> out;
    for (const std::size_t place : chord_order_places(pitches, upward)) {
        out.push_back(pitches[place]);
    }
    return out;
}

std::u32string accidental_cells(int accidental) {
    if (accidental == 0) {
        return sign_cells(MusicSign::NATURAL);
    }
    std::u32string out;
    const MusicSign sign = accidental > 0 ? MusicSign::SHARP : MusicSign::FLAT;
    for (int i = 0; i < std::min(std::abs(accidental), 2); ++i) {
        out += sign_cells(sign);
    }
    return out;
}

namespace {

// The accidental a pitch needs as printed (empty when the key and the
// measure imply it); a tied continuation repeats none.
std::u32string pitch_accidental(const Pitch& pitch, bool tied_over, bool printed,
                                AccidentalState& state) {
    const int implied = state.implied(pitch.step(), pitch.octave());
    state.altered[{pitch.step(), pitch.octave()}] = pitch.accidental();
    if (tied_over || (implied == pitch.accidental() && !printed)) {
        return {};
    }
    return accidental_cells(pitch.accidental());
}

bool is_printed(const std::vector<Pitch>& printed, const Pitch& pitch) {
    return std::find(printed.begin(), printed.end(), pitch) != printed.end();
}

// Whether the tie from the previous note reaches this tone of the chord:
// only a tone that continues repeats no accidental; one struck anew beside
// it is written as print shows it.
// A tie that print draws between notes of one step but another accidental
// joins no continuation: the later note is written with its sign.
bool tied_over(const Note& note, const Pitch& pitch, const std::vector<Pitch>& tied_from) {
    const bool other_accidental =
        std::any_of(tied_from.begin(), tied_from.end(), [&](const Pitch& from) {
            return from.step() == pitch.step() && from.octave() == pitch.octave() &&
                   from.accidental() != pitch.accidental();
        });
    return note.tie_stop && !other_accidental &&
           (note.tie_stop_pitches.empty() || is_printed(note.tie_stop_pitches, pitch));
}

// The interval signs of a chord after its written note, each with its
// accidental, octave mark and fingering (`fingers`, in the order of `order`).
void append_intervals(std::u32string& out, const std::vector<Pitch>& order,
                      const std::vector<std::optional<std::string>>& fingers, const Note& note,
                      const std::vector<Pitch>& tied_from, const std::vector<Pitch>& printed,
                      AccidentalState& accidentals) {
    for (std::size_t i = 1; i < order.size(); ++i) {
        const Pitch& pitch = order[i];
        out += pitch_accidental(pitch, tied_over(note, pitch, tied_from),
                                is_printed(printed, pitch), accidentals);
        const int from_written = std::abs(diatonic(pitch) - diatonic(order[0]));
        const int from_neighbour = std::abs(diatonic(pitch) - diatonic(order[i - 1]));
        // An interval note is read as the nearest one beyond its neighbour;
        // farther ones (and the unison) need their own octave mark.
        if (from_neighbour > 7 || from_written == 0) {
            out += octave_mark(pitch.octave());
        }
        const int simple = from_written % 7;
        out.push_back(interval_cell(simple == 0 ? 7 : simple));
        append_fingering(out, fingers[i]);
    }
}

}  // namespace

EventCells event_cells(const Event& event, const NoteStyle& style,
                       const NoteSurroundings& surroundings, OctaveState& octave,
                       AccidentalState& accidentals) {
    EventCells cells;
    std::u32string& before = cells.before_octave;
    bool after_word = false;
    const Note* note = event.as_note();
    if (note != nullptr) {
        if (note->text && !note->text->empty() && !surroundings.words_in_heading) {
            append_word(before, *note->text, surroundings.first_in_measure);
            after_word = before.back() != U'\u2800';
            cells.starts_with_word = true;
        }
        for (const std::string& text : note->more_texts) {
            if (!text.empty()) {
                append_word(before, text, surroundings.first_in_measure && before.empty());
                after_word = before.back() != U'\u2800';
                cells.starts_with_word = true;
            }
        }
        if (note->pedal_start) {
            append_word(before, "ped.", surroundings.first_in_measure);
            after_word = true;
            cells.starts_with_word = true;
        }
        for (const std::string& dynamic : note->dynamics) {
            append_word(before, dynamic, surroundings.first_in_measure);
            after_word = true;
            cells.starts_with_word = true;
        }
        if (surroundings.hairpin_ends && !note->hairpin_start.empty()) {
            before +=
                sign_cells(surroundings.running_hairpin == CRESCENDO ? MusicSign::CRESCENDO_END
                                                                     : MusicSign::DIMINUENDO_END);
        }
        if (note->hairpin_start == CRESCENDO) {
            before += sign_cells(MusicSign::CRESCENDO_START);
            after_word = true;
            cells.starts_with_word = true;
        } else if (note->hairpin_start == DIMINUENDO) {
            before += sign_cells(MusicSign::DIMINUENDO_START);
            after_word = true;
            cells.starts_with_word = true;
        }
    }
    if (surroundings.phrase_opens) {
        before += sign_cells(MusicSign::PHRASE_OPEN);
        after_word = false;
    }
    if (!surroundings.tuplet_sign.empty()) {
        separate_if_needed(before, after_word, surroundings.tuplet_sign[0]);
        before += surroundings.tuplet_sign;
        after_word = false;
    }
    if (note == nullptr) {
        const char32_t rest = rest_cell(surroundings.grouped ? Duration::EIGHTH : event.duration());
        separate_if_needed(before, after_word, rest);
        cells.after_octave.push_back(rest);
        for (int dot = 0; dot < event.dots(); ++dot) {
            cells.after_octave += sign_cells(MusicSign::DOT);
        }
        return cells;
    }
    std::u32string marks;
    if (note->is_grace()) {
        marks += sign_cells(note->grace == APPOGGIATURA ? MusicSign::LONG_GRACE
                                                        : MusicSign::SHORT_GRACE);
    }
    for (const auto& [name, sign] : kBeforeNote) {
        if (has(*note, name)) {
            const auto repeat = surroundings.articulation_repeats.find(std::string(name));
            const int times =
                repeat == surroundings.articulation_repeats.end() ? 1 : repeat->second;
            for (int i = 0; i < times; ++i) {
                marks += sign_cells(sign);
            }
        }
    }
    std::vector<Pitch> pitches = note->pitches;
    if (style.transposition != 0) {
        for (Pitch& pitch : pitches) {
            pitch = transpose_pitch(pitch, style.transposition);
        }
    }
    std::vector<Pitch> order;
    std::vector<std::optional<std::string>> fingers;
    const std::vector<std::optional<std::string>> stored_fingers = tone_fingerings(*note);
    for (const std::size_t place : chord_order_places(pitches, style.chords_upward)) {
        order.push_back(pitches[place]);
        fingers.push_back(stored_fingers[place]);
    }
    const Pitch& written = order[0];
    // Courtesy signs belong to the written pitches, not to a transposed view.
    static const std::vector<Pitch> kNone;
    const std::vector<Pitch>& printed =
        style.transposition == 0 ? note->printed_accidentals : kNone;
    const std::vector<Pitch>& tied_from = style.transposition == 0 ? surroundings.tied_from : kNone;
    const std::u32string accidental = pitch_accidental(
        written, tied_over(*note, written, tied_from), is_printed(printed, written), accidentals);
    const std::u32string after_marks = marks + accidental;
    if (!after_marks.empty()) {
        separate_if_needed(before, after_word, after_marks[0]);
        after_word = false;
    }
    before += after_marks;

    const bool rule_asks = octave.force || !octave.previous ||
                           needs_octave_mark(*octave.previous, written) || cells.starts_with_word;
    cells.forced_octave = style.show_octaves ? octave_mark(written.octave()) : std::u32string();
    cells.octave = rule_asks ? cells.forced_octave : std::u32string();
    octave.previous = written;
    octave.force = false;

    std::u32string& after = cells.after_octave;
    after.push_back(
        note_cell(written.step(), surroundings.grouped ? Duration::EIGHTH : note->duration));
    for (int dot = 0; dot < note->dots(); ++dot) {
        after += sign_cells(MusicSign::DOT);
    }
    append_fingering(after, fingers[0]);
    if (has(*note, "fermata")) {
        after += sign_cells(MusicSign::FERMATA);
    }
    if (surroundings.doubled_slur_after) {
        after += sign_cells(MusicSign::SLUR);
        after += sign_cells(MusicSign::SLUR);
    } else if (surroundings.slur_after) {
        after += sign_cells(MusicSign::SLUR);
    }
    if (note->tie_start && order.size() == 1) {
        after += sign_cells(MusicSign::TIE);
    }
    append_intervals(after, order, fingers, *note, tied_from, printed, accidentals);
    if (note->tie_start && order.size() > 1) {
        after += sign_cells(MusicSign::CHORD_TIE);
    }
    if (surroundings.hairpin_ends && note->hairpin_start.empty()) {
        after += sign_cells(surroundings.running_hairpin == CRESCENDO ? MusicSign::CRESCENDO_END
                                                                      : MusicSign::DIMINUENDO_END);
    }
    if (surroundings.phrase_closes) {
        after += sign_cells(MusicSign::PHRASE_CLOSE);
    }
    if (note->pedal_stop) {
        // The pedal comes up after the note, as print's asterisk says; the
        // next note restates its octave after the word.
        after += sign_cells(MusicSign::WORD);
        after += music_word_cells("*");
        octave.force = true;
    }
    return cells;
}

}  // namespace brevino
