/*
 * Checks how stored sound and metronome settings become the options that the preview driver and
 * score_events take, including the values that apply when nothing is set.
 */
#include "playback/settings_options.h"

#include <gtest/gtest.h>

namespace brevino {
namespace {

TEST(SettingsOptionsTest, SoundFontSettingReachesTheDriver) {
    SoundSettings sound;
    sound.soundfont = "~/fonts/piano.sf2";
    const MidiPreviewOptions options = preview_options(sound);
    // The path arrives as written, with the tilde not yet expanded.
    EXPECT_EQ(options.soundfont, "~/fonts/piano.sf2");
    EXPECT_EQ(options.audio_drivers, default_audio_drivers());
    EXPECT_DOUBLE_EQ(options.gain, 0.7);
}

// The number of count-in measures takes effect when count_in is on: 3 stays 3, but becomes 0 with
// it off. Options already present, here measure_index, must pass through unchanged.
TEST(SettingsOptionsTest, MetronomeSettingsBecomeTimelineOptions) {
    struct Case {
        MetronomeSettingsFields fields;
        bool metronome;
        bool accent;
        int count_in;
    };
    for (const Case& test :
         std::vector<Case>{{{}, false, true, 0},
                           {{.during_playback = true, .accent_first_beat = false}, true, false, 0},
                           {{.count_in = true, .count_in_measures = 3}, false, true, 3},
                           {{.count_in = false, .count_in_measures = 3}, false, true, 0}}) {
        const ScoreEventsOptions options =
            with_metronome(MetronomeSettings(test.fields), {.measure_index = 2});
        EXPECT_EQ(options.metronome, test.metronome);
        EXPECT_EQ(options.accent_first_beat, test.accent);
        EXPECT_EQ(options.count_in_measures, test.count_in);
        EXPECT_EQ(options.measure_index, 2);
    }
}

}  // namespace
}  // namespace brevino
