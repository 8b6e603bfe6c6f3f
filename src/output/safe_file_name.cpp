/*
 * Turns arbitrary text into a single file-name component by working on code points rather than
 * bytes. Characters are replaced and blanks collapsed first, then the edges are trimmed, the text
 * is cut to a byte budget and the edges are trimmed again. The test for Windows device names runs
 * last, because trimming or cutting can itself produce such a name.
 */
#include "output/safe_file_name.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

constexpr std::size_t MAX_BYTES = 120;

// Control characters include tab and line feed, which therefore become "_" and are not collapsed
// as blanks.
bool forbidden(char32_t c) {
    constexpr std::u32string_view WINDOWS_RESERVED = U"/\\:*?\"<>|";
    return WINDOWS_RESERVED.find(c) != std::u32string_view::npos ||
           utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_CC;
}

bool blank(char32_t c) {
    return utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ZS;
}

// Windows opens the device, not a file, for these names with any extension.
bool windows_device(std::string_view name) {
    static constexpr std::array<std::string_view, 22> DEVICES = {
        "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
        "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
    // Only the part before the first dot counts, without trailing spaces and in lower case: "Nul
    // .tar.gz" is compared as "nul".
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(DEVICES.begin(), DEVICES.end(), stem) != DEVICES.end();
}

}  // namespace

std::string safe_file_name(std::string_view text, std::string_view fallback) {
    std::u32string cleaned;
    for (const char32_t c : to_utf32(text)) {
        if (blank(c)) {
            if (!cleaned.empty() && cleaned.back() != U' ') {
                cleaned += U' ';
            }
        } else {
            cleaned += forbidden(c) ? U'_' : c;
        }
    }
    const auto trimmed = [](std::u32string& name) {
        const auto edge = [](char32_t c) { return c == U' ' || c == U'.'; };
        while (!name.empty() && edge(name.back())) {
            name.pop_back();
        }
        const auto first = std::find_if_not(name.begin(), name.end(), edge);
        name.erase(name.begin(), first);
    };
    trimmed(cleaned);
    std::string name;
    for (const char32_t c : cleaned) {
        std::string next;
        append_utf8(next, c);
        // A character goes in whole or not at all: with 119 bytes held, a two-byte character ends
        // the loop and the name stays at 119.
        if (name.size() + next.size() > MAX_BYTES) {
            break;
        }
        name += next;
    }
    // Cutting may leave a blank or dot at the end again.
    cleaned = to_utf32(name);
    trimmed(cleaned);
    name = to_utf8(cleaned);
    if (name.empty()) {
        return std::string(fallback);
    }
    // Without a dot, `find` gives npos and the minimum selects the end of the name.
    if (windows_device(name)) {
        // After the stem: "con.txt" is as much the device as "con".
        name.insert(std::min(name.find('.'), name.size()), "_");
    }
    return name;
}

}  // namespace brevino
