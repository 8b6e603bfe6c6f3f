/*
 * Turns editor actions into lines appended to a file. A record passes from record through
 * diagnostic_record and json_line to append_line, which opens the file anew, writes and closes it.
 * Both ways of opening go through create_folder first, and each failing step puts its text in
 * last_error_ and gives up.
 */
#include "core/diagnostics/diagnostic_log.h"

#include <cerrno>
#include <chrono>
#include <fstream>
#include <system_error>
#include <utility>

#include "core/diagnostics/diagnostic_record.h"
#include "core/diagnostics/json_line.h"
#include "core/diagnostics/local_time.h"
#include "core/files/utf8_path.h"

namespace brevino {
namespace {

std::string failure(std::string_view doing, const std::filesystem::path& path,
                    const std::error_code& error) {
    return std::string(doing) + " " + path_to_utf8(path) + ": " + error.message();
}

// The reason a stream could not be opened or written; the stream library
// leaves it in errno on the systems we build for.
std::error_code stream_error() {
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

}  // namespace

DiagnosticLog::DiagnosticLog(std::filesystem::path path, bool enabled)
    : path_(std::move(path)), enabled_(enabled) {
    if (enabled_) {
        ensure_created();
    }
}

bool DiagnosticLog::create_folder() {
    const std::filesystem::path folder = path_.parent_path();
    std::error_code error;
    // A bare file name has no parent folder, so nothing is created and error stays clear.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
    }
    if (error) {
        last_error_ = failure("Cannot create folder", folder, error);
        return false;
    }
    return true;
}

bool DiagnosticLog::ensure_created() {
    if (!create_folder()) {
        return false;
    }
    // Cleared so that a value left by an earlier call is not reported as the cause; if opening
    // sets none, stream_error falls back to EIO.
    errno = 0;
    std::ofstream file(path_, std::ios::binary | std::ios::app);
    if (!file) {
        last_error_ = failure("Cannot open", path_, stream_error());
        return false;
    }
    file.close();
    // Opening for append writes nothing, so the modification time is set explicitly.
    std::error_code error;
    std::filesystem::last_write_time(path_, std::filesystem::file_time_type::clock::now(), error);
    if (error) {
        last_error_ = failure("Cannot touch", path_, error);
        return false;
    }
    last_error_.clear();
    return true;
}

bool DiagnosticLog::set_enabled(bool enabled) {
    enabled_ = enabled;
    return enabled ? ensure_created() : true;
}

void DiagnosticLog::record(std::string_view action, const Editor& editor, const LogResult& result) {
    if (!enabled_) {
        return;
    }
    const std::string time = local_timestamp(std::chrono::system_clock::now());
    append_line(json_line(diagnostic_record(time, action, editor, result)) + "\n");
}

void DiagnosticLog::record_announcement(const Editor& editor, std::string_view message) {
    record("announcement", editor, LogResult(message));
}

// The folder is ensured for each record, so one removed meanwhile is recreated. Success leaves
// last_error_ as it was; only ensure_created clears it.
void DiagnosticLog::append_line(const std::string& line) {
    if (!create_folder()) {
        return;
    }
    errno = 0;
    std::ofstream file(path_, std::ios::binary | std::ios::app);
    if (!file) {
        last_error_ = failure("Cannot open", path_, stream_error());
        return;
    }
    file.write(line.data(), static_cast<std::streamsize>(line.size()));
    file.flush();
    file.close();
    // Stream failures stick, so this one test after closing covers write, flush and close.
    if (!file) {
        last_error_ = failure("Cannot write", path_, stream_error());
    }
}

}  // namespace brevino
