// Braille ASCII: the one-character-per-cell form of BRF files and of
// "Everest" braille text.
//
// The table is North American Braille ASCII except at four patterns (dots 136
// is '.', 236 'U', 1236 '8', 46 'V'), which is how the braille editors whose
// files we read assign them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brevino {

// The upper-case (or punctuation) character of a pattern 0..63; pattern 0 is
// a blank. Throws std::invalid_argument outside 0..63.
char braille_ascii_char(int pattern);
// The pattern of a Braille-ASCII character in either case, or nothing.
std::optional<int> braille_ascii_pattern(char32_t character);

// Every cell U+2800..U+283F replaced by its Braille-ASCII character, other
// characters unchanged; then every "ěé" becomes two blanks (a voice separator
// that was stored through the wrong encoding).
std::string unicode_braille_to_brf(std::string_view text);

}  // namespace brevino
