/*
 * Names an exception's kind for messages, asking a NamedError first so that its own name wins over
 * the standard base classes it also has.
 */
#include "core/errors.h"

#include <filesystem>
#include <system_error>

namespace brevino {

std::string error_kind(const std::exception& error) {
    if (const auto* named = dynamic_cast<const NamedError*>(&error)) {
        return named->kind();
    }
    if (dynamic_cast<const std::invalid_argument*>(&error) != nullptr) {
        return "ValueError";
    }
    if (dynamic_cast<const std::system_error*>(&error) != nullptr) {
        return "OSError";
    }
    return "RuntimeError";
}

}  // namespace brevino
