/*
 * Checks that user_data_directory derives its path from APPDATA, or else from HOME, and does not
 * create the directory. ScopedVariable changes the environment of the whole process and puts it
 * back, so a test leaves nothing behind for the next.
 */
#include "core/settings/user_data_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace brevino {
namespace {

// Sets or clears an environment variable for the life of the object.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copies the text, since setenv or unsetenv may invalidate the pointer that getenv
            // returned.
            old_ = old;
        }
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    ~ScopedVariable() {
        // A variable that was unset before is unset again, not left behind empty.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserDataDirectory, PrefersAppDataAndOtherwiseTheHomeDirectory) {
    const ScopedVariable home("HOME", "/home/jana");
    {
        const ScopedVariable app_data("APPDATA", "/data/Roaming");
        EXPECT_EQ(user_data_directory(), std::filesystem::path("/data/Roaming/Brevino"));
    }
    {
        const ScopedVariable app_data("APPDATA", "");
        EXPECT_EQ(user_data_directory(), std::filesystem::path("/home/jana/.brevino"));
    }
    {
        const ScopedVariable app_data("APPDATA", nullptr);
        EXPECT_EQ(user_data_directory(), std::filesystem::path("/home/jana/.brevino"));
    }
}

TEST(UserDataDirectory, IsNotCreated) {
    const ScopedVariable app_data("APPDATA", "/nonexistent-brevino-test");
    EXPECT_EQ(user_data_directory(), std::filesystem::path("/nonexistent-brevino-test/Brevino"));
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-brevino-test"));
}

}  // namespace
}  // namespace brevino
