// A fresh folder under the system's temporary folder for the files of one
// piece of work (an import through an external converter, a typesetting run),
// removed with everything in it when the object goes out of scope.
#pragma once

#include <filesystem>
#include <string_view>

namespace brevino {

class TemporaryDirectory {
  public:
    // `prefix` starts the folder's name ("brevino-import-"). Throws a
    // file-system error when the folder cannot be created.
    explicit TemporaryDirectory(std::string_view prefix);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace brevino
