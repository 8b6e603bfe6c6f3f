// run_process over posix_spawn. The child gets its own process group so that
// a time-out can end whatever it started as well.
#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>

#include "core/process/process.h"

extern char** environ;

namespace brevino {
namespace {

// A file descriptor closed when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    // The source is left with -1, so one object alone closes the descriptor.
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        // The descriptor is taken out of `other` first, so moving an object onto itself closes
        // nothing and keeps the value.
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }

    int get() const { return fd_; }
    // Closes what is held and takes over `fd`. The default of -1 leaves the object empty, a state
    // drain reads as "this pipe has ended".
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

  private:
    int fd_;
};

struct Pipe {
    FileDescriptor read;
    FileDescriptor write;
};

Pipe make_pipe() {
    std::array<int, 2> fds{};
    // Close-on-exec keeps both ends out of the started program, apart from the copies spawn makes
    // with dup2.
    if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
        throw ProcessError(std::strerror(errno));
    }
    return {FileDescriptor(fds[0]), FileDescriptor(fds[1])};
}

// The parent's environment with the requested variables replaced or added.
std::vector<std::string> child_environment(const ProcessOptions& options) {
    // If a name is given twice, the first value stays, because building a map from a range skips
    // keys it already has: A=1 then A=2 gives A=1.
    std::map<std::string, std::string> overrides(options.environment.begin(),
                                                 options.environment.end());
    std::vector<std::string> out;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text(*entry);
        // An entry without an equals sign counts as a name in full, since substr then takes the
        // whole text.
        const std::string name = text.substr(0, text.find('='));
        if (!overrides.contains(name)) {
            out.push_back(text);
        }
    }
    for (const auto& [name, value] : overrides) {
        out.push_back(name + "=" + value);
    }
    return out;
}

// The result borrows from `texts`, which must outlive it and stay unchanged. The closing null is
// how posix_spawn finds the end of argv and envp.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) {
        out.push_back(text.data());
    }
    out.push_back(nullptr);
    return out;
}

// Owns the spawn attribute objects for the duration of one spawn.
class SpawnSetup {
  public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
};

// Starts the child with empty input and its two outputs on separate pipes, and returns its pid.
// The parent's write ends stay open here; run_process closes them afterwards.
pid_t spawn(const std::vector<std::string>& arguments, const ProcessOptions& options,
            const Pipe& output, const Pipe& error) {
    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, output.write.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, error.write.get(), STDERR_FILENO);
    // Process group 0 makes a new group with the child's pid as its id, which the kill in
    // run_process needs. The empty signal mask keeps the child from inheriting signals that the
    // calling thread has blocked.
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    sigset_t no_signals;
    sigemptyset(&no_signals);
    posix_spawnattr_setsigmask(&setup.attributes, &no_signals);

    std::vector<std::string> argument_texts = arguments;
    std::vector<std::string> environment = child_environment(options);
    std::vector<char*> argv = pointers(argument_texts);
    std::vector<char*> envp = pointers(environment);
    pid_t pid = 0;
    // posix_spawn, unlike posix_spawnp, takes argv[0] as a path and does not search PATH. It
    // returns the error number instead of setting errno.
    const int status =
        posix_spawn(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), envp.data());
    if (status != 0) {
        throw ProcessError(std::strerror(status));
    }
    return pid;
}

// Blocks until the child has ended and collects it, so that no zombie remains. A signal gives a
// negative result: SIGKILL, number 9, becomes -9.
int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        return -WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

// How often a child that may be stopped on request is looked after.
constexpr std::chrono::milliseconds STOP_CHECK{100};

bool stop_requested(const ProcessOptions& options) {
    // An empty function object counts as "no stop"; calling it would throw std::bad_function_call.
    return options.stop_requested && options.stop_requested();
}

