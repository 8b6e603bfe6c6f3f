// The driver with the real FluidSynth synthesizer and the small General MIDI
// SoundFont, rendering through FluidSynth's "file" audio driver into raw
// 16-bit stereo, so that what was heard can be checked without a sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "playback/midi_preview.h"

namespace brevino {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The fixture and NoAudioOutputLeavesTheDriverUnavailable skip themselves when this file is
// absent, so a machine without it reports skipped tests rather than failures.
const std::filesystem::path SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr double SAMPLE_RATE = 44100.0;

double seconds_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The loudest sample of every 10 ms of the rendered file, both channels.
std::vector<int> peaks_of(const std::filesystem::path& file) {
    // A file that cannot be opened makes the first read fail, so the result is an empty vector,
    // which onset_of turns into -1.
    std::ifstream in(file, std::ios::binary);
    std::vector<int> peaks;
    // 44100 / 100 gives 441 stereo frames per window, so a window's index divided by 100 is its
    // time in seconds. The other helpers rely on that scale.
    const int frames_per_window = static_cast<int>(SAMPLE_RATE / 100);
    std::int16_t frame[2];
    int peak = 0;
    int frames = 0;
    // Each read takes one interleaved frame of two 16-bit samples, four bytes. An incomplete frame
    // at the end fails the read and is left out.
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
        peak = std::max({peak, std::abs(int{frame[0]}), std::abs(int{frame[1]})});
        // Only full windows are stored. A file of 1000 frames gives two windows, and its last 118
        // frames are dropped.
        if (++frames == frames_per_window) {
            peaks.push_back(peak);
            peak = 0;
            frames = 0;
        }
    }
    return peaks;
}

// Seconds into the file of the first window louder than the dither.
double onset_of(const std::vector<int>& peaks) {
    for (std::size_t window = 0; window < peaks.size(); ++window) {
        if (peaks[window] > 300) {
            return window / 100.0;
        }
    }
    // A negative time cannot be a window's time, so it stands for a file in which nothing sounded.
    return -1.0;
}

// Takes seconds and looks at the half-open range of windows between them: from 0.5 to 0.9 it reads
// windows 50 to 89. The range is cut at the end of the file, and an empty one gives 0, so a
// "quieter than" check also passes where nothing was rendered.
int loudest_from(const std::vector<int>& peaks, double from, double to) {
    int loudest = 0;
    for (auto window = static_cast<std::size_t>(from * 100);
         window < peaks.size() && window < static_cast<std::size_t>(to * 100); ++window) {
        loudest = std::max(loudest, peaks[window]);
    }
    return loudest;
}

// The notes form one event and therefore start and end together. Program 19 counts from zero, as
// MIDI program numbers do on the wire.
PlaybackEvent organ(double start, double duration, std::vector<int> notes) {
    // A church organ holds its sound until the note is turned off.
    return PlaybackEvent{
        .start = start, .duration = duration, .notes = std::move(notes), .program = 19};
}

// Gives each test its own driver and its own raw file. The driver is ready before the test body
// runs, and a test reads the file only through rendered(), after which the driver is closed.
class FluidSynthFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping here keeps the test body from running, but TearDown still runs, with a null
        // preview and an empty output path.
        if (!std::filesystem::exists(SOUNDFONT)) {
            GTEST_SKIP() << "TimGM6mb.sf2 is not installed";
        }
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run at the same time from writing into one
        // file.
        output = std::filesystem::temp_directory_path() /
                 ("brevino_playback_" + std::string(test->name()) + "_" +
                  std::to_string(::getpid()) + ".raw");
        // Taken before the driver exists, so the file cannot have begun earlier. The chord test
        // builds its upper limit for the onset on this.
        created = Clock::now();
        // The raw type and s16 format must agree with the pairs of 16-bit integers that peaks_of
        // reads. A header or another sample size would be taken for sound.
        preview = std::make_unique<MidiPreview>(MidiPreviewOptions{
            .soundfont = SOUNDFONT.string(),
            .audio_drivers = {"file"},
            .text_settings = {{"audio.file.name", output.string()},
                              {"audio.file.type", "raw"},
                              {"audio.file.format", "s16"}},
        });
        // Being ready means only that opening has ended, well or badly, so availability is checked
        // separately and error() is shown if it failed.
        ASSERT_TRUE(preview->wait_until_ready(30s));
        ASSERT_TRUE(preview->available()) << preview->error();
    }

    void TearDown() override {
        // The preview goes before its file is removed. The error_code overload keeps a missing
        // file from throwing, as after a skipped SetUp.
        preview.reset();
        std::error_code ignored;
        std::filesystem::remove(output, ignored);
    }

    // Closes the driver (which finishes the file) and reads what it rendered.
    std::vector<int> rendered() {
        preview->close();
        return peaks_of(output);
    }

    std::filesystem::path output;
    Clock::time_point created;
    std::unique_ptr<MidiPreview> preview;
};

