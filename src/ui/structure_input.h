// What the user types for the structure commands (a time signature is read
// as the new-score dialog reads it, `parse_time_signature`): a pickup length, volta pass numbers and a transposition in semitones, read
// exactly as the commands ask for them, and a measure number to go to.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/fraction.h"

namespace brevino {

// Blanks removed from both ends.
std::string trim_text(std::string_view text);

// A pickup length: "1/4", "3", "0.25"; nothing for an empty (or blank) text.
// Throws ValueError with the interface-string key "pickup_not_a_fraction"
// or "zero_denominator".
std::optional<Fraction> parse_pickup(std::string_view text);

// "1, 2,," as {1, 2}: split at commas, pieces trimmed, empty ones dropped.
// Throws ValueError with the interface-string key "volta_not_numbers" when a
// piece is no whole number.
std::vector<int> parse_volta(std::string_view text);

// A whole number from -48 to 48 other than 0, or nothing.
std::optional<int> parse_semitones(std::string_view text);

// A measure number from 1 to `count`, blanks around it allowed; nothing for
// any other text.
std::optional<int> parse_measure_number(std::string_view text, int count);

}  // namespace brevino
