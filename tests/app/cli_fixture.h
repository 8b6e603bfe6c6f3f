// A test that runs the built brevino-cli in a fresh temporary folder, removed
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/process/process.h"

namespace brevino {

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brevino-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs brevino-cli with `arguments`.
    ProcessResult cli(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), BREVINO_CLI);
        return run_process(arguments);
    }
    // The path of `name` inside the temporary folder.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

}  // namespace brevino
