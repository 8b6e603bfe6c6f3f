// Exact fractions as scripts write them: "3/8", "1", "0", "-1/4", the form
// `Fraction::str()` gives.
#pragma once

#include <string_view>

#include "core/model/fraction.h"

namespace brevino {

// The value of "{integer}" or "{integer}/{integer}" (surrounding blanks
// ignored; the result is reduced). Throws std::invalid_argument "Invalid
// fraction: {text}" for anything else, a zero denominator included.
Fraction parse_fraction_text(std::string_view text);

}  // namespace brevino
