// Positions in a measure as a musician says them: the announcements write a
// beat position such as "plus 7/2", and a speech synthesizer reads that
// figure as "seven slash two".
#pragma once

#include <string>
#include <string_view>

namespace brevino {

// `text` with every "plus A/B" position written out in words of the
// language ("cs" or English): "plus 7/2" becomes "plus 3 and a half", or
// "plus 3 a půl". Everything else, time signatures among it, stays as it is.
std::string spoken_fractions(std::string_view text, std::string_view language);

}  // namespace brevino
