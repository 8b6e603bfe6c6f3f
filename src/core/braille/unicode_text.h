// Conversions between UTF-8 strings and sequences of code points.
//
// Braille text is built and measured in code points (one braille cell is one
// character), while the rest of the program keeps text as UTF-8. These helpers
// convert between the two without any locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brevino {

// Appends the UTF-8 form of `code_point` to `out`. Code points above
// U+10FFFF and surrogates are written as U+FFFD.
void append_utf8(std::string& out, char32_t code_point);

// The UTF-8 form of `text`.
std::string to_utf8(std::u32string_view text);

// The code points of `text`; every malformed byte becomes U+FFFD, so any
// input is accepted.
std::u32string to_utf32(std::string_view text);

// The code points of `text` when it is well-formed UTF-8 (no overlong forms,
// surrogates or values above U+10FFFF), else nothing.
std::optional<std::u32string> decode_utf8_strict(std::string_view text);

// Unicode simple lower case of every character (ASCII and accented letters alike).
std::u32string to_lower(std::u32string_view text);
std::string to_lower(std::string_view text);

}  // namespace brevino