// Reads both pipes until both are closed, the deadline passes or a stop is
// requested; false on time-out or stop.
bool drain(FileDescriptor& output, FileDescriptor& error, ProcessResult& result,
           std::chrono::steady_clock::time_point deadline, const ProcessOptions& options) {
    std::array<char, 65536> buffer{};
    while (output.get() >= 0 || error.get() >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Tested before every poll, so a child that writes without pause cannot run past the
        // deadline or hold off a stop.
        if (left.count() <= 0 || stop_requested(options)) {
            return false;
        }
        if (options.stop_requested) {
            // With 30000 ms left the wait is cut to 100 ms, with 40 ms left it stays 40. Without a
            // callback poll may sleep for all the time left.
            left = std::min(left, STOP_CHECK);
        }
        // A pipe that has ended is passed as -1, and poll skips negative descriptors, so index 0
        // stays output and index 1 stays error.
        std::array<pollfd, 2> fds{pollfd{output.get(), POLLIN, 0}, pollfd{error.get(), POLLIN, 0}};
        const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            throw ProcessError(std::strerror(errno));
        }
        // When poll times out or is interrupted, `ready` is not positive and the loop is skipped;
        // the test at the top then decides whether to go on.
        for (int index = 0; index < 2 && ready > 0; ++index) {
            // Any event is enough, not just POLLIN: a hang-up without data must also reach read,
            // whose 0 marks the end of the pipe.
            if (fds[index].fd < 0 || fds[index].revents == 0) {
                continue;
            }
            FileDescriptor& source = index == 0 ? output : error;
            std::string& sink = index == 0 ? result.standard_output : result.standard_error;
            const ssize_t count = ::read(source.get(), buffer.data(), buffer.size());
            if (count > 0) {
                sink.append(buffer.data(), static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                // Storing -1 takes this pipe out of the next poll and, once both are gone, ends
                // the outer loop.
                source.reset();
            }
        }
    }
    return true;
}

// Polls for the end of a child whose pipes are closed; false on time-out or
// stop.
bool wait_until(pid_t pid, std::chrono::steady_clock::time_point deadline, int& exit_status,
                const ProcessOptions& options) {
    while (true) {
        int status = 0;
        // A child can close its outputs and go on running, so this too must not block: WNOHANG
        // lets the deadline and the stop request be looked at between tries.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            exit_status = WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline || stop_requested(options)) {
            return false;
        }
        ::usleep(10000);
    }
}

}  // namespace

ProcessResult run_process(const std::vector<std::string>& arguments,
                          const ProcessOptions& options) {
    if (arguments.empty()) {
        throw std::invalid_argument("A process needs at least the program to run");
    }
    Pipe output = make_pipe();
    Pipe error = make_pipe();
    const pid_t pid = spawn(arguments, options, output, error);
    // The parent's copies of the write ends must go before reading starts, or neither pipe would
    // ever reach its end.
    output.write.reset();
    error.write.reset();

    const auto deadline = std::chrono::steady_clock::now() + options.time_limit;
    // Once asked to stop, the run stays stopped whatever a later ask says.
    bool stopped = false;
    // Carries nothing but the callback, as drain and wait_until use no other option. It stays
    // empty when the caller gave none, so drain does not wake up needlessly.
    ProcessOptions watched;
    if (options.stop_requested) {
        // Remembers the first true and does not ask the caller again after it. `stopped` later
        // tells a requested stop from a time-out, since both helpers return false for either.
        watched.stop_requested = [&] { return stopped = stopped || options.stop_requested(); };
    }
    ProcessResult result;
    // wait_until runs only after both pipes have ended; a false from either leads to the kill
    // below.
    if (drain(output.read, error.read, result, deadline, watched) &&
        wait_until(pid, deadline, result.exit_status, watched)) {
        return result;
    }
    ::kill(-pid, SIGKILL);
    // The status is not needed, but the killed child still has to be collected.
    wait_for(pid);
    if (stopped) {
        throw ProcessCancelled();
    }
    char seconds[32];
    // %g drops trailing zeros: a limit of 120000 ms prints as 120, one of 1500 ms as 1.5.
    std::snprintf(seconds, sizeof seconds, "%g",
                  std::chrono::duration<double>(options.time_limit).count());
    throw ProcessError(std::string("timed out after ") + seconds + " seconds");
}

std::optional<std::filesystem::path> find_on_path(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return std::nullopt;
    }
    std::string_view rest(path);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view directory = rest.substr(0, colon);
        // The last directory has no colon after it; `rest` then becomes empty and ends the loop.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // Empty entries, as in "/bin::/usr/bin", are skipped instead of standing for the current
        // directory.
        if (directory.empty()) {
            continue;
        }
        const std::filesystem::path candidate = std::filesystem::path(directory) / name;
        std::error_code error;
        // The error_code overload makes an unreadable or missing directory count as "not found"
        // rather than throw.
        if (std::filesystem::is_regular_file(candidate, error) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace brevino

#endif  // _WIN32
