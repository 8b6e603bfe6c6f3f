// The user's sound and metronome settings as the options of the playback
// layer: what the window passes when it creates the driver or asks for a
// timeline.
#pragma once

#include "core/settings/settings_records.h"
#include "playback/midi_preview.h"
#include "playback/score_events.h"

namespace brevino {

// The driver options for the settings: their SoundFont ("" for the default)
// and the platform's audio drivers and gain.
MidiPreviewOptions preview_options(const SoundSettings& sound);

// Timeline options with the metronome fields set from the settings:
// `metronome` = during_playback, `accent_first_beat` as set, and
// `count_in_measures` = count_in_measures when count_in is on, else 0. The
// other fields are those of `options`.
ScoreEventsOptions with_metronome(const MetronomeSettings& metronome,
                                  ScoreEventsOptions options = {});

}  // namespace brevino
