// Identifiers of musical events.
#pragma once

#include <string>

namespace brevino {

// A new random version-4 UUID written as 32 lower-case hexadecimal digits
// without hyphens. Thread-safe.
std::string new_id();

}  // namespace brevino
