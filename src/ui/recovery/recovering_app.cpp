#include "ui/recovery/recovering_app.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "core/files/utf8_path.h"
#include "ui/commands/command_failure.h"
#include "ui/recovery/fault_recovery.h"

namespace brevino {

RecoveringApp::RecoveringApp() {
    set_command_fault_handler([](const std::exception_ptr& error, const FailedCommand& command) {
        recover_from_fault(error, command);
    });
}

RecoveringApp::~RecoveringApp() {
    set_command_fault_handler({});
}

bool RecoveringApp::OnExceptionInMainLoop() {
    // Called while the exception is being handled, so it is the current one.
    recover_from_fault(std::current_exception());
    return true;
}

void RecoveringApp::ProcessPendingEvents() {
    try {
        wxApp::ProcessPendingEvents();
    } catch (...) {
        // The calls queued after the failed one stay queued and run at the
        // next turn of the loop.
        recover_from_fault(std::current_exception());
    }
}

void RecoveringApp::OnUnhandledException() {
    std::fprintf(stderr, "Brevino ends after an unexpected failure.\n");
    try {
        for (const EmergencyBackup& backup : back_up_open_windows()) {
            std::fprintf(stderr, "  backup %s: %s\n", path_to_utf8(backup.path).c_str(),
                         backup.written() ? "written" : "could not be written");
        }
    } catch (...) {
        std::fprintf(stderr, "  the backups could not be written\n");
    }
}

}  // namespace brevino
