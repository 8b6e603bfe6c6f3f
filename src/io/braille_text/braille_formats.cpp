/*
 * Converts braille-music text between character sets and decides which set an unknown text uses.
 * Both directions between Everest and Alva run through one template and one table of pairs, so an
 * edited pair changes them together. The conversions decode to UTF-32, replace character by
 * character and encode again, because many Alva characters take several bytes in UTF-8. Detection
 * goes from the clearest evidence to the weakest: braille cells, then Alva, then Everest, and
 * throws when none fits.
 */
#include "io/braille_text/braille_formats.h"

#include <array>
#include <utility>

#include "core/braille/braille_ascii.h"
#include "core/braille/braille_cells.h"
#include "core/braille/unicode_text.h"
#include "io/braille_text/braille_text_error.h"

namespace brevino {
namespace {

// The characters that differ between the two sets; every other character
// (the blank, '-', '6', the letters a to v, x, y, z) is the same in both.
constexpr std::array<std::pair<char32_t, char32_t>, 36> kEverestToAlva = {{
    {U'!', U'ž'},  {U'"', U'˙'},  {U'#', U'´'}, {U'$', U'ň'}, {U'%', U'č'}, {U'&', U'ý'},
    {U'\'', U'.'}, {U'(', U'w'},  {U')', U'ů'}, {U'*', U'á'}, {U'+', U'ú'}, {U',', U'·'},
    {U'.', U'’'},  {U'/', U'í'},  {U'0', U')'}, {U'1', U','}, {U'2', U';'}, {U'3', U':'},
    {U'4', U'+'},  {U'5', U'?'},  {U'7', U'"'}, {U'8', U'('}, {U'9', U'*'}, {U':', U'š'},
    {U';', U'¨'},  {U'<', U'ě'},  {U'=', U'™'}, {U'>', U'é'}, {U'?', U'ď'}, {U'@', U'\''},
    {U'[', U'ó'},  {U'\\', U'ť'}, {U']', U'/'}, {U'^', U'‘'}, {U'_', U'|'}, {U'w', U'ř'},
}};

char32_t ascii_lower(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

// Forward lowers the key first, since the table holds Everest letters in lower case only; backward
// compares exactly. 'W' gives 'ř' forward, and 'ř' gives 'w' backward.
template <bool Forward>
std::string convert(std::string_view text) {
    std::u32string out = to_utf32(text);
    for (char32_t& c : out) {
        // A copy, so a replacement is not looked up again: '(' becomes 'w' and stays so, although
        // 'w' has a pair of its own.
        const char32_t key = Forward ? ascii_lower(c) : c;
        bool found = false;
        for (const auto& [everest, alva] : kEverestToAlva) {
            if ((Forward ? everest : alva) == key) {
                c = Forward ? alva : everest;
                found = true;
                break;
            }
        }
        // The letters shared by both sets map to themselves, in lower case.
        if (!found && Forward && key >= U'a' && key <= U'z') {
            c = key;
        }
    }
    return to_utf8(out);
}

// Expects lower-case text. A match is "#", a letter a to j as upper digit and a lower digit, as in
// "#c4".
bool has_time_signature(std::u32string_view text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == U'#' && text[i + 1] >= U'a' && text[i + 1] <= U'j' && text[i + 2] >= U'0' &&
            text[i + 2] <= U'9') {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string everest_to_alva(std::string_view text) {
    return convert<true>(text);
}

std::string alva_to_everest(std::string_view text) {
    return convert<false>(text);
}

std::string everest_to_unicode(std::string_view text) {
    std::u32string out = to_utf32(text);
    for (char32_t& c : out) {
        if (const auto pattern = braille_ascii_pattern(c)) {
            c = braille_char(*pattern);
        }
    }
    return to_utf8(out);
}

// Unicode braille text: braille cells make up most of what is not blank.
bool is_unicode_braille(std::u32string_view text) {
    std::size_t cells = 0;
    std::size_t others = 0;
    for (const char32_t c : text) {
        if (c >= U'\u2801' && c <= U'\u28FF') {
            ++cells;
        } else if (c != U'\u2800' && c != U' ' && c != U'\t' && c != U'\r' && c != U'\n') {
            ++others;
        }
    }
    // Both conditions count: 8 cells beside 8 other characters fail, 9 beside 8 pass.
    return cells >= 8 && cells > others;
}

std::string detect_braille_text_format(std::string_view text) {
    if (is_unicode_braille(to_utf32(text))) {
        return "unicode";
    }
    const std::u32string lower = to_lower(to_utf32(text));
    if (lower.find(U"·brevino") != std::u32string::npos) {
        return "alva";
    }
    constexpr std::u32string_view kAlvaLetters = U"·řž˙ňčýáúůěéďóť‘¨™";
    std::size_t alva_letters = 0;
    std::size_t marks = 0;
    // Counts over the text as given, not the lowered copy, so capital accented letters add
    // nothing.
    for (const char32_t c : to_utf32(text)) {
        alva_letters += kAlvaLetters.find(c) != std::u32string_view::npos ? 1 : 0;
        marks += (c == U',' || c == U'\'' || c == U'_' || c == U'^') ? 1 : 0;
    }
    if (alva_letters >= 3) {
        return "alva";
    }
    // The table pairs ',' with '·', so this is the Everest form of the signature tested above.
    // Without it, a time signature alone is not enough.
    if (lower.find(U",brevino") != std::u32string::npos ||
        (has_time_signature(lower) && marks >= 8)) {
        return "everest";
    }
    throw BrailleTextError(ImportMessage{"braille_not_recognised"});
}

}  // namespace brevino
