// The metronome options every audio and MIDI output takes: the same three
// choices the window passes to playback, so that an exported file sounds as
// the score plays.
#pragma once

#include "core/settings/settings_records.h"
#include "playback/score_events.h"

namespace brevino {

struct MetronomeOptions {
    bool metronome = false;         // a click on every beat
    bool accent_first_beat = true;  // beat 0 of a measure on the higher wood block
    int count_in_measures = 0;      // 0: no count-in; clamped to 0..16 by the timeline
};

// The options the user's metronome settings give (as for playback):
// `metronome` = during_playback, `count_in_measures` = 0 unless count_in is on.
MetronomeOptions metronome_options(const MetronomeSettings& settings);

// Timeline options that play every staff and voice from the start with the
// metronome choices of `options`.
ScoreEventsOptions timeline_options(const MetronomeOptions& options);

}  // namespace brevino
