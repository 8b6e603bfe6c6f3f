// The application object of the window program, as far as failures go: an
// exception that escapes a command or any other event handler is answered
// by backing up the unsaved documents and telling the user, and the program
// goes on. The program's own start-up derives from it, and so do the window
// tests of that path.
#pragma once

#include <wx/app.h>

namespace brevino {

class RecoveringApp : public wxApp {
  public:
    // Becomes the handler of the exceptions that escape commands.
    RecoveringApp();
    ~RecoveringApp() override;
    RecoveringApp(const RecoveringApp&) = delete;
    RecoveringApp& operator=(const RecoveringApp&) = delete;

    // For the other event handlers: recovers (see recover_from_fault) and
    // keeps the event loop running.
    bool OnExceptionInMainLoop() override;
    // The same for the calls queued to run after the current event (the
    // toolkit lets their exceptions out of the event loop).
    void ProcessPendingEvents() override;
    // An exception that still ended the event loop: the program ends, but
    // not before the unsaved documents are backed up; the standard error
    // output says where.
    void OnUnhandledException() override;
};

}  // namespace brevino
