/*
 * Picks the per-user directory from the environment, trying APPDATA first and the home directory
 * second. Both platform branches define the same helper names, so the final function needs no
 * conditional code. An unset and an empty variable count alike as missing, and nothing is cached,
 * so each call reads the environment again.
 */
#include "core/settings/user_data_directory.h"

#include <cstdlib>
#include <optional>

#ifdef _WIN32
#include <cwchar>
#else
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace brevino {

namespace {

#ifdef _WIN32
// The wide variant keeps user names outside the ANSI code page intact.
std::optional<std::filesystem::path> environment_path(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    if (value == nullptr || *value == L'\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> home_directory() {
    return environment_path(L"USERPROFILE");
}

std::optional<std::filesystem::path> app_data_directory() {
    return environment_path(L"APPDATA");
}
#else
std::optional<std::filesystem::path> environment_path(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> home_directory() {
    if (auto home = environment_path("HOME")) {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    // A zero return with a null result means that no account entry was found, so both are tested.
    // The strings of the entry lie in buffer, so pw_dir must be copied into a path before buffer
    // is destroyed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 ||
        result == nullptr || result->pw_dir == nullptr || *result->pw_dir == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(result->pw_dir);
}

std::optional<std::filesystem::path> app_data_directory() {
    return environment_path("APPDATA");
}
#endif

}  // namespace

std::filesystem::path user_data_directory() {
    if (const auto app_data = app_data_directory()) {
        return *app_data / "Brevino";
    }
    return home_directory().value_or(std::filesystem::path()) / ".brevino";
}

}  // namespace brevino
