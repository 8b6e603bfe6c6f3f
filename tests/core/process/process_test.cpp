/*
 * Checks that child processes are started, fed, captured and ended as asked. A run takes an
 * argument list and options, and gives back the exit status and both output streams, or throws
 * when the program cannot start, exceeds its time limit or is cancelled. The time-out and cancel
 * tests use a shell with a background child, because ending the direct child alone would leave the
 * pipes open.
 */
#include "core/process/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/linux_only.h"

namespace brevino {
namespace {

TEST(Process, CapturesOutputAndExitStatus) {
#ifdef _WIN32
    // There is no space before each & because cmd's echo would print it as part of the line.
    const ProcessResult result = run_process(
        {"C:\\windows\\system32\\cmd.exe", "/c", "echo out%BREVINO_X%& echo err>&2& exit 3"},
        {.environment = {{"BREVINO_X", "-set"}}});
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.standard_output, "out-set\r\n");
    EXPECT_EQ(result.standard_error, "err\r\n");
#else
    // The two streams must stay apart, the added variable must reach the child, and a status other
    // than zero is a result, not an exception.
    const ProcessResult result = run_process(
        {"/bin/sh", "-c", "printf out; printf err >&2; printf %s \"$BREVINO_X\"; exit 3"},
        {.environment = {{"BREVINO_X", "-set"}}});
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.standard_output, "out-set");
    EXPECT_EQ(result.standard_error, "err");
#endif
}

TEST(Process, ArgumentsReachTheProgramUnchanged) {
    BREVINO_LINUX_ONLY("runs /bin/echo; on Windows the command-line tool's tests pass arguments");
    // A shell would expand $HOME and run what follows the semicolon. The arguments go straight to
    // the program, so both arrive as plain text.
    const ProcessResult result = run_process({"/bin/echo", "a b", "$HOME", "; rm -rf x"});
    EXPECT_EQ(result.standard_output, "a b $HOME ; rm -rf x\n");
}

TEST(Process, FailsToStartAMissingProgram) {
    EXPECT_THROW(run_process({"/nonexistent/program"}), ProcessError);
    // An empty argument list is a caller's mistake and has its own exception type, apart from a
    // program that fails to start.
    EXPECT_THROW(run_process({}), std::invalid_argument);
}

TEST(Process, EndsAChildThatRunsTooLong) {
    BREVINO_LINUX_ONLY("a Unix shell starts the child and its own child");
    try {
        // The child's own child holds the pipes open too; both must end.
        run_process({"/bin/sh", "-c", "sleep 30 & sleep 30"},
                    {.time_limit = std::chrono::milliseconds(200)});
        ADD_FAILURE() << "no time-out";
    } catch (const ProcessError& error) {
        // The limit of 200 milliseconds is shown in seconds, and the text names the limit, not the
        // time that passed.
        EXPECT_STREQ(error.what(), "timed out after 0.2 seconds");
    }
}

TEST(Process, EndsAChildWhenAStopIsRequested) {
    BREVINO_LINUX_ONLY("a Unix shell starts the child and its own child");
    // The callback is polled while the child runs and says yes on the third call. A count of
    // exactly 3 shows that it is not asked again after that.
    int asked = 0;
    // The child's own child holds the pipes open too; both must end.
    EXPECT_THROW(run_process({"/bin/sh", "-c", "sleep 30 & sleep 30"},
                             {.stop_requested = [&asked] { return ++asked == 3; }}),
                 ProcessCancelled);
    EXPECT_EQ(asked, 3);
    // Never asked to stop: runs to its end.
    EXPECT_EQ(run_process({"/bin/echo", "done"}, {.stop_requested = [] { return false; }})
                  .standard_output,
              "done\n");
}

TEST(Process, FindsProgramsOnThePath) {
#ifdef _WIN32
    // A bare name finds the program with its extension.
    ASSERT_TRUE(find_on_path("cmd").has_value());
    EXPECT_EQ(find_on_path("cmd")->filename(), "cmd.exe");
#else
    EXPECT_TRUE(find_on_path("sh").has_value());
#endif
    // A name that is not found gives an empty optional, not an exception.
    EXPECT_FALSE(find_on_path("brevino-no-such-program").has_value());
}

}  // namespace
}  // namespace brevino
