// Whether a program runs in the user's own desktop session, read from a
// Linux-style process table (/proc). A screen reader in another user's
// session, or on another display, reads nothing of this program's window,
// so only processes of this user on this session count.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brevino {

// Who and where this program runs: the real user id, and the session bus
// address and display it was started with (absent when unset).
struct SessionIdentity {
    std::string user_id;
    std::optional<std::string> session_bus;
    std::optional<std::string> display;
};

// Whether a process whose command name (`comm`) is `command` runs under
// `process_table` (normally "/proc") with the session's real user id and,
// when the session names a bus, the same DBUS_SESSION_BUS_ADDRESS, or else,
// when it names a display, the same DISPLAY. Processes whose entries cannot
// be read (another user's environment) do not count; a missing table gives
// false.
bool program_runs_in_session(const std::filesystem::path& process_table, std::string_view command,
                             const SessionIdentity& session);

}  // namespace brevino
