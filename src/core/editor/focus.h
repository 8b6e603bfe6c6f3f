// What a cursor move lands on.
//
// A move focuses either an event (the cursor then stands just before it) or a
// non-event object named by a focus token such as "clef_change",
// "attachment:{id}:lyric" or "barline:final". Absent (an empty optional) means
// there is nothing further in that direction.
#pragma once

#include <string>
#include <variant>

#include "core/model/events.h"

namespace brevino {

using Focus = std::variant<Event, std::string>;

}  // namespace brevino
