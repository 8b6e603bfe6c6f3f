// A test that runs the built brevino-cli in a fresh temporary folder, removed
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/utf8_path.h"
#include "core/platform/platform.h"
#include "core/process/process.h"

namespace brevino {

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = create_temporary_directory("brevino-cli-"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs brevino-cli with `arguments`. Its lines end with CR LF on
    // Windows, as text does there; they are compared as lines.
    ProcessResult cli(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), BREVINO_CLI);
        ProcessResult result = run_process(arguments);
#ifdef _WIN32
        for (std::string* text : {&result.standard_output, &result.standard_error}) {
            for (std::size_t at = text->find("\r\n"); at != std::string::npos;
                 at = text->find("\r\n", at)) {
                text->erase(at, 1);
            }
        }
#endif
        return result;
    }
    // The path of `name` inside the temporary folder, as UTF-8.
    std::string path(const std::string& name) const {
        return path_to_utf8(dir_ / path_from_utf8(name));
    }

    std::filesystem::path dir_;
};

}  // namespace brevino
