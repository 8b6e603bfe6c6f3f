// Identifiers of musical events.
#pragma once

#include <string>

namespace brevino {

// A new version-4 UUID written as 32 lower-case hexadecimal digits without
// hyphens: random-looking, never repeated within a thread and, drawn from
// a random start, distinct across threads and sessions. Thread-safe.
std::string new_id();

}  // namespace brevino
