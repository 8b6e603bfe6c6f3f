/*
 * Writes one staff as braille measures, each a list of signs with the words and signatures that
 * stand around them. The transcriber settles style, note surroundings and voice order once, then
 * goes through the measures of the first voice, which serve as the grid for the other voices.
 * Octave, key, time and running hairpin pass from one measure to the next, so measures must be
 * written once and in order. Signs without a note of their own gather in an opening string, which
 * joins the front of the next event. The signature functions at the end also serve the opening of
 * the staff.
 */
#include "core/braille/staff_signs.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "core/braille/braille_words.h"
#include "core/braille/in_accords.h"
#include "core/braille/measure_marks.h"
#include "core/braille/measure_repeats.h"
#include "core/braille/music_signs.h"
#include "core/braille/note_signs.h"
#include "core/braille/note_surroundings.h"

namespace brevino {
namespace {

std::u32string repeated(MusicSign sign, int count) {
    std::u32string out;
    for (int i = 0; i < count; ++i) {
        out += sign_cells(sign);
    }
    return out;
}

// One to three accidentals are written out, more as a number.
std::u32string accidental_count(MusicSign sign, int count) {
    // Three sharps give three signs; four give the number sign, an upper 4 and a single sharp. A
    // count of 0 gives no cells, which a key without accidentals relies on.
    if (count <= 3) {
        return repeated(sign, count);
    }
    return sign_cells(MusicSign::NUMBER) + upper_digits(count) + sign_cells(sign);
}

bool whole_measure_rest(const Measure& measure) {
    // The length must match the measure's capacity: a single half rest counts in 2/4, while two
    // quarter rests do not.
    return measure.events.size() == 1 && measure.events[0].is_rest() &&
           measure.events[0].length() == measure.capacity();
}

// Keeps references to the staff and the options, so both must outlive it. Its running state is
// never set back, so one object serves for one run.
class StaffTranscriber {
  public:
    StaffTranscriber(const Staff& staff, const BrailleOptions& options, const StaffStyle& style)
        : staff_(staff), options_(options), style_(style) {
        profile_ = braille_profile(options);
        show_clefs_ = options.show_clef_signs;
        // An explicit "up" or "down" wins. Any other setting goes by the hand, the left reading
        // upward, and only without a hand by the bass clef.
        const bool upward = options.chord_direction == "up" ||
                            (options.chord_direction != "down" &&
                             (style.hand == BrailleHand::LEFT ||
                              (style.hand == BrailleHand::NONE && staff.clef == "bass")));
        note_style_ = NoteStyle{.profile = profile_,
                                .chords_upward = upward,
                                .show_octaves = options.show_octave_signs,
                                .transposition = style.transposition};
        surroundings_ = staff_surroundings(staff, profile_);
        voice_order_ = reading_order(staff, style.hand == BrailleHand::LEFT);
    }

    StaffBraille run() {
        StaffBraille out;
        const Voice* first = staff_.voices.empty() ? nullptr : &staff_.voices.front();
        if (first == nullptr) {
            return out;
        }
        key_ = staff_.key_signature;
        if (!first->measures.empty()) {
            const Measure& opening = first->measures.front();
            key_ = opening.key_signature_change.value_or(key_);
            // The opening key is written as a change from 0, so no naturals come before it.
            out.signature = key_signature_cells(key_, 0) + time_signature_cells(opening);
            numerator_ = opening.numerator;
            denominator_ = opening.denominator;
            time_symbol_ = opening.shown_time_symbol();
            // A first measure numbered 1 with a capacity of its own is taken as a pickup: the
            // shift makes it 0, and the measure numbered 2 becomes 1.
            number_shift_ = opening.capacity_override_numerator != 0 && opening.number == 1 ? 1 : 0;
            // Must run before the measures are written, since it also notes which note's words
            // went into the heading.
            out.tempo_words = opening_words();
        }
        for (std::size_t index = 0; index < first->measures.size(); ++index) {
            out.measures.push_back(measure(index));
        }
        // Measure repeats are looked for only in a staff without a hand, and only once all its
        // measures are written out.
        if (style_.hand == BrailleHand::NONE) {
            out.measures = with_measure_repeats(std::move(out.measures));
        }
        return out;
    }

