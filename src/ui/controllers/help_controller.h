// The Help menu: the help topics, built at each opening with the current
// language, shortcuts and data folders, and the About dialog. Each gives the
// focus back to the console when closed. Holds no state; a new help command
// is one more entry in `register_commands`.
#pragma once

#include <functional>

#include "ui/commands/command_registry.h"
#include "ui/feedback.h"

namespace brevino {

// The dialogs the window shows for help.
struct HelpWindow {
    std::function<void()> show_topics;
    std::function<void()> show_about;
};

class HelpController {
  public:
    HelpController(Feedback& feedback, HelpWindow window);

    void register_commands(CommandRegistry& registry);

    void help_topics();
    void about();

  private:
    Feedback& feedback_;
    HelpWindow window_;
};

}  // namespace brevino
