// One voice of a staff: its measures, one per index of the measure grid.
#pragma once

#include <string>

#include "core/model/cow_vector.h"
#include "core/model/measure.h"

namespace brevino {

struct Voice {
    // Throws std::invalid_argument "Invalid stem direction: {stem_direction}"
    // unless the direction is "auto", "up" or "down".
    explicit Voice(int number = 1, CowVector<Measure> measures = {Measure{}},
                   std::string stem_direction = "auto");

    int number;
    CowVector<Measure> measures;
    std::string stem_direction;

    friend bool operator==(const Voice&, const Voice&) = default;
};

}  // namespace brevino