TEST_F(FluidSynthFileTest, ChordSoundsAtItsTimeAndCompletesOnce) {
    EXPECT_EQ(preview->audio_driver(), "file");
    std::promise<void> done;
    int completions = 0;
    int started_events = 0;
    const Clock::time_point started = Clock::now();
    // The count is raised before the promise is fulfilled, so the wait below cannot return ahead
    // of it.
    ASSERT_TRUE(preview->play_events(
        {organ(0.5, 0.5, {60, 64, 67})}, [&](const PlaybackEvent&) { ++started_events; },
        [&] {
            ++completions;
            done.set_value();
        }));
    ASSERT_EQ(done.get_future().wait_for(10s), std::future_status::ready);
    // The chord ends about 1.0 s after the call. Another 1.5 s of rendering takes the file to
    // roughly onset + 2.0, the end of the last range checked, and leaves time for a wrong second
    // completion to show.
    std::this_thread::sleep_for(1500ms);
    const std::vector<int> peaks = rendered();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(started_events, 1);

    // The file starts when the driver opens, between creation and playback.
    const double onset = onset_of(peaks);
    // The allowance of 0.02 s is two windows.
    EXPECT_GE(onset, 0.5 - 0.02);
    // The file may hold silence from before playback, at most the time from creation to the call.
    // If opening took 0.3 s, the onset may lie up to 0.3 + 0.5 + 0.5 = 1.3 s into the file.
    EXPECT_LE(onset, seconds_between(created, started) + 0.5 + 0.5);
    EXPECT_GT(loudest_from(peaks, onset, onset + 0.4), 1000);
    // Once off, the organ dies away within its release.
    EXPECT_LT(loudest_from(peaks, onset + 1.5, onset + 2.0), 100);
}

TEST_F(FluidSynthFileTest, PercussionChannelPlaysTheDrumKit) {
    // A wood block (the metronome's click) dies away at once, while the
    // piano the melodic bank has at program 0 would ring on while held.
    std::promise<void> done;
    ASSERT_TRUE(preview->play_events({PlaybackEvent{.start = 0.0,
                                                    .duration = 1.5,
                                                    .notes = {76},
                                                    .program = 0,
                                                    .channel = PERCUSSION_CHANNEL}},
                                     {}, [&] { done.set_value(); }));
    ASSERT_EQ(done.get_future().wait_for(10s), std::future_status::ready);
    std::this_thread::sleep_for(500ms);
    const std::vector<int> peaks = rendered();
    const double onset = onset_of(peaks);
    // Must come before the ranges below, since -1 would become a negative window number and cannot
    // be converted to an unsigned index.
    ASSERT_GE(onset, 0.0);
    EXPECT_GT(loudest_from(peaks, onset, onset + 0.2), 1000);
    // This range lies inside the 1.5 s for which the note is held, so the quiet comes from the
    // instrument itself and not from the note being turned off.
    EXPECT_LT(loudest_from(peaks, onset + 0.7, onset + 1.4), 150);
}

TEST_F(FluidSynthFileTest, StopTurnsNotesOffAndNeverCompletes) {
    std::promise<void> sounding;
    int completions = 0;
    // Thirty seconds is far longer than the test, so the sound can end only through stop().
    ASSERT_TRUE(preview->play_events(
        {organ(0.0, 30.0, {48, 55})}, [&](const PlaybackEvent&) { sounding.set_value(); },
        [&] { ++completions; }));
    ASSERT_EQ(sounding.get_future().wait_for(10s), std::future_status::ready);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(preview->is_playing());
    EXPECT_GT(preview->stop(), 0.3);
    EXPECT_FALSE(preview->is_playing());
    std::this_thread::sleep_for(1500ms);
    const std::vector<int> peaks = rendered();
    const double onset = onset_of(peaks);
    ASSERT_GE(onset, 0.0);
    EXPECT_GT(loudest_from(peaks, onset, onset + 0.3), 1000);
    const double end = peaks.size() / 100.0;
    // The last 0.4 s begin about a second after stop(), when the organ's release is over. A note
    // left on would still be loud here.
    EXPECT_LT(loudest_from(peaks, end - 0.4, end), 100);
    EXPECT_EQ(completions, 0);
}

