/*
 * Caps each grace note's length, then lays the notes end to end, either finishing on the beat or
 * starting there.
 */
#include "playback/grace_timing.h"

#include <algorithm>

namespace brevino {

GraceTiming grace_timing(const std::vector<double>& written_seconds, double beat,
                         std::optional<double> previous_start) {
    GraceTiming timing;
    double total = 0.0;
    for (const double written : written_seconds) {
        timing.durations.push_back(std::min(written, GRACE_NOTE_SECONDS));
        total += timing.durations.back();
    }
    const double before = beat - total;
    // Two graces of 0.08 s before beat 1.0 would start at 0.84: a previous note from 0.5 keeps
    // 0.34 s, enough for 0.16, but one from 0.75 keeps only 0.09.
    const bool room = before >= 0.0 && (!previous_start || before - *previous_start >= total);
    double at = room ? before : beat;
    for (const double duration : timing.durations) {
        timing.starts.push_back(at);
        at += duration;
    }
    if (room) {
        timing.previous_end = before;
    } else {
        timing.principal_delay = total;
    }
    return timing;
}

}  // namespace brevino
