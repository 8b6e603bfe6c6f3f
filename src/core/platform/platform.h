// The few things the operating system does differently, behind one small
// interface: platform_posix.cpp implements it for Linux, platform_windows.cpp
// for Windows. Texts are UTF-8 on both sides.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevino {

// The program's arguments after its own name, as UTF-8 (on Windows taken
// from the wide command line, since `argv` holds them in the ANSI code page,
// where Czech letters are lost).
std::vector<std::string> program_arguments(int argc, char** argv);

// The folder of the running program file; empty when it cannot be told.
std::filesystem::path program_directory();

// The value of an environment variable as UTF-8; nothing when it is unset
// or empty.
std::optional<std::string> environment_variable(std::string_view name);

// The user's home folder (HOME; USERPROFILE on Windows); nothing when unset.
std::optional<std::filesystem::path> home_directory();

// Creates `path` as a new file open for writing bytes, never opening an
// existing entry of that name (a dangling symbolic link included). Returns
// nullptr with errno set (EEXIST when the name is taken) on failure.
std::FILE* open_new_file(const std::filesystem::path& path);

// Creates a new, empty folder under the system's temporary folder, its name
// `prefix` followed by random characters. Throws a file-system error.
std::filesystem::path create_temporary_directory(std::string_view prefix);

// Where a SoundFont installed with the system's packages lies (on Windows,
// the one installed beside the program). The file need not exist.
std::filesystem::path system_soundfont_path();

}  // namespace brevino
