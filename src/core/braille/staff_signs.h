// The first step of standard music braille: a staff becomes braille signs
// per measure, each sign knowing the event it belongs to.
//
// The signs already follow the code's rules (octave marks by the melodic
// rule, accidentals against the key and the measure, chords as intervals,
// in-accords for several voices, signatures, barlines, repeats and endings,
// ties, slurs and marks). Where a sign reads differently at the start of a
// braille line (the octave mark is restated there), it carries that form
// too, so the layout step can break lines without transcribing again.
#pragma once

#include <string>
#include <vector>

#include "core/braille/braille_options.h"
#include "core/model/staff.h"

namespace brevino {

struct BrailleSign {
    std::u32string cells{};
    std::u32string line_start_cells{};  // empty: the same as `cells`
    std::string event_id{};             // empty for signs of the measure itself
    // Further events the sign stands for (a measure-repeat sign: all the
    // events of the measures it repeats).
    std::vector<std::string> more_events{};

    const std::u32string& at_line_start() const {
        return line_start_cells.empty() ? cells : line_start_cells;
    }
};

struct BrailleMeasure {
    int number = 0;
    int index = 0;  // in the staff's measure grid, from 0
    std::vector<BrailleSign> signs{};
    // Spaced units before and after the measure: a key or time signature
    // that changes here, a word such as "D.C." after it.
    std::u32string before{};
    std::u32string after{};
};

enum class BrailleHand { NONE, RIGHT, LEFT };

struct StaffBraille {
    std::u32string signature{};  // key and time signature of the beginning
    std::string tempo_words{};   // words over the first note, for the heading
    std::vector<BrailleMeasure> measures{};
};

struct StaffStyle {
    BrailleHand hand = BrailleHand::NONE;
    int transposition = 0;  // semitones, for a score shown at concert pitch
    // Keyboard formats restate the octave on every measure's first note.
    bool octave_each_measure = false;
};

// The key signature (in fifths) and time signature as braille.
std::u32string key_signature_cells(int fifths, int previous_fifths);
std::u32string time_signature_cells(int numerator, int denominator);
// The time signature of a measure as print shows it: the sign of common or
// cut time where print has that symbol, else the numbers.
std::u32string time_signature_cells(const Measure& measure);

StaffBraille transcribe_staff(const Staff& staff, const BrailleOptions& options,
                              const StaffStyle& style);

}  // namespace brevino
