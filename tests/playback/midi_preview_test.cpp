/*
 * Drives a MidiPreview over a synthesizer that records its messages instead of sounding, so that
 * tests can compare their exact order. Playback runs on a worker thread: a test starts it, waits
 * for a callback or for the worker's end, and then looks at the recording, which both threads
 * share. The loading tests hold back or fail the opening of the synthesizer, which runs in the
 * background as well; being ready there means that loading has ended, not that it succeeded. The
 * last test resolves SoundFont settings to paths.
 */
#include "playback/midi_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/files/utf8_path.h"
#include "core/platform/platform.h"
#include "recording_synth.h"
#include "score_builder.h"

namespace brevino {
namespace {

using testing::SynthMessage;
using testing::SynthRecording;
using namespace std::chrono_literals;

// Counts a playback's callbacks and notices when its worker has gone: the
// worker owns the callbacks, so their shared token expires when it ends.
class Tracker {
  public:
    // The callback holds the only lasting reference to the token, and the tracker keeps a weak
    // one. Copies of the callback share the token, so it expires when the last copy is destroyed.
    // The callback also points to this tracker, which therefore has to outlive the worker.
    MidiPreview::EventCallback on_event() {
        auto token = std::make_shared<int>(0);
        tokens_.push_back(token);
        return [this, token](const PlaybackEvent&) { bump(events_); };
    }
    MidiPreview::CompleteCallback on_complete() {
        auto token = std::make_shared<int>(0);
        tokens_.push_back(token);
        return [this, token] { bump(completions_); };
    }

    int events() const { return read(events_); }
    int completions() const { return read(completions_); }

