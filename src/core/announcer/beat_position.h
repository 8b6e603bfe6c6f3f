// Exact fractions and measure offsets as spoken text.
#pragma once

#include <string>

#include "core/model/fraction.h"
#include "core/model/measure.h"

namespace brevino {

// "3/2", "1/3", "0", "-1/4": the numerator alone when the denominator is 1,
// else numerator, slash and denominator in lowest terms.
std::string fraction_text(const Fraction& value);

// An offset inside `measure` (in whole notes) counted in units of the
// measure's time-signature denominator: in 4/4 an offset of 3/8 gives "3/2",
// in 6/8 an offset of 1/4 gives "2". Offsets outside the measure are
// converted the same way.
std::string beat_position(const Measure& measure, const Fraction& value);

}  // namespace brevino
