/*
 * Converts between UTF-8 and UTF-32 and lowercases text. Both decoders share decode_one and differ
 * only on malformed bytes: to_utf32 puts in U+FFFD and goes on, while decode_utf8_strict gives up
 * on the whole text. Encoding always goes through append_utf8, which replaces values that UTF-8
 * cannot carry. The byte-string to_lower decodes, lowercases and encodes again, so malformed bytes
 * come out of it as U+FFFD.
 */
#include "core/braille/unicode_text.h"

#include <utf8proc.h>

namespace brevino {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one character at `pos`; returns its length in bytes, or 0 when the
// bytes there are not a well-formed UTF-8 character.
std::size_t decode_one(std::string_view text, std::size_t pos, char32_t& out) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes, used below to reject overlong forms.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte cannot start a character, nor can 0xF8 and above.
        return 0;
    }
    // Checked before the loop, so a character cut off at the end of the text is never read past
    // the end.
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!is_continuation(byte)) {
            return 0;
        }
        // Each further byte adds six bits: E2 A0 99 gives 2, then 0xA0, then 0x2819.
        value = (value << 6) | (byte & 0x3F);
    }
    // Bytes of the right shape can still be wrong: C0 80 decodes to 0, which is below the two-byte
    // minimum of 0x80. Surrogates and values above 0x10FFFF are refused too.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    out = value;
    return length;
}

}  // namespace

void append_utf8(std::string& out, char32_t code_point) {
    // With these values replaced first, the last branch below handles only 0x10000 to 0x10FFFF,
    // which fits four bytes.
    if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        code_point = kReplacement;
    }
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

std::string to_utf8(std::u32string_view text) {
    std::string out;
    // A braille cell takes three bytes in UTF-8, so this is exact for pure braille; only
    // characters from U+10000 up need more.
    out.reserve(text.size() * 3);
    for (const char32_t c : text) {
        append_utf8(out, c);
    }
    return out;
}

std::u32string to_utf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        const std::size_t length = decode_one(text, pos, c);
        out.push_back(length == 0 ? kReplacement : c);
        // Moving one byte after a failure lets decoding resume at the next valid character, and
        // the loop always advances. A cut-off E2 A0 at the end therefore gives two replacement
        // characters.
        pos += length == 0 ? 1 : length;
    }
    return out;
}

std::optional<std::u32string> decode_utf8_strict(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        const std::size_t length = decode_one(text, pos, c);
        if (length == 0) {
            return std::nullopt;
        }
        out.push_back(c);
        pos += length;
    }
    return out;
}

std::u32string to_lower(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& c : out) {
        // Maps one character to one character, so the count and the positions in the UTF-32 text
        // stay the same.
        c = static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
    }
    return out;
}

std::string to_lower(std::string_view text) {
    return to_utf8(to_lower(to_utf32(text)));
}

}  // namespace brevino
