// When the grace notes before a principal note sound. They take no time in
// the measure, so they are played short, just before the principal's beat,
// taking their time from the note sounding before them; when there is no
// room before the beat (the very start, or a previous note that began too
// recently) they sound on the beat and the principal is delayed instead.
// Nothing after the principal moves.
#pragma once

#include <optional>
#include <vector>

namespace brevino {

// The longest a grace note sounds, in seconds, however long its written value.
inline constexpr double GRACE_NOTE_SECONDS = 0.08;

struct GraceTiming {
    std::vector<double> starts;     // one start per grace note, in order
    std::vector<double> durations;  // and how long each sounds
    double principal_delay = 0.0;   // seconds the principal note starts later
    // The latest end the previous note may keep, when it has to make room.
    std::optional<double> previous_end{};
};

// `written_seconds`: each grace note's written value in seconds; `beat`: the
// principal's start; `previous_start`: the start of the note sounding before,
// if any. Room before the beat exists when the graces start at or after 0 and
// leave the previous note at least as long as they take together.
GraceTiming grace_timing(const std::vector<double>& written_seconds, double beat,
                         std::optional<double> previous_start);

}  // namespace brevino
