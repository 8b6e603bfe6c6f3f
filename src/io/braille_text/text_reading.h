// Reading braille text files: encoding detection and line-end normalisation.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brevino {

// `bytes` as UTF-8 text: decoded as UTF-8 (a leading byte-order mark is
// dropped), else as Windows-1250; CR LF and lone CR become LF. Throws
// BrailleTextError "Braillský textový soubor není v kódování UTF-8 ani
// Windows-1250." when neither decoding applies (bytes that Windows-1250
// leaves undefined).
std::string decode_braille_text(std::string_view bytes);

// The text of the file at `path` as `decode_braille_text` gives it. Throws
// std::filesystem::filesystem_error when the file cannot be read.
std::string _read_text(const std::filesystem::path& path);

// The Unicode character of a Windows-1250 byte 0x80..0xFF, or 0 for the five
// bytes the code page leaves undefined.
char32_t windows_1250_char(unsigned char byte);

}  // namespace brevino
