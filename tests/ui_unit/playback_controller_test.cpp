/*
 * Drives a playback controller against a synthesizer whose loading the tests hold back, so the
 * time before the sounds are ready can be examined at leisure. The fixture builds a four-note
 * score and a sound preview whose opener blocks on a future until a test releases it. Calls go
 * into the controller, and results come back as spoken text in the feedback recorder and as short
 * strings in window_calls. No timer runs here: a test calls poll_ready() itself where the window's
 * poll would.
 */
#include "ui/controllers/playback_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../playback/recording_synth.h"
#include "recording_feedback.h"

namespace brevino {
namespace {

// Keeps what the driver's worker posts; the test runs none of it.
struct KeptPoster : WorkPoster {
    // The driver posts from its own thread, so the count is changed only under this lock.
    std::mutex mutex;
    int posted = 0;
    void post(std::function<void()>) override {
        const std::lock_guard lock(mutex);
        ++posted;
    }
    void detach() override {}
};

// Member order matters: the opener given to sound waits on load, and playback uses sound, context
// and feedback, so these are declared first and destroyed last.
struct PlaybackControllerTest : ::testing::Test {
    AppSettings settings;
    WindowContext context{settings, "settings.json"};
    RecordingFeedback feedback;
    std::shared_ptr<testing::SynthRecording> recording =
        std::make_shared<testing::SynthRecording>();
    // The synthesizer opens once the test lets it.
    std::promise<void> loaded;
    // A promise accepts a value once and throws on a second set_value(), so this tells the
    // destructor whether the test has already opened the gate.
    bool released = false;
    std::shared_future<void> load = loaded.get_future().share();
    SoundPreview sound{context, std::make_unique<MidiPreview>(
                                    [this] {
                                        // Holds the opener until loaded is set. It has to run off
                                        // the test's thread, since play_measure() returns while
                                        // the gate is still closed.
                                        load.wait();
                                        return std::make_unique<testing::RecordingSynth>(recording);
                                    },
                                    "recorder.sf2")};
    std::vector<std::string> window_calls;
    // What the faked question returns; std::nullopt stands for a question left without an answer.
    std::optional<std::string> answer;
    // The window callbacks are given by position: poster, start poll, stop poll, ask, move the
    // caret, describe the cursor. The recorded strings keep their order visible. The description
    // ends in a full stop, which the pause message is expected to drop.
    PlaybackController playback{
        context, feedback, sound,
        PlaybackWindow{
            std::make_shared<KeptPoster>(),
            [this](int milliseconds) {
                window_calls.push_back("poll " + std::to_string(milliseconds));
            },
            [this] { window_calls.emplace_back("stop poll"); },
            [this](const std::string&, const std::string&, const std::string& value) {
                window_calls.push_back("ask " + value);
                return answer;
            },
            [this] { window_calls.emplace_back("caret"); }, [] { return "here."; }}};

