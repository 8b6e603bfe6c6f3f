// The preference dialogs as the window shows them, over the window of `host`,
// each editing its record of `settings` in place.
#pragma once

#include "core/settings/app_settings.h"
#include "ui/controllers/preferences_controller.h"
#include "ui/dialogs/dialog_host.h"

namespace brevino {

// `window` with its dialogs (edit, choose_keyboard) shown through `host`; its
// other members stay as they are. `settings` must outlive the window.
PreferencesWindow with_preference_dialogs(PreferencesWindow window, DialogHost host,
                                          AppSettings& settings);

}  // namespace brevino
