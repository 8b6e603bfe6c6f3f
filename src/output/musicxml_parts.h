// MusicXML part files: one file per player's part (a staff, or the staves of
// one instrument such as a piano), for players and for programs that print
// parts, written beside one another in a chosen directory.
#pragma once

#include <filesystem>
#include <vector>

#include "core/model/score.h"

namespace brevino {

// Writes each staff's part (`staff_part_score`) as a MusicXML file in
// `directory` and returns the written paths in staff order; neighbouring
// staves sharing a part group (a piano's hands) are one file with all of
// them, named after the first. A file is named
// "{title} - {part name}.musicxml" with both texts made safe by
// `safe_file_name` (so that any name lands inside the directory), the title
// or part name left out when empty and "part {staff number}" when both are.
// An existing file is never replaced: a taken name gets " (2)", " (3)"...
// before the extension (`write_new_file`).
//
// Throws std::filesystem::filesystem_error when `directory` does not exist
// or a file cannot be written; the files written before stay.
std::vector<std::filesystem::path> export_musicxml_parts(const Score& score,
                                                         const std::filesystem::path& directory);

}  // namespace brevino
