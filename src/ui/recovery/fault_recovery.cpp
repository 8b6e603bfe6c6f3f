/*
 * Handles an exception that reached the event loop by saving first and talking afterwards. The
 * failure goes to the standard error output, the open windows' documents are backed up, each
 * result is logged, and one window announces the summary. The live frames are read once for the
 * backups and again to choose the announcing window. Everything runs inside one catch-all, so a
 * further failure ends in a line of error output.
 */
#include "ui/recovery/fault_recovery.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/files/utf8_path.h"
#include "io/native/native_format.h"
#include "ui/main_frame.h"
#include "ui/recovery/fault_notice.h"

namespace brevino {
namespace {

// `error` must not be null, since it is rethrown to reach its message.
std::string description(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

// Where a failure happened, for the standard error output.
std::string place_of(const std::optional<FailedCommand>& command) {
    if (!command) {
        return "";
    }
    // A command without an action name is identified by the number of its menu command, as the
    // enumeration has no text form here.
    if (command->action.empty()) {
        return " in menu command " + std::to_string(static_cast<int>(command->menu));
    }
    return " in the command " + command->action;
}

// Falls back to the first window when none is active, for example when the user has switched to
// another program; nullptr means that no window is open.
MainFrame* announcing_frame(const std::vector<MainFrame*>& frames) {
    for (MainFrame* frame : frames) {
        if (frame->IsActive()) {
            return frame;
        }
    }
    return frames.empty() ? nullptr : frames.front();
}

}  // namespace

std::vector<EmergencyBackup> back_up_open_windows() {
    std::vector<OpenDocument> documents;
    for (const MainFrame* frame : MainFrame::_live_frames()) {
        if (!frame->document_loaded()) {
            continue;
        }
        // Unmodified documents are passed on too, with their flag, so the choice of what to write
        // is left to write_emergency_backups. The writer holds a bare pointer to the frame and
        // must run while that window still exists.
        documents.push_back({.modified = frame->modified(),
                             .backup_path = frame->_backup_path(),
                             .write = [frame](const std::filesystem::path& path) {
                                 // A script changes the score on its own
                                 // thread meanwhile: reading it now could
                                 // write a torn score, or fail worse.
                                 if (frame->script_running()) {
                                     // The thrown text, in that window's language, becomes the
                                     // reason for this document's missing backup, and the score is
                                     // not touched.
                                     throw std::runtime_error(frame->t()("fault_script_running"));
                                 }
                                 save_score(frame->editor().score(), path);
                             }});
    }
    return write_emergency_backups(documents);
}

void recover_from_fault(const std::exception_ptr& error,
                        const std::optional<FailedCommand>& command) {
    try {
        std::fprintf(stderr, "Brevino caught an unexpected failure%s: %s\n",
                     place_of(command).c_str(), description(error).c_str());
        // Backups come before the announcement because the notice names their paths and results.
        const std::vector<EmergencyBackup> backups = back_up_open_windows();
        for (const EmergencyBackup& backup : backups) {
            std::fprintf(stderr, "  backup %s: %s\n", path_to_utf8(backup.path).c_str(),
                         backup.written() ? "written" : description(backup.failure).c_str());
        }
        MainFrame* const frame = announcing_frame(MainFrame::_live_frames());
        // With no window there is nobody to announce to, but the backups and the error output are
        // already done.
        if (frame == nullptr) {
            return;
        }
        const std::string name = command ? failed_command_name(*command, frame->t()) : "";
        frame->announce(fault_notice(name, backups, frame->t()));
    } catch (...) {
        // std::current_exception is valid here because the handler is still active; it describes
        // the new failure, not `error`, which was the first thing printed.
        std::fprintf(stderr, "Brevino could not recover from the failure: %s\n",
                     description(std::current_exception()).c_str());
    }
}

}  // namespace brevino
