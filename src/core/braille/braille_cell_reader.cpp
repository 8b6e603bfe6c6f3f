/*
 * Reads single braille music cells as pitches, rests or octave signs. Each reader first turns the
 * character into a dot pattern and returns nothing when it is no braille cell or has no meaning in
 * that role, so a caller can try them one after another.
 */
#include "core/braille/braille_cell_reader.h"

#include <array>

#include "core/braille/braille_cells.h"

namespace brevino {
namespace {

constexpr std::string_view kSteps = "cdefgab";
// These four dots carry the step, leaving dots 3 and 6 for the duration.
constexpr int kStepDots = dots("1245");

}  // namespace

// Splits the cell into two independent parts. Dots 1456, for example, are 145 for c plus dot 6 for
// a quarter.
std::optional<std::pair<char, Duration>> braille_cell_to_pitch(char32_t character) {
    const auto pattern = braille_pattern(character);
    if (!pattern) {
        return std::nullopt;
    }
    const int step_dots = *pattern & kStepDots;
    for (const char step : kSteps) {
        if (step_pattern(step) != step_dots) {
            continue;
        }
        switch (*pattern & ~kStepDots) {
            case 0:
                return std::make_pair(step, Duration::EIGHTH);
            case dots("6"):
                return std::make_pair(step, Duration::QUARTER);
            case dots("3"):
                return std::make_pair(step, Duration::HALF);
            default:
                // Dots 3 and 6 together. Braille music also writes sixteenths with this cell, so
                // the larger value returned may need context.
                return std::make_pair(step, Duration::WHOLE);
        }
    }
    return std::nullopt;
}

// The cell holds no octave, so the caller must supply it.
std::optional<std::pair<Pitch, Duration>> pitch_from_braille(char32_t character, int octave) {
    const auto note = braille_cell_to_pitch(character);
    if (!note) {
        return std::nullopt;
    }
    return std::make_pair(Pitch(note->first, octave), note->second);
}

std::optional<Duration> rest_from_braille(char32_t character) {
    const auto pattern = braille_pattern(character);
    if (!pattern) {
        return std::nullopt;
    }
    switch (*pattern) {
        case dots("1346"):
            return Duration::EIGHTH;
        case dots("1236"):
            return Duration::QUARTER;
        case dots("136"):
            return Duration::HALF;
        case dots("134"):
            return Duration::WHOLE;
        default:
            return std::nullopt;
    }
}

std::optional<int> octave_from_braille(char32_t character) {
    // Ordered by octave, so the index plus one is the number: dot 5 stands at index 3 and gives
    // octave 4.
    static constexpr std::array<int, 7> kSigns = {dots("4"),  dots("45"), dots("456"), dots("5"),
                                                  dots("46"), dots("56"), dots("6")};
    const auto pattern = braille_pattern(character);
    if (!pattern) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kSigns.size(); ++i) {
        if (kSigns[i] == *pattern) {
            return static_cast<int>(i) + 1;
        }
    }
    return std::nullopt;
}

}  // namespace brevino
