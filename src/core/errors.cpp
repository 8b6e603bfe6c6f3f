#include "core/errors.h"

#include <filesystem>
#include <system_error>

namespace brevino {

std::string error_kind(const std::exception& error) {
    if (const auto* value = dynamic_cast<const ValueError*>(&error)) {
        return value->kind();
    }
    if (const auto* type = dynamic_cast<const TypeError*>(&error)) {
        return type->kind();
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
