// The signs that belong to a measure rather than to one of its notes: the
// ending sign of a volta, bar-line signs, clefs, and navigation marks and
// jumps (segno, coda, Fine, D.C., D.S.) as signs and words.
#pragma once

#include <string>
#include <string_view>

#include "core/braille/staff_signs.h"
#include "core/model/measure.h"

namespace brevino {

// The sign of the first, second or third ending; a later one as the number
// sign and its lower digits.
std::u32string ending_sign(int number);

// The sign after the last note of a measure with this end bar line; "" for
// an ordinary bar line (the blank between measures) and unknown kinds.
std::u32string barline_cells(const std::string& kind);

// The clef sign of a clef name ("treble", "bass", "alto", "tenor") in the
// form for a hand; "" for a clef braille has no sign for.
std::u32string clef_cells(const std::string& clef, BrailleHand hand);

// A word expression after the word sign; one of several words is closed by
// a second word sign.
std::u32string word_unit(std::string_view words);

// The marks after a measure: Fine, and the jump that ends it; "" for none.
std::u32string navigation_words(const Measure& measure);

// The marks a jump goes to, before their measure: the segno sign, the word
// "coda"; "" for none.
std::u32string navigation_target(const Measure& measure);

}  // namespace brevino
