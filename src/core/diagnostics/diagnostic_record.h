// One record of the diagnostic log: the action, its result, a snapshot of the
// cursor and of the measure it stands in, and a self-check that the position
// spoken to the user is the cursor's position.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "core/diagnostics/log_result.h"
#include "core/editor/editor.h"

namespace brevino {

// The record's members in their fixed order: "time", "action", "result",
// "cursor", "measure", "voice_measure_counts", "validation". `time` is
// written as given. Reads the editor only.
nlohmann::ordered_json diagnostic_record(std::string_view time, std::string_view action,
                                         const Editor& editor, const LogResult& result);

}  // namespace brevino
