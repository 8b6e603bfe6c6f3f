// The timeline of a score: every note of the chosen staves, voices and
// measures as timed `PlaybackEvent`s in performance order, with ties merged,
// staccato and dynamics applied, mute and solo honoured, ornaments realised
// and, on request, metronome clicks and a count-in merged in.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "core/model/fraction.h"
#include "core/model/score.h"
#include "playback/playback_event.h"

namespace brevino {

// What part of the score to play and what to add to it. The metronome fields
// are what the user's metronome settings translate to.
struct ScoreEventsOptions {
    std::optional<std::set<int>> staff_indices{};  // absent: every staff
    std::optional<std::set<int>> voice_indices{};  // absent: every voice
    std::optional<int> measure_index{};            // play this measure alone
    std::optional<int> start_measure_index{};      // start the timeline here...
    Fraction start_position{};                     // ...this far into the measure
    bool metronome = false;
    bool accent_first_beat = true;
    int count_in_measures = 0;  // clamped to 0..16
};

// The events sorted by start (equal starts keep staff, voice and time order).
// With `start_measure_index`, time 0 is that measure's first performance plus
// `start_position`; a measure never played gives an empty timeline. Throws
// std::invalid_argument "A single measure and a playback start cannot be
// combined" or "Playback start position cannot be negative".
std::vector<PlaybackEvent> score_events(const Score& score, const ScoreEventsOptions& options = {});

// The timeline resumed at `elapsed` seconds: events ending at or before it
// are dropped, the rest moved earlier by `elapsed`; a note sounding across
// it starts at 0 with its remaining length. A negative `elapsed` counts as 0.
std::vector<PlaybackEvent> remaining_events(const std::vector<PlaybackEvent>& events,
                                            double elapsed);

}  // namespace brevino
