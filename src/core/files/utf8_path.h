// Paths to and from UTF-8 text. Every text of the program is UTF-8, but a
// std::filesystem::path built from a std::string reads the bytes in the
// ANSI code page on Windows ("Píseň" becomes "PÃ­seÅˆ"), and path::string()
// writes them back in it: these two helpers are the only ways between them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brevino {

// The path a UTF-8 text names.
std::filesystem::path path_from_utf8(std::string_view text);

// The path as UTF-8 text (for messages, settings and scripts).
std::string path_to_utf8(const std::filesystem::path& path);

}  // namespace brevino
