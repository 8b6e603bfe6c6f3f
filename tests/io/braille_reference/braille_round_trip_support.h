// What a round trip through standard braille must keep, written out per
// measure so that two scores compare line by line: the signatures, and for
// every voice that print shows its notes (pitches, value, dots, tuplet,
// ties) and rests.
#pragma once

#include <string>
#include <vector>

#include "core/model/score.h"

namespace brevino::testing {

// One line per staff and measure: "staff 1 measure 3 | 3/4 key 2 | v1: ...".
std::vector<std::string> braille_music_lines(const Score& score);

}  // namespace brevino::testing
