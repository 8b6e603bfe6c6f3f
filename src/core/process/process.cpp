/*
 * Runs a program found through PATH in a process group of its own and collects what it prints,
 * with one deadline for reading and waiting together. run_process puts both output streams of the
 * child on one pipe, so they arrive mixed in a single string; drain reads until the pipe ends and
 * reap then collects the exit status. If either misses the deadline, the group is killed and the
 * output gathered so far is returned with timed_out set. The small classes at the top release
 * descriptors and spawn objects on every way out, exceptions included.
 */
#include "core/process/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <thread>

extern char** environ;

namespace brevino {
namespace {

using Clock = std::chrono::steady_clock;

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        // With -1 stored, a second reset or the destructor does not close a number the system may
        // have given to another file meanwhile.
        fd_ = -1;
    }

  private:
    int fd_;
};

class SpawnActions {
  public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_{};
};

class SpawnAttributes {
  public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    posix_spawnattr_t* get() { return &attributes_; }

  private:
    posix_spawnattr_t attributes_{};
};

[[noreturn]] void throw_errno(int code, const std::string& what) {
    throw std::system_error(code, std::generic_category(), what);
}

// Never negative, because poll takes a negative time-out as "wait for ever"; a deadline that has
// passed gives 0, which makes poll return at once.
int remaining_milliseconds(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

// Reads the pipe until end of file or the deadline; false on time-out.
bool drain(int fd, Clock::time_point deadline, std::string& output) {
    std::array<char, 8192> buffer{};
    while (true) {
        pollfd request{fd, POLLIN, 0};
        const int ready = ::poll(&request, 1, remaining_milliseconds(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // End of file comes once every copy of the write end is closed, including copies held by
        // processes the child started.
        if (count <= 0) {
            return true;
        }
        output.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

// Waits for the child after its output has ended; false on time-out.
bool reap(pid_t pid, Clock::time_point deadline, int& status) {
    while (true) {
        // WNOHANG makes waitpid return at once, so the deadline below still counts for a child
        // that closed its output but keeps running.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

ProcessResult run_process(const std::string& program, const std::vector<std::string>& arguments,
                          const std::filesystem::path& working_directory,
                          std::chrono::milliseconds timeout) {
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
        throw_errno(errno, "Cannot create a pipe for " + program);
    }
    FileDescriptor read_end(pipe_ends[0]);
    FileDescriptor write_end(pipe_ends[1]);

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The pipe itself is close-on-exec, but the copies dup2 makes are not, so the program keeps
    // just its standard descriptors.
    posix_spawn_file_actions_adddup2(actions.get(), write_end.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), write_end.get(), STDERR_FILENO);
    if (!working_directory.empty()) {
        posix_spawn_file_actions_addchdir_np(actions.get(), working_directory.c_str());
    }
    SpawnAttributes attributes;
    posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's pid; the kill of -pid below depends on it.
    posix_spawnattr_setpgroup(attributes.get(), 0);

    std::vector<std::string> argument_storage{program};
    argument_storage.insert(argument_storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // Pointers are taken after the vector is complete, since growing it could move the strings.
    // The storage has to live until the spawn returns.
    for (std::string& argument : argument_storage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawn_error = ::posix_spawnp(&pid, program.c_str(), actions.get(), attributes.get(),
                                           argv.data(), environ);
    // The error number is the return value here, not errno.
    if (spawn_error != 0) {
        throw_errno(spawn_error, "Cannot start " + program);
    }
    // Without this the parent would hold a write end itself and drain would never see end of file.
    write_end.reset();

    const Clock::time_point deadline = Clock::now() + timeout;
    ProcessResult result;
    int status = 0;
    const bool finished =
        drain(read_end.get(), deadline, result.output) && reap(pid, deadline, status);
    if (!finished) {
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        result.timed_out = true;
        return result;
    }
    // A child ended by a signal has no exit status of its own and is reported as -1.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace brevino
