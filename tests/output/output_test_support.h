// A temporary folder per test and small file helpers for the output tests.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/platform/platform.h"

namespace brevino::testing {

// Gives each test an empty folder of its own in dir_, made before the test body and removed with
// its contents afterwards.
class TemporaryFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = create_temporary_directory("brevino-output-"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path path(const std::string& name) const { return dir_ / name; }

    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            found.push_back(entry.path().filename().string());
        }
        // A directory iterator promises no order, so tests can compare the list only once it is
        // sorted.
        std::sort(found.begin(), found.end());
        return found;
    }

    std::filesystem::path dir_;
};

// Binary mode keeps CR LF line ends as they are on disk. A file that cannot be opened reads as an
// empty string, not as an error.
inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The unnamed stream closes at the end of the statement, so the text
// is written out before the function returns.
inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace brevino::testing
