#include "core/model/measure.h"

namespace brevino {

Fraction Measure::capacity() const {
    if (capacity_override_numerator != 0) {
        return Fraction(capacity_override_numerator, capacity_override_denominator);
    }
    return Fraction(numerator, denominator);
}

Fraction Measure::used() const {
    Fraction total;
    for (const Event& event : events) {
        total += event.length();
    }
    return total;
}

}  // namespace brevino
