#include "core/diagnostics/local_time.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace brevino {
namespace {

// The local calendar time of `time` and the zone's offset from UTC in seconds.
std::tm local_time(std::time_t time, long& offset_seconds) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
    std::tm copy = local;
    offset_seconds = static_cast<long>(_mkgmtime(&copy) - time);
#else
    localtime_r(&time, &local);
    offset_seconds = local.tm_gmtoff;
#endif
    return local;
}

}  // namespace

std::string local_timestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto whole_seconds = floor<seconds>(time);
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(time - whole_seconds);
    long offset = 0;
    const std::tm local = local_time(system_clock::to_time_t(whole_seconds), offset);

    std::array<char, 32> date{};
    std::strftime(date.data(), date.size(), "%Y-%m-%dT%H:%M:%S", &local);
    // Real zones lie within a day of UTC; the limit only bounds the text.
    const int magnitude = static_cast<int>(std::min(std::labs(offset), 86399L));
    std::array<char, 16> rest{};
    std::snprintf(rest.data(), rest.size(), ".%03d%c%02d:%02d",
                  static_cast<int>(milliseconds.count()), offset < 0 ? '-' : '+', magnitude / 3600,
                  magnitude % 3600 / 60);
    std::string text(date.data());
    text.append(rest.data());
    return text;
}

}  // namespace brevino
