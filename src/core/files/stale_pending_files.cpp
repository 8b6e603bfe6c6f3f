#include "core/files/stale_pending_files.h"

#include <chrono>
#include <string>
#include <system_error>

#include "core/files/pending_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace brevino {
namespace {

namespace fs = std::filesystem;

// A writer creates its file and locks it a moment later, and drops the lock
// a moment before the rename that ends the save: a file touched this
// recently may still be live even when nobody holds its lock.
constexpr auto QUIET_FOR = std::chrono::seconds(5);

bool recently_written(const fs::path& path) {
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(path, error);
    return error || fs::file_time_type::clock::now() - written < QUIET_FOR;
}

// Whether a writer still holds the file open. On Windows an open that
// shares nothing fails while any other handle is open, whatever that
// handle lets others do (the writer's allows removal, for its own rename).
bool held_by_a_writer(const fs::path& path) {
#ifdef _WIN32
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return ::GetLastError() == ERROR_SHARING_VIOLATION;
    }
    ::CloseHandle(handle);
    return false;
#else
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return true;
    }
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);
    return held;
#endif
}

// The file name as UTF-8 bytes, whatever the system's own encoding of names.
std::string utf8_file_name(const fs::path& path) {
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

void remove_if_stale(const fs::directory_entry& entry) {
    std::error_code error;
    if (!entry.is_regular_file(error) || error || recently_written(entry.path()) ||
        held_by_a_writer(entry.path())) {
        return;
    }
    fs::remove(entry.path(), error);
}

template <class Keep>
void remove_stale_in(const fs::path& directory, Keep matches) {
    std::error_code error;
    const fs::path folder = directory.empty() ? fs::path(".") : directory;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (matches(utf8_file_name(entry->path()))) {
            remove_if_stale(*entry);
        }
    }
}

}  // namespace

void mark_as_being_written(std::FILE* file) {
#ifdef _WIN32
    (void)file;
#else
    // A lock that cannot be taken only makes the file look stale once it
    // has been quiet for a while; the save itself goes on.
    ::flock(::fileno(file), LOCK_EX | LOCK_NB);
#endif
}

bool is_pending_file_name(std::string_view name, std::string_view destination_name) {
    constexpr std::string_view SUFFIX = ".part";
    if (!name.starts_with('.') || !name.ends_with(SUFFIX)) {
        return false;
    }
    const std::string_view stem = name.substr(1, name.size() - 1 - SUFFIX.size());
    const std::size_t dot = stem.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return false;
    }
    const std::string_view number = stem.substr(dot + 1);
    if (number.empty() || number.size() > 6 ||
        number.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    return destination_name.empty() || stem.substr(0, dot) == destination_name;
}

void remove_stale_pending_files(const fs::path& destination) {
    const std::string name = utf8_file_name(destination);
    if (name.empty()) {
        return;
    }
    remove_stale_in(destination.parent_path(),
                    [&](const std::string& candidate) { return is_pending_file_name(candidate, name); });
}

void remove_stale_pending_files_in(const fs::path& directory) {
    remove_stale_in(directory,
                    [](const std::string& candidate) { return is_pending_file_name(candidate); });
}

}  // namespace brevino
