// The `DiagnosticLog`: an optional, append-only record of what the user heard
// and did, one JSON object per line in a UTF-8 file shared by every window.
//
// File-system failures never reach the caller: their text goes to
// `last_error` and the record is lost, so editing and announcing go on. The
// file is opened and closed for every record.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/diagnostics/log_result.h"
#include "core/editor/editor.h"

namespace brevino {

class DiagnosticLog {
  public:
    // The usual file name inside the user data directory.
    static constexpr std::string_view FILE_NAME = "brevino-diagnostics.log";

    // When created enabled, the file is created at once (`ensure_created`).
    explicit DiagnosticLog(std::filesystem::path path, bool enabled = false);

    const std::filesystem::path& path() const { return path_; }
    bool enabled() const { return enabled_; }
    // The text of the last file-system error, or empty.
    const std::string& last_error() const { return last_error_; }

    // Creates the folder chain and the file when missing; an existing file
    // keeps its content and only gets a new modification time. True on
    // success (and `last_error` becomes empty); false with `last_error` set.
    bool ensure_created();
    // Switching off returns true; switching on returns `ensure_created()`.
    // The flag is set either way, even when creation failed.
    bool set_enabled(bool enabled);

    // When enabled, appends one record of the editor's state (see
    // diagnostic_record.h) stamped with the local time; else does nothing.
    void record(std::string_view action, const Editor& editor, const LogResult& result = {});
    // `record` with action "announcement" and the announced text as result.
    void record_announcement(const Editor& editor, std::string_view message);

  private:
    bool create_folder();
    void append_line(const std::string& line);

    std::filesystem::path path_;
    bool enabled_ = false;
    std::string last_error_;
};

}  // namespace brevino
