// Where Brevino keeps its per-user files (settings, backups, scripts, the
// print preview and the diagnostic log).
#pragma once

#include <filesystem>

namespace brevino {

// "Brevino" inside the directory that APPDATA names when that variable is
// set and not empty; otherwise ".brevino" in the user's home directory (HOME,
// or the account's home on POSIX; USERPROFILE on Windows), or in the working
// directory when no home can be found. Does not create the directory.
std::filesystem::path user_data_directory();

}  // namespace brevino
