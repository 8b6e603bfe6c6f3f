// The platform interface on Windows: wide-character calls throughout, since
// the ANSI ones lose every letter outside the user's code page.
#ifdef _WIN32

#include <windows.h>
// After windows.h:
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cerrno>
#include <memory>
#include <random>
#include <system_error>

#include "core/files/utf8_path.h"
#include "core/platform/platform.h"

namespace brevino {
namespace {

std::string narrow(std::wstring_view text) {
    return path_to_utf8(std::filesystem::path(text));
}

std::wstring widen(std::string_view text) {
    return path_from_utf8(text).wstring();
}

// Translates Win32 error codes to errno values, so callers can test for EEXIST and the like as on
// POSIX. Codes not listed become EIO.
int errno_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        default:
            return EIO;
    }
}

struct LocalFreer {
    // CommandLineToArgvW puts the pointer array and its strings in one block, so a single
    // LocalFree releases them all.
    void operator()(wchar_t** block) const { ::LocalFree(block); }
};

}  // namespace

std::vector<std::string> program_arguments(int /*argc*/, char** /*argv*/) {
    int count = 0;
    const std::unique_ptr<wchar_t*, LocalFreer> wide(
        ::CommandLineToArgvW(::GetCommandLineW(), &count));
    std::vector<std::string> arguments;
    // Index 0 is the program's own name. If the command line could not be split, wide is null and
    // the list stays empty.
    for (int index = 1; wide && index < count; ++index) {
        arguments.push_back(narrow(wide.get()[index]));
    }
    return arguments;
}

std::filesystem::path program_directory() {
    std::wstring buffer(MAX_PATH, L'\0');
    while (true) {
        // A buffer that is too small gets a truncated path and a returned length equal to its
        // size. Only a smaller length means the path is complete; otherwise the buffer doubles,
        // from 260 to 520 characters and so on, and the call is repeated.
        const DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer).parent_path();
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<std::string> environment_variable(std::string_view name) {
    const wchar_t* value = ::_wgetenv(widen(name).c_str());
    if (value == nullptr || *value == L'\0') {
        return std::nullopt;
    }
    return narrow(value);
}

std::optional<std::filesystem::path> home_directory() {
    const wchar_t* value = ::_wgetenv(L"USERPROFILE");
    if (value == nullptr || *value == L'\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

// The C runtime's exclusive mode ("wbx") is ignored by msvcrt, which would
// overwrite the file: CREATE_NEW is the kernel's own "fail if it exists".
std::FILE* open_new_file(const std::filesystem::path& path) {
    // The three sharing flags let others read, write, rename or delete the file while it is open
    // here, which is closer to how POSIX behaves.
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = errno_of(::GetLastError());
        return nullptr;
    }
    // On success the descriptor takes over the handle, so from here on closing the descriptor
    // closes both. That is why CloseHandle appears only in the branch where this call failed.
    // _O_BINARY keeps line feeds from being turned into CR LF.
    const int descriptor =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (descriptor < 0) {
        ::CloseHandle(handle);
        errno = EIO;
        return nullptr;
    }
    std::FILE* file = ::_fdopen(descriptor, "wb");
    if (file == nullptr) {
        ::_close(descriptor);
        errno = EIO;
    }
    return file;
}

std::filesystem::path create_temporary_directory(std::string_view prefix) {
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937 random(seed());
    constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Starting with the "name taken" code lets the loop run its first attempt.
    DWORD error = ERROR_ALREADY_EXISTS;
    // Only a taken name is worth another try; a different error, such as denied access, ends the
    // loop at once. After 100 taken names the last code is still ERROR_ALREADY_EXISTS, and the
    // exception below carries EEXIST.
    for (int attempt = 0; attempt < 100 && error == ERROR_ALREADY_EXISTS; ++attempt) {
        std::string name(prefix);
        for (int letter = 0; letter < 8; ++letter) {
            // Eight picks from 36 characters allow about 2.8 trillion names, so collisions are
            // rare. Lower case alone is used, as Windows file names normally ignore case.
            name += LETTERS[random() % LETTERS.size()];
        }
        const std::filesystem::path candidate = parent / path_from_utf8(name);
        if (::CreateDirectoryW(candidate.c_str(), nullptr)) {
            return candidate;
        }
        // Read straight after the failed call, before another system call can replace the thread's
        // last error.
        error = ::GetLastError();
    }
    // The exception names the parent folder, since the candidate names exist only inside the loop.
    throw std::filesystem::filesystem_error(
        "cannot create a temporary directory", parent,
        std::error_code(errno_of(error), std::generic_category()));
}

std::filesystem::path system_soundfont_path() {
    return program_directory() / "MuseScore_General.sf3";
}

}  // namespace brevino

#endif  // _WIN32
