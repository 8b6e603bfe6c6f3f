// A screen reader counts only when it runs for this user in this session.
#include "core/process/session_processes.h"

#include <gtest/gtest.h>

#include <string>

#include "../settings/temporary_directory.h"

namespace brevino {
namespace {

using testing::TemporaryDirectory;
using testing::write_text;

// One row of a made-up process table; the fields become the files that add() writes.
struct FakeProcess {
    std::string pid;
    std::string command;
    std::string user_id;
    std::string environment;  // NUL-separated, as the kernel writes it
};

// Lays out a process as Linux does under /proc: a folder named by the pid with the files comm,
// status and environ.
void add(const std::filesystem::path& table, const FakeProcess& process) {
    const std::filesystem::path folder = table / process.pid;
    std::filesystem::create_directories(folder);
    write_text(folder / "comm", process.command + "\n");
    // The Uid line lists the real, effective, saved and filesystem ids. The last two are 0 here,
    // so a reader that took one of them would miss the user.
    write_text(folder / "status", "Name:\t" + process.command + "\nUid:\t" + process.user_id +
                                      "\t" + process.user_id + "\t0\t0\n");
    write_text(folder / "environ", process.environment);
}

const std::string OUR_BUS = "unix:path=/run/user/1000/bus";
// The NUL characters are added as single chars, because a literal converted to std::string would
// end at the first one.
const std::string OUR_ENVIRONMENT =
    std::string("DISPLAY=:1") + '\0' + "DBUS_SESSION_BUS_ADDRESS=" + OUR_BUS + '\0';

TEST(SessionProcesses, OnlyThisUsersAndThisSessionsProcessesCount) {
    struct Case {
        const char* what;
        FakeProcess process;
        SessionIdentity session;
        bool runs;
    };
    const SessionIdentity ours{"1000", OUR_BUS, ":1"};
    // The user and the exact program name must match in each row. The session bus decides when it
    // is known, the display when the bus is not, and with neither known the user and name are
    // enough, even if the environment is empty. When a bus is known, an empty environment counts
    // as no match.
    const Case cases[] = {
        {"ours", {"412", "orca", "1000", OUR_ENVIRONMENT}, ours, true},
        {"another user's", {"77", "orca", "1001", OUR_ENVIRONMENT}, ours, false},
        {"another session bus",
         {"78", "orca", "1000", std::string("DBUS_SESSION_BUS_ADDRESS=unix:path=/tmp/x") + '\0'},
         ours,
         false},
        {"unreadable environment", {"79", "orca", "1000", ""}, ours, false},
        {"another program", {"80", "orca-helper", "1000", OUR_ENVIRONMENT}, ours, false},
        {"display only, same", {"81", "orca", "1000", OUR_ENVIRONMENT}, {"1000", {}, ":1"}, true},
        {"display only, other", {"82", "orca", "1000", OUR_ENVIRONMENT}, {"1000", {}, ":2"}, false},
        {"neither known", {"83", "orca", "1000", ""}, {"1000", {}, {}}, true},
    };
    for (const Case& c : cases) {
        // A fresh table for each case keeps the process of one row from answering for another.
        TemporaryDirectory table;
        add(table.path(), c.process);
        // The real table also holds entries whose names are not pids. This one has no files, and
        // the scan must pass over it without failing.
        std::filesystem::create_directories(table.path() / "self");
        EXPECT_EQ(program_runs_in_session(table.path(), "orca", c.session), c.runs) << c.what;
    }
}

// Where there is no such table, the answer is a plain false, not an exception.
TEST(SessionProcesses, MissingTableGivesFalse) {
    EXPECT_FALSE(program_runs_in_session("/no/such/proc", "orca", {"1000", OUR_BUS, ":1"}));
}

}  // namespace
}  // namespace brevino
