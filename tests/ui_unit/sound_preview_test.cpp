/*
 * Checks when a SoundPreview lets a note reach the synthesizer, and how it tells the user about
 * one that could not be opened. The fixture's `driver` builds a MidiPreview over an opener, either
 * one that writes to a shared recording or one that throws, and hands it over once opening has
 * succeeded or failed. Sounding is then judged by searching the recording for an "on" message.
 */
#include "ui/controllers/sound_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "../playback/recording_synth.h"

namespace brevino {
namespace {

using testing::SynthMessage;
using testing::SynthRecording;

struct SoundPreviewTest : ::testing::Test {
    AppSettings settings;
    WindowContext context{settings, "settings.json"};
    std::shared_ptr<SynthRecording> recording = std::make_shared<SynthRecording>();

    // Polls once a millisecond, so 5000 tries allow at least five seconds. The check after the
    // loop is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    std::unique_ptr<MidiPreview> driver(SynthOpener opener) {
        auto preview = std::make_unique<MidiPreview>(std::move(opener), "recorder.sf2");
        // The driver opens in the background; a broken one fails the test
        // after a while instead of hanging it.
        for (int tries = 0; tries < 5000 && !preview->available() && !preview->failure(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(preview->available() || preview->failure());
        return preview;
    }
    // Static, so that it can be called directly and also passed to `wait_for` as the condition.
    static bool struck(const std::vector<SynthMessage>& messages) {
        return std::any_of(messages.begin(), messages.end(),
                           [](const SynthMessage& m) { return m.kind == "on"; });
    }
};

// The silent cases come first because the recording accumulates: once a note has been struck,
// `struck` would stay true for them too.
TEST_F(SoundPreviewTest, ANoteSoundsUnlessMusicPlaysOrItsStaffIsMuted) {
    SoundPreview sound(context, driver(testing::recording_opener(recording)));
    const Note note = context.editor->insert_pitch("c", 0);
    sound.preview(note, true);
    EXPECT_FALSE(struck(recording->messages()));
    context.editor->change_score([](Score& score) { score.staves.front().muted = true; });
    sound.preview(note, false);
    EXPECT_FALSE(struck(recording->messages()));
    context.editor->change_score([](Score& score) { score.staves.front().muted = false; });
    sound.preview(note, false);
    // The note may arrive from another thread, so this waits for it instead of looking once.
    EXPECT_TRUE(recording->wait_for(struck));
    EXPECT_EQ(sound.with_notice("C4."), "C4.");
}

TEST_F(SoundPreviewTest, AFailedSynthesizerIsToldOnceWithTheNextAnnouncement) {
    context.t = Translator("en");
    SoundPreview sound(context, driver([]() -> std::unique_ptr<SynthBackend> {
                           throw SynthesizerError("no output", SynthFailure::no_audio_output);
                       }));
    const Note note = context.editor->insert_pitch("d", 0);
    sound.preview(note, false);
    const std::string told = sound.with_notice("D4");
    EXPECT_NE(told, "D4");
    // `rfind` with position 0 can match only at the start, so this tests a prefix: "D4" gained a
    // full stop before the notice.
    EXPECT_EQ(told.rfind("D4. ", 0), 0U) << told;
    EXPECT_NE(told.find("no output"), std::string::npos) << told;
    sound.preview(note, false);
    // The second failed preview adds nothing, since the notice has been given already.
    EXPECT_EQ(sound.with_notice("D4."), "D4.");

    // The reason outlives the notice and is worded in the language set at the time of the call.
    context.t = Translator("cs");
    EXPECT_EQ(sound.failure_reason(), "nepodařilo se otevřít žádný zvukový výstup");
}

}  // namespace
}  // namespace brevino
