// How a window's command finishes without knowing the window: it announces
// its result (status bar, message field, speech), has the console shown
// anew, gives the focus back to the console, records what it did in the
// diagnostic log, or shows an error box. The window implements it; tests
// record it.
#pragma once

#include <string>
#include <string_view>

namespace brevino {

class LogResult;

class Feedback {
  public:
    virtual ~Feedback() = default;

    // The one announcement path of a command's result. Without `interrupt`
    // the speech waits for what is being spoken; without `spoken` it is not
    // spoken at all (the screen reader says it already).
    virtual void announce(const std::string& message, bool interrupt = true,
                          bool spoken = true) = 0;
    // Shows the score in the console anew, in the console's current view.
    virtual void render() = 0;
    virtual void focus_console() = 0;
    // Records an action and its result when the diagnostic mode is on.
    virtual void log(std::string_view action, const LogResult& result) = 0;
    // An error box the user has to close, for failures of files.
    virtual void show_error(const std::string& text) = 0;
};

}  // namespace brevino
