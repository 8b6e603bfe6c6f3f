/*
 * Checks how the user data directory is chosen from environment variables: a filled APPDATA gives
 * its Brevino subfolder, otherwise the home directory gives .brevino.
 */
#include "core/settings/user_data_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "common/scoped_variable.h"

namespace brevino {
namespace {

using testing::ScopedVariable;

#ifdef _WIN32
// Names the variable that holds the home directory on this platform.
constexpr const char* HOME = "USERPROFILE";
#else
constexpr const char* HOME = "HOME";
#endif

TEST(UserDataDirectory, PrefersAppDataAndOtherwiseTheHomeDirectory) {
    const ScopedVariable home(HOME, "/home/jana");
    {
        const ScopedVariable app_data("APPDATA", "/data/Roaming");
        EXPECT_EQ(user_data_directory(), std::filesystem::path("/data/Roaming/Brevino"));
    }
    {
        // A user name outside the ANSI code page stays whole.
        const ScopedVariable app_data("APPDATA", "/data/Jiří Čermák/Roaming");
        // Goes through path_from_utf8 because on Windows a path built from a narrow string is read
        // in the ANSI code page.
        EXPECT_EQ(user_data_directory(), path_from_utf8("/data/Jiří Čermák/Roaming/Brevino"));
    }
    {
        // An empty value counts as not set.
        const ScopedVariable app_data("APPDATA", "");
        EXPECT_EQ(user_data_directory(), std::filesystem::path("/home/jana/.brevino"));
    }
    {
        const ScopedVariable app_data("APPDATA", std::nullopt);
        EXPECT_EQ(user_data_directory(), std::filesystem::path("/home/jana/.brevino"));
    }
}

TEST(UserDataDirectory, IsNotCreated) {
    const ScopedVariable app_data("APPDATA", "/nonexistent-brevino-test");
    EXPECT_EQ(user_data_directory(), std::filesystem::path("/nonexistent-brevino-test/Brevino"));
    // Looks at the parent, so creating either level would show.
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-brevino-test"));
}

}  // namespace
}  // namespace brevino
