/*
 * Builds braille cells as six-bit patterns, in which dot d is bit d-1, and turns them into
 * characters. The sign functions return bare patterns, so a caller can combine two with OR before
 * passing the result to braille_char, the range-checked step to a character. The digit and octave
 * tables are built from dot strings at compile time, so a mistyped dot there stops the build.
 * Functions that return a string encode their cells as UTF-8, while append_number extends a
 * caller's UTF-32 buffer.
 */
#include "core/braille/braille_cells.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// Indexed by the digit itself, so the cell for 0 comes first, although its dots 245 follow those
// of 9 in braille order.
constexpr std::array<int, 10> kDigits = {dots("245"), dots("1"),  dots("12"),  dots("14"),
                                         dots("145"), dots("15"), dots("124"), dots("1245"),
                                         dots("125"), dots("24")};

// Indexed by model octave 0 to 9. Octaves 0 and 1 share dot 4 and octaves 7 to 9 share dot 6, so
// the sign alone does not give the octave back at either end.
constexpr std::array<int, 10> kOctaves = {dots("4"), dots("4"),  dots("45"), dots("456"),
                                          dots("5"), dots("46"), dots("56"), dots("6"),
                                          dots("6"), dots("6")};

}  // namespace

char32_t braille_char(int pattern) {
    if (pattern < 0 || pattern > 63) {
        throw std::invalid_argument("A braille pattern must be between 0 and 63");
    }
    return BRAILLE_BLANK + static_cast<char32_t>(pattern);
}

std::optional<int> braille_pattern(char32_t character) {
    // The range test has to come first: the type is unsigned, so subtracting from a smaller
    // character would wrap around to a huge value.
    if (character < BRAILLE_BLANK || character > BRAILLE_BLANK + 63) {
        return std::nullopt;
    }
    return static_cast<int>(character - BRAILLE_BLANK);
}

std::string cell(std::initializer_list<int> dot_numbers) {
    int pattern = 0;
    for (const int dot : dot_numbers) {
        if (dot < 1 || dot > 6) {
            throw std::invalid_argument("Braille dots must be between 1 and 6");
        }
        // OR rather than addition lets a dot be repeated without changing the cell: dots 1, 4 and
        // 5 give 1 + 8 + 16 = 25, which is U+2819.
        pattern |= 1 << (dot - 1);
    }
    std::string out;
    append_utf8(out, braille_char(pattern));
    return out;
}

std::string cells(std::string_view dot_strings) {
    std::string out;
    std::size_t pos = 0;
    while (pos < dot_strings.size()) {
        // For the last word find returns npos, which min turns into the end of the text; pos then
        // moves past the end and the loop stops.
        const std::size_t end = std::min(dot_strings.find(' ', pos), dot_strings.size());
        // Leading or doubled blanks give an empty word, which is skipped instead of becoming a
        // blank cell.
        if (end > pos) {
            append_utf8(out, braille_char(dots(dot_strings.substr(pos, end - pos))));
        }
        pos = end + 1;
    }
    return out;
}

void append_number(std::u32string& out, std::int64_t value) {
    if (value < 0) {
        throw std::invalid_argument("Only non-negative numbers have a braille number form");
    }
    // One sign covers the whole number: 12 becomes dots 3456, 1 and 12.
    out.push_back(braille_char(NUMBER_SIGN));
    const std::string digits = std::to_string(value);
    for (const char digit : digits) {
        out.push_back(braille_char(kDigits[static_cast<std::size_t>(digit - '0')]));
    }
}

std::string number_to_braille(std::int64_t value) {
    std::u32string out;
    append_number(out, value);
    return to_utf8(out);
}

int step_pattern(char step) {
    switch (step) {
        case 'c':
            return dots("145");
        case 'd':
            return dots("15");
        case 'e':
            return dots("124");
        case 'f':
            return dots("1245");
        case 'g':
            return dots("125");
        case 'a':
            return dots("24");
        case 'b':
            return dots("245");
        default:
            throw std::invalid_argument(std::string("Invalid pitch step: ") + step);
    }
}

// Values share shapes: a sixty-fourth looks like a quarter and a sixteenth like a whole, so a
// reader needs context to tell them apart. Breve and longa are written as a whole.
int value_pattern(Duration value) {
    switch (value) {
        case Duration::EIGHTH:
            return 0;
        case Duration::QUARTER:
        case Duration::SIXTY_FOURTH:
            return dots("6");
        case Duration::HALF:
        case Duration::THIRTY_SECOND:
            return dots("3");
        case Duration::WHOLE:
        case Duration::SIXTEENTH:
        case Duration::BREVE:
        case Duration::LONGA:
            return dots("36");
    }
    return 0;
}

int rest_pattern(Duration value) {
    switch (value) {
        case Duration::EIGHTH:
            return dots("1346");
        case Duration::QUARTER:
        case Duration::SIXTY_FOURTH:
            return dots("1236");
        case Duration::HALF:
        case Duration::THIRTY_SECOND:
            return dots("136");
        case Duration::WHOLE:
        case Duration::SIXTEENTH:
        case Duration::BREVE:
        case Duration::LONGA:
            return dots("134");
    }
    return dots("134");
}

int octave_pattern(int octave) {
    // Clamping keeps the index inside the ten-entry table, so octave 12 gets the sign of octave 9
    // instead of failing.
    const int clamped = std::clamp(octave, 0, 9);
    return kOctaves[static_cast<std::size_t>(clamped)];
}

// One cell per semitone, at most two: -1 gives one flat, 2 gives two sharps, 3 also gives two, and
// 0 gives an empty list.
std::vector<int> accidental_patterns(int accidental) {
    if (accidental < 0) {
        return std::vector<int>(static_cast<std::size_t>(std::min(-accidental, 2)), dots("126"));
    }
    return std::vector<int>(static_cast<std::size_t>(std::min(accidental, 2)), dots("146"));
}

std::vector<int> barline_patterns(std::string_view kind) {
    if (kind == "final")
        return {dots("25"), dots("126")};
    if (kind == "double")
        return {dots("25"), dots("25")};
    if (kind == "dotted")
        return {dots("256")};
    if (kind == "repeat_start")
        return {dots("126"), dots("2356")};
    if (kind == "repeat_end")
        return {dots("2356"), dots("345")};
    if (kind == "repeat_both")
        return {dots("2356"), dots("345"), dots("126")};
    // An unknown or empty kind is not an error; it falls back to the plain barline.
    return {dots("25")};
}

}  // namespace brevino
