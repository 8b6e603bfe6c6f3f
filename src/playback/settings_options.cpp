/*
 * Copies stored settings into the option structs of the playback layer; a count-in that is
 * switched off becomes 0 measures, so one number carries switch and length.
 */
#include "playback/settings_options.h"

#include <utility>

namespace brevino {

MidiPreviewOptions preview_options(const SoundSettings& sound) {
    return MidiPreviewOptions{.soundfont = sound.soundfont};
}

ScoreEventsOptions with_metronome(const MetronomeSettings& metronome, ScoreEventsOptions options) {
    options.metronome = metronome.during_playback;
    options.accent_first_beat = metronome.accent_first_beat;
    options.count_in_measures = metronome.count_in ? metronome.count_in_measures : 0;
    return options;
}

}  // namespace brevino
