// The subcommands of brevino-cli. Each takes its arguments (after the
// subcommand's name) and returns the exit status: 0 on success, 1 for a file
// or format error (reported on standard error), 2 for wrong usage.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brevino::cli {

struct Command {
    std::string_view name;
    std::string_view synopsis;  // one usage line, without the program name
    std::function<int(std::span<const std::string> arguments)> run;
};

// Every subcommand, in the order the usage text lists them.
const std::vector<Command>& commands();

}  // namespace brevino::cli
