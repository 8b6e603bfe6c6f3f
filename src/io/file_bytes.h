// Reading a whole file into memory in one go, for the score readers.
#pragma once

#include <filesystem>
#include <string>

namespace brevino {

// The file's bytes, with room for `spare` more bytes after them (a parser's
// padding) where the size is known beforehand. Throws std::filesystem::filesystem_error with the
// system's text when it cannot be opened or read (a directory included).
std::string read_file_bytes(const std::filesystem::path& path, std::size_t spare = 0);

}  // namespace brevino
