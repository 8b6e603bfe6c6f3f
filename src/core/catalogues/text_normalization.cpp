/*
 * Builds the comparison key in one pass over the UTF-8 bytes: each code point is read, decomposed
 * into folded code points without marks, and written back as UTF-8. White space is judged after
 * decomposition, because a compatibility decomposition can itself yield a space. A space is held
 * back until a further visible character arrives, which collapses runs and drops blanks at both
 * ends without a second pass.
 */
#include "core/catalogues/text_normalization.h"

#include <utf8proc.h>

#include <array>
#include <vector>

namespace brevino {
namespace {

constexpr utf8proc_int32_t kReplacement = 0xFFFD;
constexpr auto kOptions = static_cast<utf8proc_option_t>(UTF8PROC_CASEFOLD | UTF8PROC_COMPAT |
                                                         UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK);

// White space as Unicode's bidirectional classes and space separators define
// it, which takes in tabs, line and paragraph separators and the wide spaces.
bool is_white_space(utf8proc_int32_t codepoint) {
    const utf8proc_property_t* property = utf8proc_get_property(codepoint);
    return property->category == UTF8PROC_CATEGORY_ZS ||
           property->bidi_class == UTF8PROC_BIDI_CLASS_WS ||
           property->bidi_class == UTF8PROC_BIDI_CLASS_B ||
           property->bidi_class == UTF8PROC_BIDI_CLASS_S;
}

// The case-folded compatibility decomposition of one code point without its
// marks (possibly nothing, when the code point is itself a mark).
std::vector<utf8proc_int32_t> decompose(utf8proc_int32_t codepoint) {
    // Eight slots are only a first guess. U+FDFA, for one, decomposes to 18 code points and takes
    // a second round.
    std::vector<utf8proc_int32_t> result(8);
    for (;;) {
        // Required by the call, but used only with the UTF8PROC_CHARBOUND option, which kOptions
        // leaves out.
        int boundclass = UTF8PROC_BOUNDCLASS_START;
        const utf8proc_ssize_t written = utf8proc_decompose_char(
            codepoint, result.data(), static_cast<utf8proc_ssize_t>(result.size()), kOptions,
            &boundclass);
        if (written < 0) {
            return {kReplacement};
        }
        if (static_cast<std::size_t>(written) <= result.size()) {
            result.resize(static_cast<std::size_t>(written));
            return result;
        }
        // When the buffer is too short, the return value is the room needed, so the next round
        // fits.
        result.resize(static_cast<std::size_t>(written));
    }
}

void append_utf8(std::string& out, utf8proc_int32_t codepoint) {
    std::array<utf8proc_uint8_t, 4> bytes{};
    const utf8proc_ssize_t length = utf8proc_encode_char(codepoint, bytes.data());
    out.append(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(length));
}

}  // namespace

std::string normalized_name(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pending_space = false;
    const auto* data = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto remaining = static_cast<utf8proc_ssize_t>(text.size());
    while (remaining > 0) {
        utf8proc_int32_t codepoint = 0;
        utf8proc_ssize_t consumed = utf8proc_iterate(data, remaining, &codepoint);
        if (consumed < 0) {
            codepoint = kReplacement;
            // Stepping over a single byte keeps the loop moving and lets reading resume at the
            // next valid character: "a", 0xFF, "b" gives "a", U+FFFD, "b".
            consumed = 1;
        }
        data += consumed;
        remaining -= consumed;
        for (const utf8proc_int32_t folded : decompose(codepoint)) {
            if (is_white_space(folded)) {
                // With " a  b " the leading blank is ignored as `out` is still empty, the two in
                // the middle set the flag once, and the last stays pending and is never written.
                pending_space = !out.empty();
                continue;
            }
            if (pending_space) {
                out.push_back(' ');
                pending_space = false;
            }
            append_utf8(out, folded);
        }
    }
    return out;
}

}  // namespace brevino