  private:
    // The steps follow the order of the cells: words and signatures go before the measure, then
    // repeat, ending and clef signs join its first event. Wherever such a sign comes between two
    // notes, the octave is forced, so that the next note states it again.
    BrailleMeasure measure(std::size_t index) {
        const Measure& grid = staff_.voices.front().measures[index];
        BrailleMeasure out;
        // A pickup measure is measure 0 in braille.
        out.number = grid.number - number_shift_;
        out.index = static_cast<int>(index);
        if (!grid.rehearsal_mark.empty()) {
            // A rehearsal mark is a word of its own before the measure.
            out.before =
                sign_cells(MusicSign::WORD) + literary_cells(grid.rehearsal_mark, options_);
            octave_.force = true;
        }
        if (const std::u32string target = navigation_target(grid); !target.empty()) {
            // A blank cell parts the words and signatures, but only when something already stands
            // before.
            out.before += (out.before.empty() ? U"" : U"\u2800") + target;
            octave_.force = true;
        }
        std::u32string signature;
        signature_change(grid, index, signature);
        if (!signature.empty()) {
            out.before += (out.before.empty() ? U"" : U"\u2800") + signature;
        }
        if (style_.octave_each_measure) {
            octave_.force = true;
        }
        std::u32string opening;
        const Measure* previous = index > 0 ? &staff_.voices.front().measures[index - 1] : nullptr;
        // A repeat's start is kept on the measure before it, so it is read there and written here.
        if (previous != nullptr &&
            (previous->end_barline == "repeat_start" || previous->end_barline == "repeat_both")) {
            opening += sign_cells(MusicSign::START_REPEAT);
            octave_.force = true;
        }
        // The ending sign stands only where the numbers change; a further measure of the same
        // ending adds none.
        if (!grid.volta_numbers.empty() &&
            (previous == nullptr || previous->volta_numbers != grid.volta_numbers)) {
            opening += ending_sign(grid.volta_numbers.front());
            octave_.force = true;
        }
        if (show_clefs_) {
            // The clef opening the staff, or one that changes at this measure.
            const std::optional<std::string> clef =
                index == 0 ? grid.clef_change.value_or(staff_.clef) : grid.clef_change;
            if (clef) {
                opening += clef_cells(*clef, style_.hand);
                octave_.force = true;
            }
        }
        const std::vector<const Voice*> voices = written_voices(staff_, voice_order_, index);
        std::vector<const Measure*> parts;
        for (const Voice* voice : voices) {
            parts.push_back(&voice->measures[index]);
        }
        const std::optional<MeasureStretch> stretch = part_measure_stretch(parts);
        if (stretch) {
            append_part_measure(parts, *stretch, opening, out.signs);
        }
        // The voices are written either as a stretch or joined by full in-accord signs; the test
        // for the stretch keeps them from being written twice.
        for (std::size_t v = 0; v < voices.size() && !stretch; ++v) {
            if (v > 0) {
                opening += sign_cells(MusicSign::FULL_IN_ACCORD);
            }
            // The first part goes on from the music before it; every later
            // part restates its octave.
            OctaveState part_octave{.previous = std::nullopt, .force = true};
            OctaveState& octave = v == 0 ? octave_ : part_octave;
            append_voice(voices[v]->measures[index], octave, opening, out.signs);
        }
        // The octave state followed the first voice, but the reader has just read another one, so
        // the next measure must state its octave.
        if (voices.size() > 1) {
            octave_.force = true;
        }
        // Still filled only when no event took it, as in a measure without events; a sign of its
        // own keeps the cells from being lost.
        if (!opening.empty()) {
            out.signs.push_back(BrailleSign{.cells = opening});
        }
        if (!out.signs.empty()) {
            const std::u32string bar = barline_cells(grid.end_barline);
            // The bar line joins the last sign instead of standing alone. Where that sign has a
            // second form for the start of a line, the form needs the bar too; an empty one stays
            // empty, as it means there is no second form.
            out.signs.back().cells += bar;
            if (!out.signs.back().line_start_cells.empty()) {
                out.signs.back().line_start_cells += bar;
            }
        }
        if (grid.end_barline == "double" || grid.end_barline == "final" ||
            grid.end_barline.starts_with("repeat")) {
            octave_.force = true;
        }
        out.after = navigation_words(grid);
        if (!out.after.empty()) {
            octave_.force = true;  // the next note follows a word
        }
        return out;
    }

