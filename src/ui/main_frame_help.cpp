// The Help menu's commands: the help topics and the About dialog.
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/help_dialog.h"
#include "ui/main_frame.h"

namespace brevino {
void MainFrame::_help_topics() {
    DialogRunner& runner = _dialog_runner();
    // Built at each opening, so the topics name the shortcuts as they are now.
    HelpDialog dialog(this, context_.t.language(), context_.settings.shortcuts,
                      context_.settings_path);
    runner.run(dialog);
    _focus_console();
}

void MainFrame::_on_about() {
    DialogRunner& runner = _dialog_runner();
    AboutDialog dialog(this, APP_VERSION, context_.t.language());
    runner.run(dialog);
    _focus_console();
}

}  // namespace brevino
