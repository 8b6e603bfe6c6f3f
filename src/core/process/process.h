// Running an external program as a hidden child process with a time limit,
// without a shell: the arguments reach the program exactly as given, so no
// file name can change what is run. Standard output and error are captured.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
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
    // Asked about ten times a second while the child runs (from the calling
    // thread); true stops the child as the time limit does, and
    // ProcessCancelled is thrown.
    std::function<bool()> stop_requested{};
};

// The child could not be started or ran over its time limit; the text is the
// system's description, such as "No such file or directory" or "timed out
// after 120 seconds".
class ProcessError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The child was stopped because `stop_requested` said so.
class ProcessCancelled : public ProcessError {
  public:
    ProcessCancelled() : ProcessError("cancelled") {}
};

// Runs arguments[0] (a path, not searched for on PATH) with the remaining
// arguments, standard input empty, and waits for it. A child that runs over
// the limit, or is stopped on request, is killed together with its own
// children and ProcessError (ProcessCancelled) is thrown. Throws
// std::invalid_argument for an empty argument list.
ProcessResult run_process(const std::vector<std::string>& arguments,
                          const ProcessOptions& options = {});

// The first executable file named `name` in the directories of PATH, or
// nothing (also when PATH is unset or empty).
std::optional<std::filesystem::path> find_on_path(std::string_view name);

}  // namespace brevino