    void signature_change(const Measure& grid, std::size_t index, std::u32string& out) {
        // The first measure's signature was already written by run.
        if (index == 0) {
            return;
        }
        // A change to the key already in force writes nothing. The new key must be stored now,
        // because the accidentals of this measure are judged by it.
        if (grid.key_signature_change && *grid.key_signature_change != key_) {
            out += key_signature_cells(*grid.key_signature_change, key_);
            key_ = *grid.key_signature_change;
        }
        if (grid.numerator != numerator_ || grid.denominator != denominator_ ||
            grid.shown_time_symbol() != time_symbol_) {
            out += time_signature_cells(grid);
            numerator_ = grid.numerator;
            denominator_ = grid.denominator;
            time_symbol_ = grid.shown_time_symbol();
        }
        if (!out.empty()) {
            octave_.force = true;
        }
    }

    // The signs of one voice's measure; `opening` (signs of the measure or
    // the in-accord) joins the first of them.
    void append_voice(const Measure& measure, OctaveState& octave, std::u32string& opening,
                      std::vector<BrailleSign>& signs) {
        // Each voice starts each measure from the key alone.
        AccidentalState accidentals{.key_signature = key_, .altered = {}};
        if (whole_measure_rest(measure)) {
            // A measure of rest is the whole rest in any meter.
            signs.push_back(BrailleSign{.cells = opening + rest_cell(Duration::WHOLE),
                                        .line_start_cells = {},
                                        .event_id = measure.events[0].id()});
            // Cleared once used, or the caller would write the same signs again.
            opening.clear();
            return;
        }
        append_events(measure.events, octave, accidentals, opening, signs);
    }

    // A measure whose later voices print over a stretch of it: the first
    // voice up to the stretch, the measure-division sign, the voices of the
    // stretch joined by part-measure in-accord signs, and, after another
    // division sign, the rest of the first voice.
    void append_part_measure(const std::vector<const Measure*>& voices,
                             const MeasureStretch& stretch, std::u32string& opening,
                             std::vector<BrailleSign>& signs) {
        // In 4/4 with a stretch from 1/4 to 3/4 this gives the first voice's first quarter, a
        // division sign, the middle half of every voice, another division sign and the first
        // voice's last quarter.
        const Measure& first = *voices.front();
        // One state serves all the parts of the first voice, so its accidentals hold across the
        // division signs; later voices begin from the key.
        AccidentalState first_accidentals{.key_signature = key_, .altered = {}};
        append_events(events_in(first, Fraction(0), stretch.start), octave_, first_accidentals,
                      opening, signs);
        if (stretch.start > Fraction(0)) {
            opening += sign_cells(MusicSign::MEASURE_DIVISION);
            octave_.force = true;
        }
        for (std::size_t v = 0; v < voices.size(); ++v) {
            OctaveState part_octave{.previous = std::nullopt, .force = true};
            AccidentalState part_accidentals{.key_signature = key_, .altered = {}};
            if (v > 0) {
                opening += sign_cells(MusicSign::PART_IN_ACCORD);
            }
            // The first voice opens a part here only when the stretch starts the measure;
            // otherwise it goes on from the events written above.
            append_events(events_in(*voices[v], stretch.start, stretch.end),
                          v == 0 ? octave_ : part_octave,
                          v == 0 ? first_accidentals : part_accidentals, opening, signs,
                          v > 0 || stretch.start == Fraction(0));
        }
        octave_.force = true;
        // The end is set one whole note past the music, so the last event is taken in.
        const std::span<const Event> after = events_in(first, stretch.end, first.used() + 1);
        if (!after.empty()) {
            opening += sign_cells(MusicSign::MEASURE_DIVISION);
            append_events(after, octave_, first_accidentals, opening, signs, false);
        }
    }

