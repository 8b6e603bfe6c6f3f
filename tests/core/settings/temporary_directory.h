// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/platform/platform.h"

namespace brevino::testing {

// Cannot be copied, because two objects with the same path would both remove the directory.
class TemporaryDirectory {
  public:
    TemporaryDirectory() : path_(create_temporary_directory("brevino-test-")) {}
    ~TemporaryDirectory() {
        std::error_code ignored;
        // A test may have taken away the write permission, which would make the removal fail for
        // an ordinary user. Errors go to the ignored code because an exception leaving a
        // destructor ends the program.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline void write_text(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed before the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_text(const std::filesystem::path& path) {
    // Binary mode keeps line ends unchanged; a missing file reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace brevino::testing
