// Reading a whole file into memory in one go, for the score readers.
#pragma once

#include <filesystem>
#include <string>

namespace brevino {

// The file's bytes. Throws std::filesystem::filesystem_error with the
// system's text when it cannot be opened or read (a directory included).
std::string read_file_bytes(const std::filesystem::path& path);

}  // namespace brevino