    // `opens_part`: the first event begins a voice's part of the measure.
    void append_events(std::span<const Event> events, OctaveState& octave,
                       AccidentalState& accidentals, std::u32string& opening,
                       std::vector<BrailleSign>& signs, bool opens_part = true) {
        for (const Event& event : events) {
            NoteSurroundings around;
            if (const auto found = surroundings_.find(event.id()); found != surroundings_.end()) {
                around = found->second;
            }
            // Compared by address, which works because the loop refers to the events of the span
            // itself and copies none.
            around.first_in_measure = opens_part && &event == &events.front();
            const Note* note = event.as_note();
            // The stop is handled before the start, so a note that ends one hairpin and begins
            // another passes on the old one before the new one is kept.
            if (note != nullptr && note->hairpin_stop && !running_hairpin_.empty()) {
                around.hairpin_ends = true;
                around.running_hairpin = running_hairpin_;
                running_hairpin_.clear();
            }
            if (note != nullptr && !note->hairpin_start.empty()) {
                running_hairpin_ = note->hairpin_start;
            }
            around.words_in_heading = event.id() == heading_note_;
            const std::optional<std::string>& clef =
                note != nullptr ? note->clef_before : event.rest().clef_before;
            if (clef && show_clefs_) {
                // A clef inside the measure, unspaced; the note after it
                // restates its octave.
                opening += clef_cells(*clef, style_.hand);
                octave.force = true;
            }
            const EventCells cells = event_cells(event, note_style_, around, octave, accidentals);
            BrailleSign sign{
                .cells = opening + cells.cells(), .line_start_cells = {}, .event_id = event.id()};
            // The second form is stored only when a forced octave mark would differ from what is
            // written; left empty, the sign has one form.
            if (cells.octave != cells.forced_octave) {
                sign.line_start_cells = opening + cells.line_start_cells();
            }
            opening.clear();
            signs.push_back(std::move(sign));
        }
    }

    const Staff& staff_;
    const BrailleOptions& options_;
    StaffStyle style_;
    BrailleProfile profile_ = BrailleProfile::INTERNATIONAL;
    bool show_clefs_ = false;
    NoteStyle note_style_{};
    Surroundings surroundings_{};
    std::vector<const Voice*> voice_order_{};
    // The octave state of the first voice, carried over the bar lines.
    OctaveState octave_{};
    // The hairpin begun but not yet ended, possibly in an earlier measure; empty when none is
    // open.
    std::string running_hairpin_{};
    // Capitalised words over the first note (a tempo such as "Andante")
    // belong to the heading; they are taken out of the music.
    std::string opening_words() {
        for (const Event& event : staff_.voices.front().measures.front().events) {
            if (const Note* note = event.as_note()) {
                if (note->text && !note->text->empty() && (*note->text)[0] >= 'A' &&
                    (*note->text)[0] <= 'Z') {
                    // Kept so that append_events can mark this note's words as already written in
                    // the heading.
                    heading_note_ = note->id;
                    return *note->text;
                }
                // The first note alone decides: rests before it are passed over, and words with a
                // small letter, such as "dolce", stay in the music.
                return {};
            }
        }
        return {};
    }

    std::string heading_note_{};
    int number_shift_ = 0;
    // The key and time in force, compared with each measure so that only changes are written.
    int key_ = 0;
    int numerator_ = 4;
    int denominator_ = 4;
    std::string_view time_symbol_{};
};

}  // namespace

std::u32string key_signature_cells(int fifths, int previous_fifths) {
    std::u32string out;
    // From three sharps to one, the signs are two naturals and a sharp; from two sharps to one
    // flat, two naturals and a flat; from one sharp to three, just three sharps.
    const bool direction_changes =
        (previous_fifths > 0 && fifths < 0) || (previous_fifths < 0 && fifths > 0) || fifths == 0;
    // A natural for every accidental the new key drops.
    if (previous_fifths != 0 && direction_changes) {
        out += accidental_count(MusicSign::NATURAL, std::abs(previous_fifths));
    } else if (std::abs(fifths) < std::abs(previous_fifths)) {
        out += accidental_count(MusicSign::NATURAL, std::abs(previous_fifths) - std::abs(fifths));
    }
    // For 0 the flat is chosen, but its count of 0 writes nothing.
    out += accidental_count(fifths > 0 ? MusicSign::SHARP : MusicSign::FLAT, std::abs(fifths));
    return out;
}

std::u32string time_signature_cells(int numerator, int denominator) {
    // 6/8 gives the number sign, an upper 6 and a lower 8; the height of the digits parts the two
    // numbers.
    return sign_cells(MusicSign::NUMBER) + upper_digits(numerator) + lower_digits(denominator);
}

std::u32string time_signature_cells(const Measure& measure) {
    const std::string_view symbol = measure.shown_time_symbol();
    if (symbol == "common") {
        return sign_cells(MusicSign::COMMON_TIME);
    }
    if (symbol == "cut") {
        return sign_cells(MusicSign::CUT_TIME);
    }
    return time_signature_cells(measure.numerator, measure.denominator);
}

StaffBraille transcribe_staff(const Staff& staff, const BrailleOptions& options,
                              const StaffStyle& style) {
    // A fresh transcriber for each call keeps octave, key and hairpin from passing between staves.
    return StaffTranscriber(staff, options, style).run();
}

}  // namespace brevino
