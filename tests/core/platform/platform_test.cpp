/*
 * Checks the thin layer over the operating system: the program's directory, environment variables,
 * exclusive creation of files and temporary directories. Names and values with Czech letters are
 * used so that the conversion between UTF-8 and the system's own form is exercised. Files are
 * written inside temporary folders, and the results are read back from disk.
 */
#include "core/platform/platform.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include "../settings/temporary_directory.h"
#include "core/files/utf8_path.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    // Binary mode keeps Windows from translating line ends, so the bytes are compared as stored.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The ASSERT macros return from the enclosing function on failure, so this must be void; a failure
// here is recorded but does not stop the calling test.
void set_variable(const char* name, const std::string& utf8) {
#ifdef _WIN32
    // The wide-character call avoids the ANSI code page, which may not hold these letters.
    ASSERT_EQ(::_wputenv_s(path_from_utf8(name).c_str(), path_from_utf8(utf8).c_str()), 0);
#else
    ASSERT_EQ(::setenv(name, utf8.c_str(), 1), 0);
#endif
}

TEST(PlatformTest, TheProgramDirectoryHoldsTheRunningProgram) {
    const fs::path directory = program_directory();
    ASSERT_FALSE(directory.empty());
    EXPECT_TRUE(directory.is_absolute());
    EXPECT_TRUE(fs::is_directory(directory));
}

TEST(PlatformTest, EnvironmentValuesArriveAsUtf8) {
    set_variable("BREVINO_PLATFORM_TEST", "Píseň čtvrť");
    EXPECT_EQ(environment_variable("BREVINO_PLATFORM_TEST"), "Píseň čtvrť");
    // On Windows, setting an empty value removes the variable. Reporting an empty value as unset
    // makes both systems agree.
    set_variable("BREVINO_PLATFORM_TEST", "");
    EXPECT_EQ(environment_variable("BREVINO_PLATFORM_TEST"), std::nullopt);
    EXPECT_EQ(environment_variable("BREVINO_PLATFORM_TEST_UNSET"), std::nullopt);
}

TEST(PlatformTest, ANewFileNeverReplacesAnExistingOne) {
    const testing::TemporaryDirectory folder;
    const fs::path taken = folder.path() / path_from_utf8("Píseň.mid");
    testing::write_text(taken, "old");

    // Cleared first, so that a value left by an earlier call cannot satisfy the check below.
    errno = 0;
    EXPECT_EQ(open_new_file(taken), nullptr);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(contents(taken), "old");

    const fs::path fresh = folder.path() / path_from_utf8("Píseň (2).mid");
    std::FILE* file = open_new_file(fresh);
    ASSERT_NE(file, nullptr);
    // The handle must be open for writing, not just created; closing it flushes the text before it
    // is read back.
    EXPECT_GE(std::fputs("new", file), 0);
    std::fclose(file);
    EXPECT_EQ(contents(fresh), "new");
    EXPECT_EQ(contents(taken), "old");
}

TEST(PlatformTest, ANewFileInAMissingFolderFails) {
    const testing::TemporaryDirectory folder;
    errno = 0;
    EXPECT_EQ(open_new_file(folder.path() / "missing" / "file.mid"), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

TEST(PlatformTest, TemporaryDirectoriesAreNewAndApart) {
    const fs::path first = create_temporary_directory("brevino-platform-");
    const fs::path second = create_temporary_directory("brevino-platform-");
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(fs::is_directory(second));
    EXPECT_TRUE(path_to_utf8(first.filename()).starts_with("brevino-platform-"));
    // Appending a name and taking its parent drops a trailing separator that the system's
    // temporary path may carry, which would otherwise make equal folders compare unequal.
    EXPECT_EQ(first.parent_path(), (fs::temp_directory_path() / "x").parent_path());
    fs::remove_all(first);
    fs::remove_all(second);
}

}  // namespace
}  // namespace brevino
