// What a selection holds, said by its ends: a count alone ("8 objects")
// leaves the user guessing where the selection starts and stops.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/editor/editor.h"

namespace brevino {

// The first and last selected events by name, with the numbers of their
// measures as the user sees them, as a sentence in `language` ("cs" Czech,
// English otherwise): "From 4c4 in measure 1 to 4g4 in measure 2." /
// "Od 4c4 v taktu 1 po 4g4 v taktu 2."; one event alone: "4c4 in measure 1.".
// Ends on other staves than each other name their staves: "From 4c4 in
// measure 1, staff 1, to 4g4 in measure 2, staff 2.". Empty without a
// selection. `event_name` names an event (the announcer's short name).
std::string selection_span(const Editor& editor, std::string_view language,
                           const std::function<std::string(const Event&)>& event_name);

}  // namespace brevino
