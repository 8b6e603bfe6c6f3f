#include "ui/recovery/recovering_app.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "core/files/utf8_path.h"
#include "ui/recovery/fault_recovery.h"

namespace brevino {

bool RecoveringApp::OnExceptionInMainLoop() {
    // Called while the exception is being handled, so it is the current one.
    recover_from_fault(std::current_exception());
    return true;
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
