/*
 * Checks the directory, then writes the bytes through a `PendingFile`, whose `commit_as_new`
 * settles the final name and returns it.
 */
#include "output/new_file.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "core/files/pending_file.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const char* what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Names are UTF-8 whatever the system's narrow encoding is.
fs::path utf8_path(const std::string& name) {
    return fs::path(std::u8string(name.begin(), name.end()));
}

}  // namespace

fs::path write_new_file(const fs::path& directory, std::string_view stem,
                        std::string_view extension, std::string_view bytes) {
    std::error_code error;
    // The overload with an error code does not throw, so a missing directory also reaches `fail`:
    // ENOENT when nothing is found there, ENOTDIR when something else is.
    const fs::file_status status = fs::status(directory, error);
    if (!fs::is_directory(status)) {
        fail("not an existing directory", directory, fs::exists(status) ? ENOTDIR : ENOENT);
    }
    PendingFile file(directory / utf8_path(std::string(stem) + std::string(extension)));
    file.write(bytes);
    return file.commit_as_new();
}

}  // namespace brevino
