/*
 * Offsets become speech by scaling whole notes to the time signature's denominator, then printing
 * the fraction.
 */
#include "core/announcer/beat_position.h"

namespace brevino {

std::string fraction_text(const Fraction& value) {
    return value.str();
}

std::string beat_position(const Measure& measure, const Fraction& value) {
    return fraction_text(value * Fraction(measure.denominator));
}

}  // namespace brevino
