/*
 * Decodes score text to code points and rebuilds it as UTF-8 in a single pass, so an ampersand it
 * writes is not escaped again.
 */
#include "output/html_text.h"

#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// The HTML parser reports these as errors wherever they appear.
bool disallowed(char32_t c) {
    const bool control =
        (c < 0x20 && c != U'\t' && c != U'\n' && c != U'\f') || (c >= 0x7F && c <= 0x9F);
    // The mask catches the last two code points of each plane: 0x1FFFF & 0xFFFE is 0xFFFE.
    const bool noncharacter = (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
    return control || noncharacter;
}

}  // namespace

std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : to_utf32(text)) {
        switch (c) {
            case U'&':
                out += "&amp;";
                break;
            case U'<':
                out += "&lt;";
                break;
            case U'>':
                out += "&gt;";
                break;
            case U'"':
                out += "&quot;";
                break;
            case U'\'':
                out += "&#39;";
                break;
            // Needs its own case, since disallowed() counts it as a control character and would
            // turn it into U+FFFD.
            case U'\r':
                break;
            default:
                append_utf8(out, disallowed(c) ? U'\uFFFD' : c);
        }
    }
    return out;
}

}  // namespace brevino
