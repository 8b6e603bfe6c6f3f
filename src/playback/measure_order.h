// The performance order of a score's measures: repeats taken, volta endings
// chosen by pass, and D.C., D.S., Fine and Coda instructions followed.
#pragma once

#include <vector>

#include "core/model/score.h"

namespace brevino {

// Measure indices in the order they are played. The grid facts of a measure
// index (strongest repeat barline, first volta list, first marker, first
// jump) are gathered over every voice of every staff that has it. The walk
// stops at the end or after max(1, 16 x measure count) entries, so a loop in
// the markings cannot hang playback. Empty for a score without measures.
std::vector<int> playback_measure_order(const Score& score);

}  // namespace brevino
