// What the window program does with an exception that escaped a command or
// any other event handler: it keeps every unsaved change safe in a backup
// and says so, instead of ending with every open window.
#pragma once

#include <exception>
#include <optional>
#include <vector>

#include "core/files/emergency_backup.h"
#include "ui/commands/command_failure.h"

namespace brevino {

// Writes the backup of every open window's modified document (to the file
// its automatic backup goes to) and reports each; the document of a window
// whose script is running is reported as not written, since the script is
// changing it.
std::vector<EmergencyBackup> back_up_open_windows();

// After the unexpected failure `error`, which escaped `command` or (without
// one) another handler of the event loop: backs up
// the open windows and announces in the active window (else the first) what
// failed, that Brevino keeps running and where the backups are, in that
// window's language; the details go to the standard error output. Never
// throws: when even this fails, only the standard error output hears of it.
void recover_from_fault(const std::exception_ptr& error,
                        const std::optional<FailedCommand>& command = std::nullopt);

}  // namespace brevino
