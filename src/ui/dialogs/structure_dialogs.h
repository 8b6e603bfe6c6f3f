// The structure commands' questions as the window asks them: the staff,
// voice and score dialogs and the simple prompts, over the window of `host`.
#pragma once

#include "ui/controllers/structure_controller.h"
#include "ui/dialogs/dialog_host.h"

namespace brevino {

// `window` with its questions (choose, enter_text and the dialogs) answered
// through `host`; its other members stay as they are.
StructureWindow with_structure_dialogs(StructureWindow window, DialogHost host);

}  // namespace brevino
