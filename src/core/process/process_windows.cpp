// run_process over CreateProcessW. The child runs in a job object, so that a
// time-out ends whatever it started as well, and without a console window.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <map>
#include <memory>
#include <thread>

#include "core/files/utf8_path.h"
#include "core/process/process.h"
#include "core/process/system_message.h"

namespace brevino {
namespace {

// A kernel handle closed when it goes out of scope.
struct HandleCloser {
    void operator()(HANDLE handle) const {
        // Some Windows calls report failure with null and others with INVALID_HANDLE_VALUE;
        // unique_ptr itself filters out null alone.
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
        }
    }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// The system's description of an error code, in UTF-8. Some descriptions
// hold inserts ("%1 is not a valid Win32 application"); they name the program
// when one is given and are dropped otherwise, never left as "%1".
std::string system_message(DWORD code, std::string_view program = {}) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out = length > 0 ? path_to_utf8(std::filesystem::path(std::wstring(text, length)))
                                 : "error " + std::to_string(code);
    ::LocalFree(text);
    return message_with_inserts(out, program);
}

[[noreturn]] void fail_with_last_error(std::string_view program = {}) {
    throw ProcessError(system_message(::GetLastError(), program));
}

std::wstring widen(std::string_view text) {
    return path_from_utf8(text).wstring();
}

// One argument quoted so that the child's CommandLineToArgvW (and the C
// runtime) give it back unchanged: backslashes count only before a quote.
std::wstring quoted(const std::wstring& argument) {
    // An empty argument must still be quoted, as it would otherwise vanish from the command line
    // and shift those after it.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, n backslashes become 2n + 1: n pairs for the backslashes and one to
        // escape the quote. So one backslash and a quote inside an argument come out as three
        // backslashes and a quote; before other characters the count is unchanged.
        out.append(character == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += character;
    }
    // Backslashes at the end stand before the closing quote, so they are doubled to keep it from
    // being escaped: a quoted path ending in one backslash ends in two.
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

std::wstring command_line(const std::vector<std::string>& arguments) {
    std::wstring out;
    for (const std::string& argument : arguments) {
        // Works as a "not the first" test because quoted never returns an empty text: an empty
        // argument gives two quotes.
        if (!out.empty()) {
            out += L' ';
        }
        out += quoted(widen(argument));
    }
    return out;
}

// Windows compares variable names without regard to case.
struct Caseless {
    bool operator()(const std::wstring& left, const std::wstring& right) const {
        return std::lexicographical_compare(
            left.begin(), left.end(), right.begin(), right.end(),
            [](wchar_t a, wchar_t b) { return std::towupper(a) < std::towupper(b); });
    }
};

// The parent's environment with the requested variables replaced or added,
// as the sorted, double-NUL-terminated block CreateProcessW expects.
std::wstring environment_block(const ProcessOptions& options) {
    // The ordering makes "Path" and "PATH" one key, so an override cannot produce a second entry
    // that differs in case alone.
    std::map<std::wstring, std::wstring, Caseless> variables;
    if (wchar_t* block = ::GetEnvironmentStringsW()) {
        // The block is a run of NUL-terminated texts closed by an empty one; adding the length
        // plus one steps over each terminator.
        for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
            const std::wstring text(entry);
            // Entries such as "=C:=C:\\" name per-drive directories.
            const std::size_t equals = text.find(L'=', 1);
            // The search began at index 1, so the leading equals sign of a per-drive entry stays
            // in its name and the entry is passed on to the child.
            if (equals != std::wstring::npos) {
                variables[text.substr(0, equals)] = text.substr(equals + 1);
            }
        }
        ::FreeEnvironmentStringsW(block);
    }
    for (const auto& [name, value] : options.environment) {
        // Assigning replaces the value but keeps the spelling of the key already there: overriding
        // PATH where the parent has Path sends Path with the new value. Of repeated names the last
        // one wins.
        variables[widen(name)] = widen(value);
    }
    std::wstring out;
    for (const auto& [name, value] : variables) {
        out += name + L'=' + value + L'\0';
    }
    // Each entry brought its own NUL; this one closes the block, so A=1 and B=2 end as A=1, NUL,
    // B=2, NUL, NUL.
    out += L'\0';
    return out;
}

struct Pipe {
    Handle read;
    Handle write;  // inherited by the child
};

// CreatePipe applies the inherit flag to both ends, so it is taken off the read end again; that
// one belongs to the parent alone.
Pipe make_pipe() {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!::CreatePipe(&read, &write, &inherit, 0)) {
        fail_with_last_error();
    }
    Pipe pipe{Handle(read), Handle(write)};
    ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    return pipe;
}

