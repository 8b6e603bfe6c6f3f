// Braille cells and the sign tables of music braille.
//
// A cell is the character U+2800 plus 2^(d-1) for every raised dot d (1 to 6);
// its "pattern" is that sum (0 to 63). Note, rest, octave, accidental, number
// and barline signs are given here as patterns so that transcription, BRF
// conversion and the cell readers share one set of tables.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/duration.h"

namespace brevino {

inline constexpr char32_t BRAILLE_BLANK = 0x2800;

// The pattern of a dot string such as "1456"; throws std::invalid_argument
// for a character other than the digits 1 to 6.
constexpr int dots(std::string_view digits) {
    int pattern = 0;
    for (const char digit : digits) {
        if (digit < '1' || digit > '6') {
            throw std::invalid_argument("Braille dots must be digits 1 to 6");
        }
        pattern |= 1 << (digit - '1');
    }
    return pattern;
}

// The braille character of `pattern`; throws std::invalid_argument outside 0..63.
char32_t braille_char(int pattern);
// The pattern of `character`, or nothing when it is not a six-dot cell
// (U+2800 to U+283F).
std::optional<int> braille_pattern(char32_t character);

// One cell with the given raised dots (each 1 to 6, repeats allowed), as
// UTF-8; throws std::invalid_argument for any other dot number.
std::string cell(std::initializer_list<int> dot_numbers);
// The cells of blank-separated dot strings ("5 1456 3"), as UTF-8; throws
// std::invalid_argument like `dots`.
std::string cells(std::string_view dot_strings);

// The number sign followed by one digit cell per decimal digit of `value`;
// throws std::invalid_argument for a negative value.
std::string number_to_braille(std::int64_t value);
void append_number(std::u32string& out, std::int64_t value);

// Sign tables (patterns).
int step_pattern(char step);        // c 145 ... b 245; throws for other letters
int value_pattern(Duration value);  // the dots added to the step for a note value
int rest_pattern(Duration value);
int octave_pattern(int octave);  // model octave 0..9 (clamped)
std::vector<int> accidental_patterns(int accidental);
std::vector<int> barline_patterns(std::string_view kind);

inline constexpr int AUGMENTATION_DOT = dots("3");
inline constexpr int TIE_FIRST = dots("4");
inline constexpr int TIE_SECOND = dots("14");
inline constexpr int OPEN_STRING = dots("13");
inline constexpr int VOICE_OPEN = dots("126");
inline constexpr int VOICE_CLOSE = dots("345");
inline constexpr int NUMBER_SIGN = dots("3456");
inline constexpr int TRIPLET = dots("23");
inline constexpr int GRACE_NOTE = dots("26");
inline constexpr int HAIRPIN_PREFIX = dots("345");

}  // namespace brevino
