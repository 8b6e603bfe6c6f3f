// A scratch scripts folder and a runner over it, for tests that run real Lua
// scripts against an editor.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/platform/platform.h"
#include "scripting/script_runner.h"

namespace brevino::testing {

class ScriptTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = create_temporary_directory("brevino-scripts-"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path write(const std::string& name, const std::string& source) const {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << source;
        return path;
    }

    // Runs `source` as "test.lua" and returns the announced messages.
    std::vector<std::string> run(const std::string& source, Editor& editor,
                                 ScriptSettings settings = {}) {
        runner_.set_settings(std::move(settings));
        std::vector<std::string> messages;
        runner_.run(write("test.lua", source), editor,
                    [&](const std::string& message) { messages.push_back(message); });
        return messages;
    }

    std::filesystem::path dir_;
    ScriptRunner runner_{"unused"};
};

}  // namespace brevino::testing
