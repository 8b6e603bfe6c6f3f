// Which voices of a staff braille writes, in which order, and where they
// stand: over the whole measure
// (a full-measure in-accord), or over the stretch of it in which the voices
// after the first print (a part-measure in-accord, set off from the rest of
// the first voice by measure-division signs).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/model/fraction.h"
#include "core/model/measure.h"
#include "core/model/staff.h"

namespace brevino {

// The staff's voices in reading order: the one that lies highest first, or
// the lowest first in a left hand (voices of rests last). A voice keeps its
// place in every measure, even where it crosses another.
std::vector<const Voice*> reading_order(const Staff& staff, bool lower_first);

// The voices of `order` written in measure `index`: those print shows; the
// staff's first voice when none shows; none for an index past the measures.
std::vector<const Voice*> written_voices(const Staff& staff, const std::vector<const Voice*>& order,
                                         std::size_t index);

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
