// Conversion between the settings and their JSON document, apart from the
// file handling. Used by AppSettings::load and save.
#pragma once

#include <nlohmann/json.hpp>

#include "core/settings/app_settings.h"

namespace brevino {

// The settings file's document: members in storage order.
nlohmann::ordered_json settings_to_json(const AppSettings& settings);

// The settings a parsed settings file describes. Throws TypeError for a
// document of the wrong shape (not an object, a sub-record that is not an
// object or has an unknown member, a value of the wrong kind).
AppSettings settings_from_json(const nlohmann::ordered_json& document);

}  // namespace brevino
