/*
 * Formats a script failure as a single line, keeping only the file name of the script's path.
 */
#include "scripting/script_error.h"

#include "core/files/utf8_path.h"

namespace brevino {

std::string script_failure_message(const std::filesystem::path& script,
                                   const std::exception& error) {
    return path_to_utf8(script.filename()) + ": " + error_kind(error) + ": " + error.what();
}

}  // namespace brevino
