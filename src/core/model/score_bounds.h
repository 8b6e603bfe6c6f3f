// The largest numbers a score holds: far beyond real music, small enough
// that every length stays exact and every export quick. The editor keeps to
// them, every file reader applies them and the writers check them.
#pragma once

namespace brevino {

inline constexpr int MAX_TIME_NUMBER = 1024;         // time-signature numbers and beat groups
inline constexpr int MAX_TUPLET_NUMBER = 128;        // both numbers of a tuplet ratio
inline constexpr int MAX_CAPACITY_NUMBER = 1 << 16;  // both numbers of a measure length

}  // namespace brevino