    // Waits for at least `count` events and returns false when they do not come in time.
    bool wait_events(int count) {
        return wait([&] { return events_ >= count; });
    }
    bool wait_completions(int count) {
        return wait([&] { return completions_ >= count; });
    }
    // True once every worker that got callbacks from here has ended. The
    // waits are bounded generously: on a loaded machine (or under Wine) a
    // worker may take seconds to be scheduled.
    bool wait_workers_gone() {
        // 3000 rounds of 10 ms give up after 30 s. This polls because an expiring token wakes
        // nobody. A tracker that has handed out no callbacks returns true at once.
        for (int i = 0; i < 3000; ++i) {
            if (std::all_of(tokens_.begin(), tokens_.end(),
                            [](const std::weak_ptr<int>& token) { return token.expired(); })) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

  private:
    // The lock is released before the notification, so a woken thread does not run straight into
    // it.
    void bump(int& counter) {
        {
            const std::lock_guard lock(mutex_);
            ++counter;
        }
        changed_.notify_all();
    }
    // Takes the counter by reference so that it is read under the lock; by value it would be
    // copied before the lock is taken.
    int read(const int& counter) const {
        const std::lock_guard lock(mutex_);
        return counter;
    }
    template <typename Predicate>
    bool wait(Predicate ready) {
        // The condition is checked under the lock, and before the first wait, so a count reached
        // earlier is not missed. False means that 30 s went by.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 30s, ready);
    }

    mutable std::mutex mutex_{};
    std::condition_variable changed_{};
    int events_ = 0;
    int completions_ = 0;
    std::vector<std::weak_ptr<int>> tokens_{};
};

// The fixed program, velocity, volume and pan come back in the expected messages: program 5,
// note-ons at 90, controller 7 at 100 and controller 10 at 30.
PlaybackEvent tone(double start, double duration, int key, int channel = 0) {
    return PlaybackEvent{.start = start,
                         .duration = duration,
                         .notes = {key},
                         .program = 5,
                         .channel = channel,
                         .velocity = 90,
                         .volume = 100,
                         .pan = 30};
}

std::vector<SynthMessage> note_messages(const std::vector<SynthMessage>& messages) {
    std::vector<SynthMessage> result;
    std::copy_if(
        messages.begin(), messages.end(), std::back_inserter(result),
        [](const SynthMessage& message) { return message.kind == "on" || message.kind == "off"; });
    return result;
}

long count_kind(const std::vector<SynthMessage>& messages, const std::string& kind) {
    return std::count_if(messages.begin(), messages.end(),
                         [&](const SynthMessage& message) { return message.kind == kind; });
}

class MidiPreviewTest : public ::testing::Test {
  protected:
    // Loading runs in the background, and playback is refused until it is done. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(preview.wait_until_ready(5s)); }

    // The tracker outlives the driver, whose close() ends the workers.
    std::shared_ptr<SynthRecording> recording = std::make_shared<SynthRecording>();
    // Members are destroyed in reverse order, so this has to stay declared before the preview:
    // running workers still call into it.
    Tracker tracker;
    MidiPreview preview{testing::recording_opener(recording), "test.sf2"};
};

TEST_F(MidiPreviewTest, PlaysATimelineAndCompletesOnce) {
    ASSERT_TRUE(preview.available());
    EXPECT_EQ(preview.audio_driver(), "recording");
    EXPECT_EQ(preview.error(), "");
    // Two adjacent events with the same key, then a chord on another channel.
    PlaybackEvent chord = tone(0.04, 0.02, 64, 3);
    chord.notes = {64, 67};
    ASSERT_TRUE(preview.play_events({tone(0.0, 0.02, 60), tone(0.02, 0.02, 60), chord},
                                    tracker.on_event(), tracker.on_complete()));
    ASSERT_TRUE(tracker.wait_completions(1));
    // Completion is counted only after the worker has ended; a second call could otherwise still
    // come after the check.
    ASSERT_TRUE(tracker.wait_workers_gone());
    EXPECT_EQ(tracker.completions(), 1);
    // A chord reports one event, however many notes it has.
    EXPECT_EQ(tracker.events(), 3);
    EXPECT_FALSE(preview.is_playing());
    EXPECT_EQ(preview.playback_position(), 0.0);
    EXPECT_EQ(preview.last_event(), chord);

    // Starting stops what might be playing: all notes off on 16 channels.
    const auto messages = recording->messages();
    const std::vector<SynthMessage> first_on = {{"program", 0, 5},
                                                {"cc", 0, 7, 100},
                                                {"cc", 0, 10, 30},
                                                {"cc", 0, 11, 127},
                                                {"on", 0, 60, 90}};
    // Guards the iterators below: 16 all-notes-off messages and the five that start the first tone
    // reach up to index 21.
    ASSERT_GE(messages.size(), 16 + first_on.size());
    EXPECT_EQ(std::vector<SynthMessage>(messages.begin() + 16, messages.begin() + 21), first_on);
    // The first c has to go off before the second goes on at the same moment, or its note-off
    // would end the new note.
    EXPECT_EQ(note_messages(messages), (std::vector<SynthMessage>{{"on", 0, 60, 90},
                                                                  {"off", 0, 60},
                                                                  {"on", 0, 60, 90},
                                                                  {"off", 0, 60},
                                                                  {"on", 3, 64, 90},
                                                                  {"on", 3, 67, 90},
                                                                  {"off", 3, 64},
                                                                  {"off", 3, 67}}));
    // These are the 16 from the start. A timeline that runs to its end silences itself by its
    // note-offs and sends no more of them.
    EXPECT_EQ(count_kind(messages, "all_off"), 16);
}

// A pedal sends only controller 64 on its channel, down and up, and is no
// note the window follows.
TEST_F(MidiPreviewTest, SustainPedalGoesDownAndUpWithoutReportingAnEvent) {
    PlaybackEvent pedal = tone(0.0, 0.04, 0, 2);
    // The key given to tone() is only a filler; a pedal event has no notes.
    pedal.notes.clear();
    pedal.sustain_pedal = true;
    const PlaybackEvent held = tone(0.0, 0.02, 60, 2);
    ASSERT_TRUE(preview.play_events({pedal, held}, tracker.on_event(), tracker.on_complete()));
    ASSERT_TRUE(tracker.wait_completions(1));
    ASSERT_TRUE(tracker.wait_workers_gone());
    // Two events were played, but the pedal is not reported, nor does it become the last event.
    EXPECT_EQ(tracker.events(), 1);
    EXPECT_EQ(preview.last_event(), held);
    std::vector<SynthMessage> pedal_messages;
    for (const SynthMessage& message : recording->messages()) {
        if (message.kind == "cc" && message.first == SUSTAIN_CONTROLLER) {
            pedal_messages.push_back(message);
        }
    }
    EXPECT_EQ(pedal_messages, (std::vector<SynthMessage>{{"cc", 2, 64, 127}, {"cc", 2, 64, 0}}));
}

// Ordered by time alone, the first note's end at 0.30000000000000004 would come after the second
// note's start at 0.3 and silence it. The two moments have to count as one, with the note-off
// first.
TEST_F(MidiPreviewTest, NoteEndingARoundingErrorLateDoesNotCutTheNext) {
    // 0.1 + 0.2 lies just above 0.3, where the next c starts.
    ASSERT_GT(0.1 + 0.2, 0.3);
    ASSERT_TRUE(
        preview.play_events({tone(0.1, 0.2, 60), tone(0.3, 0.02, 60)}, {}, tracker.on_complete()));
    ASSERT_TRUE(tracker.wait_completions(1));
    EXPECT_EQ(note_messages(recording->messages()),
              (std::vector<SynthMessage>{
                  {"on", 0, 60, 90}, {"off", 0, 60}, {"on", 0, 60, 90}, {"off", 0, 60}}));
}

// Lengths of 0 and -1 are both played. Each note-off still follows its note-on, even where start
// plus length lies before the start.
TEST_F(MidiPreviewTest, NoteWithoutLengthStillEnds) {
    ASSERT_TRUE(
        preview.play_events({tone(0.0, 0.0, 60), tone(0.0, -1.0, 62)}, {}, tracker.on_complete()));
    ASSERT_TRUE(tracker.wait_completions(1));
    EXPECT_EQ(note_messages(recording->messages()),
              (std::vector<SynthMessage>{
                  {"on", 0, 60, 90}, {"on", 0, 62, 90}, {"off", 0, 60}, {"off", 0, 62}}));
}

TEST_F(MidiPreviewTest, StopSilencesAndNeverCompletes) {
    // The first tone lasts far longer than the test, so the stop surely meets a running playback.
    // The second would start at 20 s and must never be heard.
    ASSERT_TRUE(preview.play_events({tone(0.0, 30.0, 60), tone(20.0, 1.0, 62)}, tracker.on_event(),
                                    tracker.on_complete()));
    ASSERT_TRUE(tracker.wait_events(1));
    EXPECT_TRUE(preview.is_playing());
    EXPECT_GE(preview.stop(), 0.0);
    EXPECT_FALSE(preview.is_playing());
    // Only once the worker is gone does a completion count of zero prove that none will follow.
    ASSERT_TRUE(tracker.wait_workers_gone());
    EXPECT_EQ(tracker.completions(), 0);
    const auto messages = recording->messages();
    // At least 16, because starting the playback has already silenced the channels once.
    EXPECT_GE(count_kind(messages, "all_off"), 16);
    EXPECT_EQ(count_kind(messages, "on"), 1);
}

TEST_F(MidiPreviewTest, StopWhileIdleReturnsZeroAndSilencesEveryChannel) {
    EXPECT_EQ(preview.stop(), 0.0);
    std::vector<SynthMessage> expected;
    for (int channel = 0; channel < 16; ++channel) {
        expected.push_back({"all_off", channel});
    }
    // Compared as a whole, so this also shows that opening the synthesizer sent no messages.
    EXPECT_EQ(recording->messages(), expected);
}

TEST_F(MidiPreviewTest, NewPlaybackReplacesTheRunningOne) {
    // Local to this test and so destroyed before the fixture's preview. Its worker must have ended
    // before the test returns, as the callbacks point to it.
    Tracker second;
    ASSERT_TRUE(
        preview.play_events({tone(0.0, 30.0, 60)}, tracker.on_event(), tracker.on_complete()));
    ASSERT_TRUE(tracker.wait_events(1));
    ASSERT_TRUE(
        preview.play_events({tone(0.0, 0.05, 72)}, second.on_event(), second.on_complete()));
    ASSERT_TRUE(second.wait_completions(1));
    ASSERT_TRUE(tracker.wait_workers_gone());
    ASSERT_TRUE(second.wait_workers_gone());
    EXPECT_EQ(tracker.completions(), 0);
    // The first worker's shutdown must not cut the note the second started.
    const auto messages = recording->messages();
    // Key 72 belongs to the second playback alone. From its note-on to the end of the recording no
    // all-notes-off may appear; those before it are the start silencing the first playback.
    const auto second_on =
        std::find(messages.begin(), messages.end(), SynthMessage{"on", 0, 72, 90});
    ASSERT_NE(second_on, messages.end());
    EXPECT_EQ(std::count_if(second_on, messages.end(),
                            [](const SynthMessage& message) { return message.kind == "all_off"; }),
              0);
}

TEST_F(MidiPreviewTest, EmptyTimelineIsRefusedAndLeavesPlaybackRunning) {
    ASSERT_TRUE(
        preview.play_events({tone(0.0, 30.0, 60)}, tracker.on_event(), tracker.on_complete()));
    ASSERT_TRUE(tracker.wait_events(1));
    // Drops the 16 all-notes-off messages of the start, so that any counted below would come from
    // the refused call.
    recording->clear();
    EXPECT_FALSE(preview.play_events({}));
    EXPECT_TRUE(preview.is_playing());
    EXPECT_EQ(count_kind(recording->messages(), "all_off"), 0);
}

TEST_F(MidiPreviewTest, CallbacksRunWithoutTheLock) {
    std::future<bool> other_thread;
    std::promise<bool> seen;
    ASSERT_TRUE(preview.play_events(
        {tone(0.0, 0.01, 60)},
        [&](const PlaybackEvent&) {
            // Another thread can use the driver while the callback runs.
            auto probe = std::async(std::launch::async, [&] { return preview.available(); });
            // If the driver held its lock during the callback and the probe had to wait for it,
            // the 5 s would pass and the result would be false. The timeline has one event, so the
            // promise is set once.
            seen.set_value(probe.wait_for(5s) == std::future_status::ready && probe.get());
        },
        tracker.on_complete()));
    auto result = seen.get_future();
    // Longer than the 5 s the callback may spend, so its answer arrives before this gives up.
    ASSERT_EQ(result.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(result.get());
    // Completion comes after the event callback has returned, which uses variables of this test.
    EXPECT_TRUE(tracker.wait_completions(1));
}

TEST_F(MidiPreviewTest, CloseFromTheCompletionCallback) {
    std::promise<void> closed;
    ASSERT_TRUE(preview.play_events({tone(0.0, 0.01, 60)}, {}, [&] {
        // Runs on the playback's own worker, so close() may not wait here for that worker to end:
        // it would wait for itself.
        preview.close();
        closed.set_value();
    }));
    ASSERT_EQ(closed.get_future().wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(preview.available());
    EXPECT_TRUE(recording->is_released());
}

TEST_F(MidiPreviewTest, CloseReleasesOnceAndRefusesLaterPlayback) {
    ASSERT_TRUE(
        preview.play_events({tone(0.0, 30.0, 60)}, tracker.on_event(), tracker.on_complete()));
    ASSERT_TRUE(tracker.wait_events(1));
    preview.close();
    EXPECT_TRUE(recording->is_released());
    EXPECT_FALSE(preview.available());
    EXPECT_FALSE(preview.is_playing());
    // Taken after the first close. Closing again, stopping and playing must add nothing to it.
    const auto messages = recording->messages();
    preview.close();
    EXPECT_EQ(preview.stop(), 0.0);
    EXPECT_FALSE(preview.play(testing::note("c4"), 0));
    EXPECT_EQ(recording->messages(), messages);
    ASSERT_TRUE(tracker.wait_workers_gone());
    EXPECT_EQ(tracker.completions(), 0);
}

TEST_F(MidiPreviewTest, PreviewOfANoteOrChord) {
    // What play() is given and the length and keys expected from it: the whole chord sounds for
    // 0.65 s, a single note for 0.4 s, and the single note is the chord's first, c4 (key 60).
    struct Case {
        int program;
        bool whole_chord;
        double duration;
        std::vector<int> notes;
    };
    const Note chord = testing::chord({"c4", "e4", "g4"}, Duration::QUARTER, {.dynamics = {"mp"}});
    for (const Case& test :
         std::vector<Case>{{30, true, 0.65, {60, 64, 67}}, {0, false, 0.4, {60}}}) {
        // Each case starts with an empty recording, so the wait below counts its own note-ons
        // only.
        recording->clear();
        ASSERT_TRUE(preview.play(chord, test.program, test.whole_chord));
        // play() returns before the worker has sent the notes, so the test waits for three
        // note-ons in the first case and one in the second.
        ASSERT_TRUE(recording->wait_for([&](const std::vector<SynthMessage>& messages) {
            return count_kind(messages, "on") == static_cast<long>(test.notes.size());
        }));
        const auto event = preview.last_event();
        ASSERT_TRUE(event.has_value());
        // No staff is given, so the event uses the first channel, full volume and the middle pan
        // position, 64.
        EXPECT_EQ(*event, (PlaybackEvent{.start = 0.0,
                                         .duration = test.duration,
                                         .notes = test.notes,
                                         .program = test.program,
                                         .channel = 0,
                                         .velocity = 78,
                                         .volume = 127,
                                         .pan = 64}));
        preview.stop();
    }
}

TEST(MidiPreviewLoadingTest, UnavailableUntilTheSynthesizerIsOpen) {
    auto recording = std::make_shared<SynthRecording>();
    std::promise<void> release;
    // A shared future can be copied, and with it the lambda that captures it; a plain future
    // cannot.
    std::shared_future<void> released = release.get_future().share();
    MidiPreview preview(
        [recording, released] {
            // Keeps the synthesizer in the state of loading until the test lets it go.
            released.wait();
            return std::make_unique<testing::RecordingSynth>(recording);
        },
        "big.sf3");
    EXPECT_FALSE(preview.available());
    EXPECT_FALSE(preview.play_events({tone(0.0, 0.1, 60)}));
    // Waiting for 0 ms only asks for the state and returns at once.
    EXPECT_FALSE(preview.wait_until_ready(0ms));
    // Only EXPECTs stand before this line, so a failed check still gets here and releases the
    // opener.
    release.set_value();
    ASSERT_TRUE(preview.wait_until_ready(5s));
    EXPECT_TRUE(preview.available());
    EXPECT_EQ(preview.soundfont_path(), "big.sf3");
}

TEST(MidiPreviewLoadingTest, ClosingWhileLoadingDiscardsTheSynthesizer) {
    auto recording = std::make_shared<SynthRecording>();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        MidiPreview preview(
            [recording, released] {
                released.wait();
                return std::make_unique<testing::RecordingSynth>(recording);
            },
            "big.sf3");
        // The opener is still blocked and is released only by the next line, so close() must
        // return without waiting for it.
        preview.close();
        release.set_value();
        // Loading counts as ended even after a close, but it no longer makes the preview
        // available.
        ASSERT_TRUE(preview.wait_until_ready(5s));
        EXPECT_FALSE(preview.available());
    }
    // The opener creates its synthesizer after the close, and that one has to be released too. The
    // test waits for it, as this may happen on another thread.
    EXPECT_TRUE(recording->wait_released());
}

TEST(MidiPreviewLoadingTest, FailureBecomesTheError) {
    MidiPreview preview(
        []() -> std::unique_ptr<SynthBackend> {
            // Thrown without a reason, which is reported as SynthFailure::other; the text becomes
            // error() unchanged.
            throw SynthesizerError("SoundFont could not be loaded: broken.sf2");
        },
        "broken.sf2");
    // True for a failed opening as well: a caller has to ask available() or error() for the
    // outcome.
    ASSERT_TRUE(preview.wait_until_ready(5s));
    EXPECT_FALSE(preview.available());
    EXPECT_EQ(preview.error(), "SoundFont could not be loaded: broken.sf2");
    EXPECT_FALSE(preview.play(testing::note("c4"), 0));
    EXPECT_EQ(preview.audio_driver(), "");
    EXPECT_EQ(preview.failure(), SynthFailure::other);
}

TEST(MidiPreviewLoadingTest, TheReasonOfAFailureIsKept) {
    MidiPreview preview(
        []() -> std::unique_ptr<SynthBackend> {
            throw SynthesizerError("Audio output could not be opened",
                                   SynthFailure::no_audio_output);
        },
        "any.sf2");
    ASSERT_TRUE(preview.wait_until_ready(5s));
    EXPECT_EQ(preview.failure(), SynthFailure::no_audio_output);
    // Built from options instead of an opener, so the preview opens the SoundFont itself.
    MidiPreview missing(MidiPreviewOptions{.soundfont = "/nonexistent/brevino/missing.sf2"});
    ASSERT_TRUE(missing.wait_until_ready(5s));
    EXPECT_EQ(missing.failure(), SynthFailure::soundfont_unusable);
}

TEST(MidiPreviewLoadingTest, MissingSoundFontFile) {
    MidiPreview preview(MidiPreviewOptions{.soundfont = "/nonexistent/brevino/missing.sf2"});
    ASSERT_TRUE(preview.wait_until_ready(5s));
    // The path stays available after the failure, while the error text does not name it.
    EXPECT_EQ(preview.soundfont_path(), "/nonexistent/brevino/missing.sf2");
    EXPECT_EQ(preview.error(), "FluidSynth or the MuseScore General SoundFont is missing.");
    EXPECT_FALSE(preview.play(testing::note("c4"), 0));
}

TEST(SoundFontPathTest, SettingHomeAndDefault) {
    const std::optional<std::filesystem::path> home = home_directory();
    ASSERT_TRUE(home.has_value());
    EXPECT_EQ(resolve_soundfont_path("~/fonts/a.sf2"), *home / "fonts/a.sf2");
    // A tilde stands for the home folder only at the start of a setting; inside a path it is an
    // ordinary character.
    EXPECT_EQ(resolve_soundfont_path("/x/~y.sf2"), "/x/~y.sf2");
    // A setting is UTF-8: Czech letters stay whole.
    EXPECT_EQ(path_to_utf8(resolve_soundfont_path("/Zvuky/Banka-čtvrť.sf2").filename()),
              "Banka-čtvrť.sf2");
    // Only the file name is compared, so the folder of the default is left open.
    EXPECT_EQ(resolve_soundfont_path("").filename(), "MuseScore_General.sf3");
}

}  // namespace
}  // namespace brevino
