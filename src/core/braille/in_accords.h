// Where the voices of a measure stand in braille: over the whole measure
// (a full-measure in-accord), or over the stretch of it in which the voices
// after the first print (a part-measure in-accord, set off from the rest of
// the first voice by measure-division signs).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/model/fraction.h"
#include "core/model/measure.h"

namespace brevino {

struct MeasureStretch {
    Fraction start{0};
    Fraction end{0};
};

// The stretch in which the voices after the first print (the union of
// their printed events), when it is shorter than the measure and every
// voice has an event boundary at both its ends; nothing otherwise, and
// nothing for fewer than two voices.
std::optional<MeasureStretch> part_measure_stretch(std::span<const Measure* const> voices);

// The events of `measure` that begin at or after `start` and before `end`
// (a grace note belongs with the note it stands before).
std::span<const Event> events_in(const Measure& measure, Fraction start, Fraction end);

}  // namespace brevino
