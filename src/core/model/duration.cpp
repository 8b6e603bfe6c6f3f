/*
 * Converts note values to and from keyboard digits, stored names and exact lengths. Everything
 * rests on the enum's numeric order, which serves as the index into each table.
 */
#include "core/model/duration.h"

#include <stdexcept>
#include <string>

namespace brevino {
namespace {

// Must stay in the order of the enum and of ALL_DURATIONS, since a position found here is used as
// an index there.
constexpr std::array<std::string_view, 9> kNames = {
    "SIXTY_FOURTH", "THIRTY_SECOND", "SIXTEENTH", "EIGHTH", "QUARTER",
    "HALF",         "WHOLE",         "BREVE",     "LONGA"};

std::size_t index_of(Duration duration) { return static_cast<std::size_t>(duration); }

}  // namespace

int shortcut(Duration duration) { return static_cast<int>(index_of(duration)) + 1; }

Fraction fraction(Duration duration) {
    // Each member doubles the one before it, from 1/64; reduced once, as
    // every event's length starts here.
    static const std::array<Fraction, 9> kLengths = [] {
        std::array<Fraction, 9> lengths{};
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            // QUARTER has index 4, giving 16/64 = 1/4; LONGA has index 8, giving 256/64 = 4.
            lengths[i] = Fraction(std::int64_t{1} << i, 64);
        }
        return lengths;
    }();
    return kLengths[index_of(duration)];
}

Duration from_shortcut(int digit) {
    if (digit < 1 || digit > 9) {
        throw std::invalid_argument("Unsupported duration shortcut: " + std::to_string(digit));
    }
    // Digits start at 1 and positions at 0, so digit 5 gives position 4, QUARTER.
    return ALL_DURATIONS[static_cast<std::size_t>(digit - 1)];
}

std::string_view duration_name(Duration duration) { return kNames[index_of(duration)]; }

std::optional<Duration> duration_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return ALL_DURATIONS[i];
        }
    }
    return std::nullopt;
}

}  // namespace brevino
