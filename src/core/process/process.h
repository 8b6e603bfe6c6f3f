// Running an external program as a hidden child process with a time limit,
// without a shell: the arguments reach the program exactly as given, so no
// file name can change what is run. Standard output and error are captured.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brevino {

struct ProcessResult {
    // The exit status; the negated signal number when a signal ended it.
    int exit_status = 0;
    std::string standard_output{};
    std::string standard_error{};
};

struct ProcessOptions {
    std::chrono::milliseconds time_limit{std::chrono::seconds(120)};
    // Set in the child's environment in addition to (or instead of) the
    // parent's variables of the same names.
    std::vector<std::pair<std::string, std::string>> environment{};
    // A stop requested through it ends the child (and its children) as the
    // time limit does, within a tenth of a second: the user gave up waiting.
    std::stop_token stop{};
};

// The child could not be started or ran over its time limit; the text is the
// system's description, such as "No such file or directory" or "timed out
// after 120 seconds".
class ProcessError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The child was ended because a stop was requested (`ProcessOptions::stop`).
class ProcessCancelled : public ProcessError {
  public:
    ProcessCancelled() : ProcessError("cancelled") {}
};

// Runs arguments[0] (a path, not searched for on PATH) with the remaining
// arguments, standard input empty, and waits for it. A child that runs over
// the limit is killed together with its own children and ProcessError is
// thrown; one stopped through the options, ProcessCancelled. Throws std::invalid_argument for an
// empty argument list.
ProcessResult run_process(const std::vector<std::string>& arguments,
                          const ProcessOptions& options = {});

// The first executable file named `name` in the directories of PATH, or
// nothing (also when PATH is unset or empty).
std::optional<std::filesystem::path> find_on_path(std::string_view name);

}  // namespace brevino
