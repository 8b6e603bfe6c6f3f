/*
 * Derives a measure's time span, filled time and printed time signature from its stored fields,
 * changing none of them.
 */
#include "core/model/measure.h"

namespace brevino {

Fraction Measure::capacity() const {
    if (capacity_override_numerator != 0) {
        return Fraction(capacity_override_numerator, capacity_override_denominator);
    }
    // The result is in lowest terms, so 6/8 comes back as 3/4; read the fields for the written
    // signature.
    return Fraction(numerator, denominator);
}

Fraction Measure::used() const {
    Fraction total;
    for (const Event& event : events) {
        total += event.length();
    }
    return total;
}

std::string Measure::numerator_text() const {
    if (numerator_groups.empty()) {
        return std::to_string(numerator);
    }
    std::string text;
    for (const int group : numerator_groups) {
        text += (text.empty() ? "" : "+") + std::to_string(group);
    }
    return text;
}

// The views refer to string literals, so they outlive the measure.
std::string_view Measure::shown_time_symbol() const {
    if (time_symbol == "common" && numerator == 4 && denominator == 4) {
        return "common";
    }
    if (time_symbol == "cut" && numerator == 2 && denominator == 2) {
        return "cut";
    }
    return "";
}

}  // namespace brevino
