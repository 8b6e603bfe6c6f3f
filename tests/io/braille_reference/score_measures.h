// Comparing two scores measure by measure by what sounds: the pitches of
// every note of a staff's measure (all voices) with their onsets and
// written lengths, rests and voice layout left aside.
#pragma once

#include <cstddef>
#include <string>

#include "core/model/score.h"

namespace brevino::testing {

// The notes of measure `index` of `staff`, one line per pitch, sorted
// ("onset pitch length"); grace notes count with no length.
std::string measure_notes(const Staff& staff, std::size_t index);

struct MeasureTally {
    std::size_t same = 0;
    std::size_t total = 0;
    double percent() const {
        return total == 0 ? 0.0 : 100.0 * static_cast<double>(same) / static_cast<double>(total);
    }
};

// Measures of `expected` (every staff) whose notes `actual` has the same
// at the same staff and measure index; a missing staff or measure differs.
MeasureTally same_measures(const Score& expected, const Score& actual);

}  // namespace brevino::testing
