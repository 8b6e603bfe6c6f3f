#include "core/process/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace brevino {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

TEST(ProcessTest, ArgumentsReachTheProgramUninterpreted) {
    const fs::path directory = fs::temp_directory_path();
    const std::string marker = (directory / "brevino-process-test-marker").string();
    fs::remove(marker);
    const ProcessResult result = run_process(
        "printf", {"%s|%s", "$(touch " + marker + ")", "a b; c"}, {}, milliseconds(10000));
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.output, "$(touch " + marker + ")|a b; c");
    EXPECT_FALSE(fs::exists(marker));
}

TEST(ProcessTest, WorkingDirectoryExitCodeAndBothStreams) {
    EXPECT_EQ(run_process("pwd", {}, "/", milliseconds(10000)).output, "/\n");
    const ProcessResult failed = run_process("ls", {"/no/such/file"}, {}, milliseconds(10000));
    EXPECT_NE(failed.exit_code, 0);
    EXPECT_NE(failed.output.find("/no/such/file"), std::string::npos);
}

TEST(ProcessTest, TimeOutStopsTheChild) {
    const ProcessResult result = run_process("sleep", {"30"}, {}, milliseconds(200));
    EXPECT_TRUE(result.timed_out);
    EXPECT_EQ(result.exit_code, -1);
}

TEST(ProcessTest, MissingProgramThrows) {
    try {
        run_process("brevino-no-such-program", {}, {}, milliseconds(1000));
        FAIL();
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ENOENT);
    }
}

}  // namespace
}  // namespace brevino
