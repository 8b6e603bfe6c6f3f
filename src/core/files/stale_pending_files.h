// How a PendingFile tells the temporary files of live saves from those that
// an interrupted save (a crash, a kill, a power cut) left behind: a live
// one is locked by its writer, and the lock goes with the process.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace brevino {

// Locks the freshly created temporary `file` for as long as it stays open.
void mark_as_being_written(std::FILE* file);

// Whether `name` is one of the temporary names a PendingFile gives files
// for `destination_name` (".{destination_name}.{number}.part"); with an
// empty `destination_name`, for any destination.
bool is_pending_file_name(std::string_view name, std::string_view destination_name = {});

}  // namespace brevino
