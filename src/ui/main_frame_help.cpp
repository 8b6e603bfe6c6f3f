// The Help menu's commands: the help topics and the About dialog.
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/help_dialog.h"
#include "ui/main_frame.h"

namespace brevino {
namespace {

DialogRunner& runner_of(const MainFrameServices& services) {
    return services.dialogs ? *services.dialogs : wx_dialog_runner();
}

}  // namespace

void MainFrame::_help_topics() {
    DialogRunner& runner = runner_of(services_);
    // Built at each opening, so the topics name the shortcuts as they are now.
    HelpDialog dialog(this, context_.t.language(), context_.settings.shortcuts,
                      context_.settings_path);
    runner.run(dialog);
    _focus_console();
}

void MainFrame::_on_about() {
    DialogRunner& runner = runner_of(services_);
    AboutDialog dialog(this, APP_VERSION, context_.t.language());
    runner.run(dialog);
    _focus_console();
}

}  // namespace brevino