Handle open_null_input() {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // Reading from NUL gives end of file at once. The handle must be inheritable, as it is passed
    // as the child's standard input.
    HANDLE handle = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inherit, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        fail_with_last_error();
    }
    return Handle(handle);
}

// A job that kills every process in it when its last handle closes.
Handle make_job() {
    // While run_process holds this handle the child may run; leaving the function by an exception
    // closes it and so ends the processes in the job.
    Handle job(::CreateJobObjectW(nullptr, nullptr));
    if (!job) {
        fail_with_last_error();
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    ::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return job;
}

// Runs on a thread of its own. ReadFile blocks until data arrives and fails once all write ends
// are closed, which ends the loop.
void read_all(HANDLE source, std::string& sink) {
    char buffer[65536];
    DWORD count = 0;
    while (::ReadFile(source, buffer, sizeof buffer, &count, nullptr) && count > 0) {
        sink.append(buffer, count);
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
    Handle input = open_null_input();
    Handle job = make_job();

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = output.write.get();
    startup.hStdError = error.write.get();
    std::wstring program = widen(arguments[0]);
    std::wstring line = command_line(arguments);
    std::wstring environment = environment_block(options);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                          CREATE_NO_WINDOW | CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT,
                          environment.data(), nullptr, &startup, &process)) {
        fail_with_last_error(arguments[0]);
    }
    Handle child(process.hProcess);
    Handle thread(process.hThread);
    ::AssignProcessToJobObject(job.get(), child.get());
    ::ResumeThread(thread.get());
    output.write.reset();
    error.write.reset();
    input.reset();

    ProcessResult result;
    std::thread output_reader(read_all, output.read.get(), std::ref(result.standard_output));
    std::thread error_reader(read_all, error.read.get(), std::ref(result.standard_error));
    // Waited for in slices when a stop may be requested meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + options.time_limit;
    DWORD waited = WAIT_TIMEOUT;
    DWORD wait_error = ERROR_SUCCESS;
    bool stopped = false;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const long long slice =
            options.stop_requested ? std::min<long long>(left.count(), 100) : left.count();
        waited = ::WaitForSingleObject(
            child.get(), static_cast<DWORD>(std::clamp<long long>(slice, 0, INFINITE - 1)));
        if (waited == WAIT_FAILED) {
            wait_error = ::GetLastError();
            break;
        }
        if (waited == WAIT_OBJECT_0 || left.count() <= slice) {
            break;
        }
        if (options.stop_requested && options.stop_requested()) {
            stopped = true;
            break;
        }
    }
    if (waited != WAIT_OBJECT_0) {
        // Ending the job closes the pipes of every process in it, which ends
        // the readers.
        ::TerminateJobObject(job.get(), 1);
    }
    output_reader.join();
    error_reader.join();
    if (stopped) {
        throw ProcessCancelled();
    }
    // Only a wait that ran out is a time-out; a failed one says why.
    if (waited == WAIT_FAILED) {
        throw ProcessError(system_message(wait_error, arguments[0]));
    }
    if (waited != WAIT_OBJECT_0) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g",
                      std::chrono::duration<double>(options.time_limit).count());
        throw ProcessError(std::string("timed out after ") + seconds + " seconds");
    }
    DWORD exit_code = 0;
    ::GetExitCodeProcess(child.get(), &exit_code);
    result.exit_status = static_cast<int>(exit_code);
    return result;
}

std::optional<std::filesystem::path> find_on_path(std::string_view name) {
    // The wide variable: folder names outside the ANSI code page stay whole.
    const wchar_t* path = ::_wgetenv(L"PATH");
    if (path == nullptr) {
        return std::nullopt;
    }
    // A bare name also matches with the program extensions CreateProcessW
    // runs itself ("mscore" finds "mscore.exe"); batch files would need the
    // command interpreter, which would read the arguments again.
    const std::filesystem::path bare = path_from_utf8(name);
    std::vector<std::filesystem::path> candidates{bare};
    if (bare.extension().empty()) {
        for (const char* extension : {".exe", ".com"}) {
            candidates.push_back(path_from_utf8(std::string(name) + extension));
        }
    }
    std::wstring_view rest(path);
    while (!rest.empty()) {
        const auto semicolon = rest.find(L';');
        const std::wstring_view directory = rest.substr(0, semicolon);
        rest =
            semicolon == std::wstring_view::npos ? std::wstring_view() : rest.substr(semicolon + 1);
        if (directory.empty()) {
            continue;
        }
        for (const std::filesystem::path& candidate : candidates) {
            const std::filesystem::path file = std::filesystem::path(directory) / candidate;
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                return file;
            }
        }
    }
    return std::nullopt;
}

}  // namespace brevino

#endif  // _WIN32
