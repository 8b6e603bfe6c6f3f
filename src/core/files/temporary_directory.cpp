/*
 * Creates a folder on construction and deletes its tree on destruction, where the error-code
 * overload keeps a failed removal from throwing.
 */
#include "core/files/temporary_directory.h"

#include <system_error>

#include "core/platform/platform.h"

namespace brevino {

TemporaryDirectory::TemporaryDirectory(std::string_view prefix)
    : path_(create_temporary_directory(prefix)) {}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace brevino
