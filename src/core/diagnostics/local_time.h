// Wall-clock time as the diagnostic log writes it.
#pragma once

#include <chrono>
#include <string>

namespace brevino {

// `time` in the local time zone, ISO 8601 to the millisecond with the zone's
// offset from UTC, such as "2025-03-01T14:05:09.123+01:00" (UTC is "+00:00").
// Milliseconds are truncated, not rounded.
std::string local_timestamp(std::chrono::system_clock::time_point time);

}  // namespace brevino
