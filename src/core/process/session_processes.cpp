/*
 * Scans a process table for one command that runs as the session's user. Each numbered directory
 * is tested by command name first and then by in_session, which reads the owner and, if the
 * session names a bus or display, one environment variable. The small file readers return an empty
 * optional on failure, and that never equals a real value, so an unreadable process drops out
 * without an error path of its own.
 */
#include "core/process/session_processes.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace brevino {
namespace {

std::optional<std::string> first_line(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line)) {
        return std::nullopt;
    }
    return line;
}

// The real user id from the "Uid:" line of a process's status file.
std::optional<std::string> real_user_id(const std::filesystem::path& status_file) {
    std::ifstream in(status_file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("Uid:")) {
            // Skips the four characters of the tag; extraction then passes the tab, so
            // "Uid:\t1000\t1001" gives "1000", the first field.
            std::istringstream fields(line.substr(4));
            std::string real;
            if (fields >> real) {
                return real;
            }
        }
    }
    return std::nullopt;
}

// The value of `name` in a process's environment file (NUL-separated
// NAME=value entries); nothing when unset or unreadable.
std::optional<std::string> environment_value(const std::filesystem::path& environ_file,
                                             std::string_view name) {
    std::ifstream in(environ_file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The equals sign keeps DISPLAY from matching an entry such as DISPLAY_NAME=x.
    const std::string prefix = std::string(name) + "=";
    std::string entry;
    while (std::getline(in, entry, '\0')) {
        if (entry.starts_with(prefix)) {
            return entry.substr(prefix.size());
        }
    }
    return std::nullopt;
}

bool in_session(const std::filesystem::path& process, const SessionIdentity& session) {
    if (real_user_id(process / "status") != session.user_id) {
        return false;
    }
    if (session.session_bus) {
        return environment_value(process / "environ", "DBUS_SESSION_BUS_ADDRESS") ==
               session.session_bus;
    }
    if (session.display) {
        return environment_value(process / "environ", "DISPLAY") == session.display;
    }
    return true;
}

}  // namespace

bool program_runs_in_session(const std::filesystem::path& process_table, std::string_view command,
                             const SessionIdentity& session) {
    // With the error code, a table that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(process_table, error)) {
        const std::u8string name = entry.path().filename().u8string();
        if (name.empty() || name.find_first_not_of(u8"0123456789") != std::u8string::npos) {
            continue;
        }
        if (first_line(entry.path() / "comm") == command && in_session(entry.path(), session)) {
            return true;
        }
    }
    return false;
}

}  // namespace brevino
