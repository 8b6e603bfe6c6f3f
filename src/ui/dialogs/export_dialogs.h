// The exports' questions as the window asks them: the save and folder
// dialogs, the question before replacing a file and the part export dialog,
// over the window of `host`.
#pragma once

#include "ui/controllers/export_controller.h"
#include "ui/dialogs/dialog_host.h"

namespace brevino {

// `window` with its questions answered through `host`; its other members
// stay as they are.
ExportWindow with_export_dialogs(ExportWindow window, DialogHost host);

}  // namespace brevino
