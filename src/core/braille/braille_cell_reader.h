// Reading single braille cells typed as music: notes, rests and octave signs.
//
// Only the four values that one cell can name without context are read: a
// note cell without value dots is an eighth, dots 6 a quarter, 3 a half and
// 36 a whole. Every function accepts any character and answers nothing for
// one that is not such a cell (including characters outside U+2800..U+283F).
#pragma once

#include <optional>
#include <utility>

#include "core/model/duration.h"
#include "core/model/pitch.h"

namespace brevino {

// The step letter ('c'..'b') and value of a note cell.
std::optional<std::pair<char, Duration>> braille_cell_to_pitch(char32_t character);
// The note cell as a pitch of that step in `octave` (no accidental) and its
// value; throws std::invalid_argument for an octave outside 0..9.
std::optional<std::pair<Pitch, Duration>> pitch_from_braille(char32_t character, int octave = 4);
// The value of a rest cell: eighth, quarter, half or whole.
std::optional<Duration> rest_from_braille(char32_t character);
// The octave (1 to 7) of an octave sign.
std::optional<int> octave_from_braille(char32_t character);

}  // namespace brevino