TEST_F(FluidSynthFileTest, NewPlaybackStopsThePreviousOne) {
    std::promise<void> first_sounding;
    std::promise<void> second_done;
    int first_completions = 0;
    ASSERT_TRUE(preview->play_events(
        {organ(0.0, 30.0, {36})}, [&](const PlaybackEvent&) { first_sounding.set_value(); },
        [&] { ++first_completions; }));
    ASSERT_EQ(first_sounding.get_future().wait_for(10s), std::future_status::ready);
    std::this_thread::sleep_for(300ms);
    // The first organ note is still held at this point, so starting the second playback has to
    // turn it off.
    ASSERT_TRUE(
        preview->play_events({organ(0.0, 0.3, {84})}, {}, [&] { second_done.set_value(); }));
    ASSERT_EQ(second_done.get_future().wait_for(10s), std::future_status::ready);
    std::this_thread::sleep_for(1500ms);
    const std::vector<int> peaks = rendered();
    const double end = peaks.size() / 100.0;
    // The first note would have lasted 30 s, so a quiet end shows that it was turned off and not
    // merely forgotten.
    EXPECT_LT(loudest_from(peaks, end - 0.4, end), 100);
    EXPECT_EQ(first_completions, 0);
}

TEST_F(FluidSynthFileTest, CloseTwiceIsHarmless) {
    ASSERT_TRUE(preview->play_events({organ(0.0, 10.0, {60})}));
    preview->close();
    preview->close();
    EXPECT_FALSE(preview->available());
    EXPECT_FALSE(preview->play_events({organ(0.0, 1.0, {60})}));
    EXPECT_EQ(preview->stop(), 0.0);
}

TEST(FluidSynthOpeningTest, DefaultSoundFontLoadsInTheBackground) {
    const std::filesystem::path general = resolve_soundfont_path("");
    if (!std::filesystem::exists(general)) {
        GTEST_SKIP() << general << " is not installed";
    }
    const auto output = std::filesystem::temp_directory_path() /
                        ("brevino_general_" + std::to_string(::getpid()) + ".raw");
    MidiPreview preview(MidiPreviewOptions{
        .audio_drivers = {"file"},
        .text_settings = {{"audio.file.name", output.string()}, {"audio.file.type", "raw"}},
    });
    // The creator is not kept waiting: the SoundFont is still loading.
    EXPECT_FALSE(preview.available());
    // Playing before the driver is ready is refused with false. The event is not kept for later.
    EXPECT_FALSE(preview.play_events({organ(0.0, 0.2, {60})}));
    ASSERT_TRUE(preview.wait_until_ready(120s));
    ASSERT_TRUE(preview.available()) << preview.error();
    std::promise<void> done;
    ASSERT_TRUE(preview.play_events({organ(0.0, 0.3, {60, 67})}, {}, [&] { done.set_value(); }));
    ASSERT_EQ(done.get_future().wait_for(30s), std::future_status::ready);
    // Closing finishes the file, so it has to come before peaks_of reads it.
    preview.close();
    EXPECT_GE(onset_of(peaks_of(output)), 0.0);
    std::filesystem::remove(output);
}

TEST(FluidSynthOpeningTest, NoAudioOutputLeavesTheDriverUnavailable) {
    if (!std::filesystem::exists(SOUNDFONT)) {
        GTEST_SKIP() << "TimGM6mb.sf2 is not installed";
    }
    MidiPreview preview(
        MidiPreviewOptions{.soundfont = SOUNDFONT.string(), .audio_drivers = {"no_such_driver"}});
    // The wait succeeds although no driver opened: it reports the end of the attempt, not its
    // success.
    ASSERT_TRUE(preview.wait_until_ready(30s));
    EXPECT_FALSE(preview.available());
#ifdef _WIN32
    EXPECT_EQ(preview.error(), "Windows audio output could not be opened");
#else
    EXPECT_EQ(preview.error(), "Audio output could not be opened");
#endif
    EXPECT_EQ(preview.audio_driver(), "");
    EXPECT_FALSE(preview.play_events({organ(0.0, 1.0, {60})}));
}

TEST(FluidSynthOpeningTest, UnreadableSoundFontIsReported) {
    const auto broken = std::filesystem::temp_directory_path() /
                        ("brevino_broken_" + std::to_string(::getpid()) + ".sf2");
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before the preview opens the file.
    std::ofstream(broken) << "not a SoundFont";
    MidiPreview preview(
        MidiPreviewOptions{.soundfont = broken.string(), .audio_drivers = {"file"}});
    ASSERT_TRUE(preview.wait_until_ready(30s));
    EXPECT_EQ(preview.error(), "SoundFont could not be loaded: " + broken.string());
    EXPECT_FALSE(preview.available());
    std::filesystem::remove(broken);
}

}  // namespace
}  // namespace brevino