    PlaybackControllerTest() {
        context.t = Translator("en");
        context.document_loaded = true;
        for (const char* step : {"c", "d", "e", "f"}) {
            context.editor->insert_pitch(step, 0);
        }
        // Inserting leaves the cursor behind the notes; from the end there would be nothing to
        // play.
        context.editor->move_score_start();
    }
    // The driver waits for its opener when it goes.
    ~PlaybackControllerTest() override {
        if (!released) {
            loaded.set_value();
        }
    }
    // Returns void because ASSERT_TRUE can only leave a void function. A failure here ends this
    // helper, not the calling test.
    void let_the_synthesizer_load() {
        released = true;
        loaded.set_value();
        // Opening finishes on another thread, so this waits in 1 ms steps, 5000 at most, instead
        // of hanging forever if the driver never becomes available.
        for (int tries = 0; tries < 5000 && !sound.driver().available(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(sound.driver().available());
    }
};

TEST_F(PlaybackControllerTest, AStartWaitsForTheSynthesizerAndEscapeCancelsIt) {
    playback.play_measure();
    EXPECT_EQ(feedback.last(),
              "Playback is not ready yet; it starts as soon as the sounds are loaded.");
    EXPECT_TRUE(playback.busy());
    EXPECT_FALSE(playback.active());
    // The earlier poll is stopped before a new one starts, so a repeated request cannot leave two
    // running.
    EXPECT_EQ(window_calls, (std::vector<std::string>{"stop poll", "poll 100"}));

    playback.pause();
    EXPECT_EQ(feedback.last(), "Waiting playback cancelled.");
    EXPECT_FALSE(playback.busy());

    playback.play_measure();
    playback.poll_ready();  // still loading
    EXPECT_TRUE(playback.busy());
    let_the_synthesizer_load();
    playback.poll_ready();
    EXPECT_TRUE(playback.active());
    EXPECT_EQ(feedback.last(), context.t("playing_measure", {{"number", 1}}));
    // Playback is active here, so this shows that reset() ends a running playback and not just a
    // waiting one.
    playback.reset();
    EXPECT_FALSE(playback.busy());
}

TEST_F(PlaybackControllerTest, APauseIsResumedOnlyFromWhereItLeftTheCursor) {
    let_the_synthesizer_load();
    playback.play_all(false);
    EXPECT_EQ(feedback.last(), context.t("playing_all"));
    playback.pause();
    EXPECT_EQ(feedback.last(), context.t("playback_paused", {{"context", "here"}}));
    EXPECT_EQ(window_calls.back(), "caret");
    EXPECT_EQ(feedback.focus_returns, 1);
    // The first pause already stopped the playback, so a second one only reports that nothing is
    // running.
    playback.pause();
    EXPECT_EQ(feedback.last(), context.t("playback_not_running"));

    playback.play_all(false);
    EXPECT_EQ(feedback.last(), context.t("playback_resumed"));
    playback.pause();
    // Moving the cursor away from the paused place drops the resume: the next start plays from the
    // cursor, and after the last note that is nothing.
    context.editor->move_score_end();
    playback.play_all(false);
    EXPECT_EQ(feedback.last(), context.t("nothing_to_play"));
}

TEST_F(PlaybackControllerTest, AHeldPlaybackKeyPlaysNothingMore) {
    let_the_synthesizer_load();
    CommandRegistry registry;
    playback.register_commands(registry);
    registry.find("play_measure")->run({.shortcut = "Ctrl+M"});
    const std::size_t said = feedback.announcements.size();
    // A key held down arrives as repeated; the count of announcements must stay as the first press
    // left it.
    registry.find("play_measure")->run({.shortcut = "Ctrl+M", .repeated = true});
    EXPECT_EQ(feedback.announcements.size(), said);
    registry.find(MenuCommand::PAUSE_PLAYBACK)->run({});
    EXPECT_FALSE(playback.active());
}

TEST_F(PlaybackControllerTest, ATempoOutsideTwentyToFourHundredIsRefused) {
    struct Case {
        std::optional<std::string> answer;
        int tempo;
        std::string said;  // empty: nothing
    };
    const int before = context.editor->score().tempo_bpm;
    // 401 is one above the upper limit. "9O" ends in the letter O, so a parser that stopped after
    // the leading digit would see 9 and not notice the typing error. The spaces around 90 are
    // ignored.
    for (const Case& c : {Case{std::nullopt, before, ""},
                          Case{"401", before, "Tempo must be between 20 and 400 BPM."},
                          Case{"9O", before, "Tempo must be between 20 and 400 BPM."},
                          Case{" 90 ", 90, "Tempo 90 BPM."}}) {
        answer = c.answer;
        // Without this, the refusal from the previous row could satisfy the next one.
        feedback.announcements.clear();
        playback.insert_tempo();
        EXPECT_EQ(context.editor->score().tempo_bpm, c.tempo);
        EXPECT_EQ(feedback.last(), c.said);
    }
    EXPECT_TRUE(context.modified);
    // The question is offered with the tempo in force, and the first one was asked before any row
    // changed it.
    EXPECT_EQ(window_calls.front(), "ask " + std::to_string(before));
}

}  // namespace
}  // namespace brevino
