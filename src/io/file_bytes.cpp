#include "io/file_bytes.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace brevino {

std::string read_file_bytes(const std::filesystem::path& path, std::size_t spare) {
    const auto failure = [&](const char* what, int error) {
        return std::filesystem::filesystem_error(what, path,
                                                 std::error_code(error, std::generic_category()));
    };
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw failure("cannot read", EISDIR);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw failure("cannot open for reading", errno);
    }
    std::string bytes;
    // Read in large blocks: the size on disk is only a hint (the file may
    // change while it is read).
    const std::uintmax_t hint = std::filesystem::file_size(path, error);
    if (!error) {
        bytes.reserve(static_cast<std::size_t>(hint) + 1 + spare);
    }
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        throw failure("cannot read", errno);
    }
    return bytes;
}

}  // namespace brevino
