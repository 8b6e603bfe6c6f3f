#include "output/new_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

namespace brevino {
namespace {

namespace fs = std::filesystem;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

[[noreturn]] void fail(const char* what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// The "x" mode opens with O_CREAT | O_EXCL: it fails with EEXIST for any
// existing entry, dangling symbolic links included.
File create_exclusively(const fs::path& path) {
#ifdef _WIN32
    return File(_wfopen(path.c_str(), L"wbx"));
#else
    return File(std::fopen(path.c_str(), "wbx"));
#endif
}

// Names are UTF-8 whatever the system's narrow encoding is.
fs::path utf8_path(const std::string& name) {
    return fs::path(std::u8string(name.begin(), name.end()));
}

}  // namespace

fs::path write_new_file(const fs::path& directory, std::string_view stem,
                        std::string_view extension, std::string_view bytes) {
    std::error_code error;
    const fs::file_status status = fs::status(directory, error);
    if (!fs::is_directory(status)) {
        fail("not an existing directory", directory, fs::exists(status) ? ENOTDIR : ENOENT);
    }
    for (int number = 1;; ++number) {
        std::string name(stem);
        if (number > 1) {
            name += " (" + std::to_string(number) + ")";
        }
        name += extension;
        const fs::path path = directory / utf8_path(name);
        errno = 0;
        File file = create_exclusively(path);
        if (!file) {
            if (errno == EEXIST) {
                continue;
            }
            fail("cannot create file", path, errno);
        }
        errno = 0;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        const int write_error = errno;
        const bool closed = std::fclose(file.release()) == 0;
        if (!written || !closed) {
            const int cause = !written ? write_error : errno;
            fs::remove(path, error);
            fail("cannot write file", path, cause != 0 ? cause : EIO);
        }
        return path;
    }
}

}  // namespace brevino
