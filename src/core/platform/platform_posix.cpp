// The platform interface on Linux (and other POSIX systems).
#ifndef _WIN32

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "core/files/utf8_path.h"
#include "core/platform/platform.h"

namespace brevino {

std::vector<std::string> program_arguments(int argc, char** argv) {
    // The guard also covers an argc of 0, where argv + 1 would lie beyond argv + argc and the
    // range would be invalid.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

std::filesystem::path program_directory() {
    std::error_code error;
    // On Linux this link names the running executable. The error_code overload makes a failed
    // read, as on a system without /proc, end in an empty path and not an exception.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

std::optional<std::string> environment_variable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    // Copied at once, since a later change to the environment may invalidate the pointer from
    // getenv.
    return std::string(value);
}

std::optional<std::filesystem::path> home_directory() {
    if (auto home = environment_variable("HOME")) {
        return path_from_utf8(*home);
    }
    return std::nullopt;
}

// O_CREAT | O_EXCL fails with EEXIST for any existing entry, dangling
// symbolic links included.
std::FILE* open_new_file(const std::filesystem::path& path) {
    // O_CLOEXEC keeps the descriptor out of programs started later; the mode 0666 is narrowed by
    // the process's umask.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr) {
        // close may overwrite errno, so the reason fdopen failed is kept across it.
        const int error = errno;
        ::close(descriptor);
        errno = error;
    }
    return file;
}

std::filesystem::path create_temporary_directory(std::string_view prefix) {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string;
    // after success it holds the final path.
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::filesystem::filesystem_error("cannot create a temporary directory", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    return pattern;
}

std::filesystem::path system_soundfont_path() {
    return "/usr/share/sounds/sf3/MuseScore_General.sf3";
}

}  // namespace brevino

#endif  // _WIN32
