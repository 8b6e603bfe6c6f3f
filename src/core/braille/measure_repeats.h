// Measures that read as the one before: the measure-repeat sign (with the
// number of measures for four or more), and runs of measures of rest as
// one multi-measure rest. The signs keep the events of the measures they
// stand for.
#pragma once

#include <vector>

#include "core/braille/staff_signs.h"

namespace brevino {

std::vector<BrailleMeasure> with_measure_repeats(std::vector<BrailleMeasure> measures);

}  // namespace brevino
