// Random editing sessions and the integrity every edited score keeps.
//
// Used by the property test and by the longer run under bench/.
#pragma once

#include <string>
#include <vector>

#include "core/model/score.h"

namespace brevino::testing {

// What a score built by editing must never show: overfull measures, voices
// off the shared grid, a meter change without its marker, a tie stop
// without a matching start before it (rests skipped) or a slur stop without
// an open slur, and review findings of those kinds. One line per fault.
std::vector<std::string> integrity_faults(const Score& score);

// Runs `steps` random editing operations from `seed` on a fresh editor and
// checks after every one the integrity above, the cursor, that a refused
// operation changed nothing and that undo gives back the score before the
// step exactly (and redo the one after). Returns the first failure with the
// step and the operations that led to it, or empty when all held.
std::string run_random_editing(unsigned seed, int steps);

}  // namespace brevino::testing
