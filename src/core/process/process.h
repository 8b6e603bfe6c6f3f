// Runs a child program without a shell and waits for it with a time limit.
//
// The program is looked up on the executable search path and gets its
// arguments exactly as given, so no text in them is ever interpreted by a
// shell. Standard input is empty; standard output and standard error are
// collected together. The child runs in a process group of its own so that a
// time-out ends it together with any helpers it started.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace brevino {

struct ProcessResult {
    int exit_code = -1;  // the exit status; -1 when ended by a signal or time-out
    std::string output;  // standard output and standard error, interleaved
    bool timed_out = false;
};

// Starts `program` with `arguments` in `working_directory` (empty: the
// current one) and waits at most `timeout` for it to finish; on time-out the
// child's process group is killed and `timed_out` is set. Throws
// std::system_error when the program cannot be started (ENOENT when it is not
// found) or a pipe cannot be created.
ProcessResult run_process(const std::string& program, const std::vector<std::string>& arguments,
                          const std::filesystem::path& working_directory,
                          std::chrono::milliseconds timeout);

}  // namespace brevino
