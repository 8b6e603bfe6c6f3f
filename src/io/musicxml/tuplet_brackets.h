// Where the tuplet brackets of one measure of one voice begin and end. The
// model keeps only each event's ratio, so a run of events with one ratio is
// cut into groups: a group ends when its written values add up to the
// ratio's count of one note value no shorter than the group's shortest
// value (three eighths of a triplet, six sixteenths of a sextuplet), or where
// the run ends.
#pragma once

#include <vector>

#include "core/model/events.h"

namespace brevino::musicxml_detail {

struct TupletBracket {
    bool start = false;
    bool stop = false;
};

// One entry per event of `events`; grace notes, the notes of a two-note
// tremolo and events outside a tuplet get neither mark. An empty measure gives an empty list.
std::vector<TupletBracket> tuplet_brackets(const std::vector<Event>& events);

}  // namespace brevino::musicxml_detail
