/*
 * Converts the user's metronome settings into export options, and those into timeline options, by
 * way of the same with_metronome rules that playback settings use.
 */
#include "output/metronome_options.h"

#include "playback/settings_options.h"

namespace brevino {

MetronomeOptions metronome_options(const MetronomeSettings& settings) {
    const ScoreEventsOptions options = with_metronome(settings);
    return {.metronome = options.metronome,
            .accent_first_beat = options.accent_first_beat,
            .count_in_measures = options.count_in_measures};
}

// Fields not named here keep the defaults of ScoreEventsOptions.
ScoreEventsOptions timeline_options(const MetronomeOptions& options) {
    return ScoreEventsOptions{.metronome = options.metronome,
                              .accent_first_beat = options.accent_first_beat,
                              .count_in_measures = options.count_in_measures};
}

}  // namespace brevino
