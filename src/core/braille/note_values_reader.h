// Settling the values of the notes of one voice in one measure: a braille
// note cell stands for two values (whole or 16th, half or 32nd, quarter or
// 64th; eighth, the fourth pair's 128th having no place in the model), and
// a beat of short notes shows its value on the first note only. The reading
// chosen fills the measure with the longest values overall (the largest
// product of the values), and among equals gives the earlier notes their
// larger values, as a braille reader does.
#pragma once

#include <span>
#include <vector>

#include "core/braille/read_measure.h"
#include "core/model/duration.h"
#include "core/model/fraction.h"

namespace brevino {

struct NoteValue {
    Duration duration = Duration::QUARTER;
    int tuplet_actual = 1;
    int tuplet_normal = 1;
};

struct VoiceValues {
    std::vector<NoteValue> values{};  // one per note, in order
    bool fills = false;               // the values fill `capacity` exactly
    Fraction used{0};
};

// The values of `notes` for a measure part of length `capacity`.
// `value_class` carries the value signs from note to note and measure to
// measure (+1 larger, -1 smaller, 0 none). When no reading fills the
// measure, each note takes its larger value unless that overflows (all
// take it when the measure overflows anyway); `fills` is then false. The
// search remembers the best reading from every note and position, so its
// work grows with the notes times the positions they can reach, never
// exponentially.
// A beat of short notes written with the value on its first note only
// fills one `beat` (or one quarter) from a beat's start.
VoiceValues read_note_values(std::span<const ReadNote> notes, const Fraction& capacity,
                             int& value_class, const Fraction& beat);

// The beat a time signature counts in: a dotted value in compound
// meters (6/8, 9/8, 12/16), else one unit of the denominator.
Fraction beat_of_time(int numerator, int denominator);

// The usual count a tuplet of `actual` notes stands in the time of: 2 for
// 3, 3 for 2 and 4 (the duplet and quadruplet of compound meters), else the
// largest power of two below `actual`.
int tuplet_normal_of(int actual);

}  // namespace brevino
