/*
 * Converts between six-dot patterns and single ASCII characters through two 64-character tables,
 * one for BRF and one for the Everest text. Encoding indexes a table and decoding searches the
 * same table, so the two directions cannot drift apart. The text converters decode UTF-8 to code
 * points, replace the braille cells and encode again.
 */
#include "core/braille/braille_ascii.h"

#include <stdexcept>

#include "core/braille/braille_cells.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// The index is the pattern, so order matters: dots 12 give 1 + 2 = 3, and index 3 holds B.
constexpr std::string_view kNorthAmerican =
    " A1B'K2L"
    "@CIF/MSP"
    "\"E3H9O6R"
    "^DJG>NTQ"
    ",*5<-U8V"
    ".%[$+X!&"
    ";:4\\0Z7("
    "_?W]#Y)=";

constexpr std::string_view kTable =
    " A1B'K2L"
    "@CIF/MSP"
    "\"E3H9O6R"
    "^DJG>NTQ"
    ",*5<-.U8"
    "V%[$+X!&"
    ";:4\\0Z7("
    "_?W]#Y)=";

char character_of(std::string_view table, int pattern) {
    // The sign is tested before the cast, since a negative pattern would turn into a huge index.
    if (pattern < 0 || pattern > 63) {
        throw std::invalid_argument("A braille pattern must be between 0 and 63");
    }
    return table[static_cast<std::size_t>(pattern)];
}

// The place of an upper-case character in `table`, or nothing.
std::optional<int> pattern_in(std::string_view table, char32_t character) {
    // Without this check the cast below could cut U+0141 down to 0x41 and match it as A.
    if (character > 0x7F) {
        return std::nullopt;
    }
    const std::size_t index = table.find(static_cast<char>(character));
    if (index == std::string_view::npos) {
        return std::nullopt;
    }
    // A space gives 0, a real pattern, so callers must test the optional and not the number.
    return static_cast<int>(index);
}

}  // namespace

char braille_ascii_char(int pattern) {
    return character_of(kTable, pattern);
}

std::optional<int> braille_ascii_pattern(char32_t character) {
    if (character >= U'a' && character <= U'z') {
        character -= U'a' - U'A';
    }
    return pattern_in(kTable, character);
}

char brf_char(int pattern) {
    return character_of(kNorthAmerican, pattern);
}

std::optional<int> brf_pattern(char32_t character) {
    if (character >= U'a' && character <= U'z') {
        character -= U'a' - U'A';
    } else if (character >= U'`' && character <= U'~') {
        // Lower-case files write @ [ \ ] ^ one column over.
        character -= 0x20;
    }
    return pattern_in(kNorthAmerican, character);
}

std::string unicode_braille_to_brf(std::string_view text) {
    std::u32string converted = to_utf32(text);
    for (char32_t& c : converted) {
        if (const auto pattern = braille_pattern(c)) {
            c = static_cast<char32_t>(brf_char(*pattern));
        }
    }
    return to_utf8(converted);
}

std::string unicode_braille_to_everest(std::string_view text) {
    std::u32string converted = to_utf32(text);
    for (char32_t& c : converted) {
        if (const auto pattern = braille_pattern(c)) {
            c = static_cast<char32_t>(braille_ascii_char(*pattern));
        }
    }
    std::u32string out;
    out.reserve(converted.size());
    for (std::size_t i = 0; i < converted.size(); ++i) {
        // Runs after the cells are replaced and consumes both characters of a pair; an ě without é
        // after it, even at the very end, is kept.
        if (converted[i] == U'ě' && i + 1 < converted.size() && converted[i + 1] == U'é') {
            out += U"  ";
            ++i;
        } else {
            out.push_back(converted[i]);
        }
    }
    return to_utf8(out);
}

}  // namespace brevino
