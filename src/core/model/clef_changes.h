// Clef changes inside a measure and the clef in force at a place of a staff.
//
// A clef change at a measure's start is the measure's `clef_change`; one in
// the middle of a measure is the `clef_before` of the note or rest it stands
// before, so that it keeps its place when the music around it is edited.
// A clef belongs to the whole staff: a change written in one voice also
// holds for the other voices from its moment on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/model/events.h"
#include "core/model/staff.h"

namespace brevino {

// The clef change standing before the event, if any.
const std::optional<std::string>& clef_before(const Event& event);
// A copy of the event (same identifier) with `clef` standing before it.
Event with_clef_before(const Event& event, std::optional<std::string> clef);

// Before the event at `event_index` of measure `measure_index` leaves
// `voice`, hands its clef change on to the next event of the voice, so that
// the music after it keeps its clef. Nothing when the event has no change,
// or the next event has one of its own or follows a measure's change.
void hand_on_clef_change(Voice& voice, std::size_t measure_index, std::size_t event_index);

// The clef in force at the start of measure `measure_index` of the staff,
// after that measure's own `clef_change` and any change before a voice's
// first event there: the staff's clef followed by every change before it.
// An index past the end counts every measure.
std::string clef_at_measure_start(const Staff& staff, std::size_t measure_index);

// The clef in force for the event at `event_index` of the measure at
// `measure_index` in voice `voice_index`: changes before it in its own
// voice, the event's own `clef_before` included, and changes of the other
// voices that stand at the same moment or earlier.
std::string clef_at_event(const Staff& staff, std::size_t voice_index, std::size_t measure_index,
                          std::size_t event_index);

}  // namespace brevino
