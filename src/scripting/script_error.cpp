/*
 * Joins the script's file name, the error's kind and its text into one line.
 */
#include "scripting/script_error.h"

namespace brevino {

std::string script_failure_message(const std::filesystem::path& script,
                                   const std::exception& error) {
    return script.filename().string() + ": " + error_kind(error) + ": " + error.what();
}

}  // namespace brevino
