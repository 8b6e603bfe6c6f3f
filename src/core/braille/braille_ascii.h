// Braille ASCII: the one-character-per-cell forms of braille text.
//
// BRF files use North American Braille ASCII exactly, so that embossers print
// them right. The "Everest" braille-editor text differs from it at four
// patterns (dots 136 is '.', 236 'U', 1236 '8', 46 'V'), which is how that
// editor reads and writes them; those assignments serve its text format only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brevino {

// The Everest character (upper case or punctuation) of a pattern 0..63;
// pattern 0 is a blank. Throws std::invalid_argument outside 0..63.
char braille_ascii_char(int pattern);
// The pattern of an Everest character in either case, or nothing.
std::optional<int> braille_ascii_pattern(char32_t character);

// Every cell U+2800..U+283F replaced by its Everest character, other
// characters unchanged; then every "ěé" becomes two blanks (a voice separator
// that was stored through the wrong encoding).
std::string unicode_braille_to_everest(std::string_view text);

// The North American Braille ASCII character of a pattern 0..63 (upper case);
// throws std::invalid_argument outside 0..63.
char brf_char(int pattern);
// The pattern of a North American Braille ASCII character in either case
// (the lower-case forms of @ [ \ ] ^ included), or nothing.
std::optional<int> brf_pattern(char32_t character);
// Every cell U+2800..U+283F replaced by its North American Braille ASCII
// character; every other character unchanged.
std::string unicode_braille_to_brf(std::string_view text);

}  // namespace brevino
