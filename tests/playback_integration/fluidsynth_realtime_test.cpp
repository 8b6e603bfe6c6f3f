// The driver with FluidSynth's real-time ALSA output, as on a desktop
// without PulseAudio, playing into ALSA's "null" device so that no sound
// card is needed: it opens with the program's audio buffer, plays a
// timeline to its natural end, previews a note and stops.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <vector>

#include "playback/midi_preview.h"

namespace brevino {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";

TEST(FluidSynthRealtimeTest, AlsaNullDevicePlaysTimelinesAndPreviews) {
    if (!std::filesystem::exists(SOUNDFONT)) {
        GTEST_SKIP() << "TimGM6mb.sf2 is not installed";
    }
    MidiPreview preview(MidiPreviewOptions{
        .soundfont = SOUNDFONT.string(),
        .audio_drivers = {"alsa"},
        .text_settings = {{"audio.alsa.device", "null"}},
    });
    ASSERT_TRUE(preview.wait_until_ready(30s));
    if (!preview.available()) {
        GTEST_SKIP() << "ALSA's null device is not available: " << preview.error();
    }
    EXPECT_EQ(preview.audio_driver(), "alsa");

    std::promise<void> completed;
    std::vector<int> started;
    ASSERT_TRUE(preview.play_events(
        {PlaybackEvent{.start = 0.0, .duration = 0.05, .notes = {60}, .event_index = 0},
         PlaybackEvent{.start = 0.05, .duration = 0.05, .notes = {64}, .event_index = 1}},
        [&](const PlaybackEvent& event) { started.push_back(event.event_index); },
        [&] { completed.set_value(); }));
    ASSERT_EQ(completed.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_EQ(started, (std::vector<int>{0, 1}));

    EXPECT_TRUE(preview.play(Note(NoteFields{.pitches = {Pitch('c', 4)}}), 0));
    EXPECT_TRUE(preview.is_playing());
    preview.stop();
    EXPECT_FALSE(preview.is_playing());
}

}  // namespace
}  // namespace brevino
