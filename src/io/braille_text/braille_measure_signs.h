// Volta endings and navigation marks of braille-music text, shared by its
// writer and reader.
//
// They stand in the right hand of the measure they belong to. Opening the
// hand (after a repeat start): the volta sign, a number sign and lower-cell
// digits for each pass ("#1" first ending, "#1#2" first and second, "#1-5"
// passes one to five), closed by a dot so that a following triplet sign is
// not read as a digit ("#1#2'"); then the segno sign "+" or the word coda.
// Closing the hand: the word fine, then the jump. Words are written with
// the word sign and closed as the text's expressions are (">da capo al
// fine0"), so a reader that does not know them skips them as expressions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/measure.h"

namespace brevino {

// The signs before the first event of a measure's right hand.
std::string everest_measure_opening(const Measure& measure);
// The signs after its last event.
std::string everest_measure_closing(const Measure& measure);

struct BrailleMeasureSigns {
    std::vector<int> volta_numbers;
    std::string navigation_marker;
    std::string navigation_jump;
    std::string music;  // the hand's text without these signs
};

// The signs of one hand's lower-case Everest text (`text` from its start,
// after any repeat-start sign, for the opening signs; anywhere for the
// words) and the text left for the notes.
BrailleMeasureSigns read_measure_signs(std::string_view text);

// Whether `text` begins with a volta sign (which a measure number at the
// start of a line must not be taken for).
bool starts_with_volta(std::string_view text);

}  // namespace brevino
