// The largest numbers a score file may hold, for every format: the native
// reader refuses anything beyond them, so every reader applies them too and
// the native writer checks them before it writes, so that no file is written
// that cannot be read back. They lie far beyond real music and keep every
// length exact and every export quick.
#pragma once

#include "core/model/score.h"

namespace brevino {

inline constexpr int MAX_TIME_NUMBER = 1024;       // time-signature numbers and beat groups
inline constexpr int MAX_TUPLET_NUMBER = 128;      // both numbers of a tuplet ratio
inline constexpr int MAX_CAPACITY_NUMBER = 1 << 16;  // both numbers of a measure length

// Throws ValueError (a worded one, naming staff, voice, measure and event)
// for the first time signature, beat group, measure length or tuplet beyond
// the bounds, or for a voice whose lengths cannot be added up exactly;
// returns for a score within them.
void check_native_bounds(const Score& score);

}  // namespace brevino
