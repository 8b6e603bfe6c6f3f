/*
 * Loads a braille text file and brings it to UTF-8 with plain line feeds, so that later code can
 * split lines at a single character. Strict UTF-8 is tried first and Windows-1250 second. The
 * order matters: Windows-1250 accepts nearly every byte sequence and would turn valid UTF-8 into
 * wrong letters without any error.
 */
#include "io/braille_text/text_reading.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/braille/unicode_text.h"
#include "io/braille_text/braille_text_error.h"

namespace brevino {
namespace {

// Windows-1250, bytes 0x80 to 0xFF; 0 marks the undefined bytes.
constexpr std::array<char16_t, 128> kWindows1250 = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<std::u32string> decode_windows_1250(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        // Plain char may be signed, and a byte from 0x80 up would then be negative and pass for
        // ASCII below.
        const auto value = static_cast<unsigned char>(byte);
        // ASCII is handled before the table lookup, so a null byte in the file is kept and not
        // mistaken for the 0 that marks an undefined byte.
        if (value < 0x80) {
            out.push_back(value);
            continue;
        }
        const char32_t c = windows_1250_char(value);
        if (c == 0) {
            // A single undefined byte rejects the whole text; decode_braille_text then reports it
            // as not being text.
            return std::nullopt;
        }
        out.push_back(c);
    }
    return out;
}

std::string normalise_line_ends(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r') {
            out.push_back(U'\n');
            // Skips the line feed of a CR LF pair, so the pair gives one line end and not two. CR
            // CR LF gives two, one for the lone CR and one for the pair.
            if (i + 1 < text.size() && text[i + 1] == U'\n') {
                ++i;
            }
        } else {
            out.push_back(text[i]);
        }
    }
    return to_utf8(out);
}

}  // namespace

char32_t windows_1250_char(unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    // The table starts at byte 0x80, so 0x8A reads entry 10, which is 0x0160.
    return kWindows1250[byte - 0x80];
}

std::string decode_braille_text(std::string_view bytes) {
    const std::string_view body =
        bytes.starts_with(kByteOrderMark) ? bytes.substr(kByteOrderMark.size()) : bytes;
    // The byte-order mark is cut off before decoding, since it would otherwise stay as an
    // invisible first character and hide a heading or sign at the very start.
    if (auto text = decode_utf8_strict(body)) {
        return normalise_line_ends(*text);
    }
    if (auto text = decode_windows_1250(bytes)) {
        return normalise_line_ends(*text);
    }
    throw BrailleTextError(ImportMessage{"braille_not_text"});
}

std::string _read_text(const std::filesystem::path& path) {
    // Binary mode hands over the bytes as stored; line ends are settled after decoding, in the
    // same way on every platform.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::filesystem::filesystem_error(
            "cannot open braille text", path,
            std::make_error_code(std::errc::no_such_file_or_directory));
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (file.bad()) {
        throw std::filesystem::filesystem_error("cannot read braille text", path,
                                                std::make_error_code(std::errc::io_error));
    }
    return decode_braille_text(bytes);
}

}  // namespace brevino
