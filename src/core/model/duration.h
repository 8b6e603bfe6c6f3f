// The nine written note values, their keyboard digits and exact lengths.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/model/fraction.h"

namespace brevino {

enum class Duration { SIXTY_FOURTH, THIRTY_SECOND, SIXTEENTH, EIGHTH, QUARTER, HALF, WHOLE, BREVE, LONGA };

// Every member, shortest first.
inline constexpr std::array<Duration, 9> ALL_DURATIONS = {
    Duration::SIXTY_FOURTH, Duration::THIRTY_SECOND, Duration::SIXTEENTH,
    Duration::EIGHTH,       Duration::QUARTER,       Duration::HALF,
    Duration::WHOLE,        Duration::BREVE,         Duration::LONGA};

// The keyboard digit that selects the value: 1 for SIXTY_FOURTH to 9 for LONGA.
int shortcut(Duration duration);
// The value in whole notes: 1/64 for SIXTY_FOURTH to 4 for LONGA.
Fraction fraction(Duration duration);
// The member with keyboard digit `digit`; throws std::invalid_argument
// "Unsupported duration shortcut: {digit}" for any other number.
Duration from_shortcut(int digit);
// The member's name as stored in files, such as "QUARTER".
std::string_view duration_name(Duration duration);
// The member with that exact name, or nothing.
std::optional<Duration> duration_from_name(std::string_view name);

}  // namespace brevino
