// Note values for lengths read from a file: the exact plain or dotted value,
// the nearest value when none is exact, and the values that together fill a
// stretch of silent time. Lengths are in whole notes.
#pragma once

#include <optional>
#include <vector>

#include "core/model/duration.h"
#include "core/model/fraction.h"

namespace brevino {

struct RhythmValue {
    Duration duration = Duration::QUARTER;
    bool dotted = false;
    int tuplet_actual = 1;
    int tuplet_normal = 1;

    Fraction length() const;
    friend bool operator==(const RhythmValue&, const RhythmValue&) = default;
};

// The plain or dotted value whose length is `length`, the shortest such
// first; nothing when there is none.
std::optional<RhythmValue> exact_value(Fraction length);

// The plain, dotted or triplet value nearest to `length`; of two equally
// near, the shorter, so that a measure is not overfilled. A length beyond
// the dotted longa gives the dotted longa, zero or less the sixty-fourth.
RhythmValue nearest_value(Fraction length);

// Values whose lengths add up to `length`, longest first, plain and dotted
// ones and a triplet value where that completes the sum. A remainder
// shorter than a sixty-fourth that no value completes is left out; zero or
// less gives none.
std::vector<RhythmValue> values_filling(Fraction length);

}  // namespace brevino
