// Writing a file under a name not yet taken, without ever replacing an
// existing file, even one that appears while the name is being chosen.
#pragma once

#include <filesystem>
#include <string_view>

namespace brevino {

// Writes `bytes` to a new file "{stem}{extension}" in `directory`, or, when
// that name is taken (by a file, directory or link of any kind),
// "{stem} (2){extension}", "{stem} (3){extension}"... The name is claimed by
// exclusive creation, so a file made by another program in the meantime is
// left alone. `stem` must be a single safe file-name component (see
// `safe_file_name`); `extension` includes its dot. Returns the path written.
//
// The file is written under a temporary name first (PendingFile), so a
// failure never leaves a partly written file under the new name. Throws
// std::filesystem::filesystem_error when `directory` is not an existing
// directory or the file cannot be created or written.
std::filesystem::path write_new_file(const std::filesystem::path& directory, std::string_view stem,
                                     std::string_view extension, std::string_view bytes);

}  // namespace brevino
