// What a measure says about navigation and tempo outside its notes: the
// texts of its "words" and "rehearsal" elements, its segno and coda signs
// and its "sound" elements, gathered in one walk (a measure's subtree is
// large).
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/model/measure.h"

namespace brevino {

struct MeasureMarks {
    std::string words{};                 // the words, joined with blanks
    std::string words_and_rehearsals{};  // then the rehearsal texts and the signs' names
    std::vector<pugi::xml_node> sounds{};
    std::string rehearsal{};  // the text of the first non-empty rehearsal mark
};

// The marks found in `elements` (a measure's child elements) and below them.
MeasureMarks measure_marks(const std::vector<pugi::xml_node>& elements);

// Jumps and markers that a "sound" states for playback ("dacapo", "dalsegno",
// "tocoda"; "segno", "coda", "fine"), set only where `values` has none yet.
void read_navigation_sounds(const std::vector<pugi::xml_node>& sounds, Measure& values);

}  // namespace brevino
