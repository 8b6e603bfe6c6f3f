// MP3 export with the real FluidSynth and LAME, decoded again by the `lame`
// program: the file must hold the music, audibly, for as long as it plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "common/linux_only.h"
#include "core/process/process.h"
#include "output/mp3_export.h"
#include "output/performance_parts.h"
#include "output_support.h"

namespace brevino {
namespace {

struct DecodedAudio {
    double seconds = 0.0;
    int peak = 0;  // the loudest 16-bit sample
};

// Decodes with `lame --decode` into a WAV file and measures it.
DecodedAudio decode(const std::filesystem::path& mp3) {
    // The WAV stays beside the MP3, so it shows up when a test lists the folder.
    const std::filesystem::path wav = mp3.string() + ".wav";
    const ProcessResult result =
        run_process({"/usr/bin/lame", "--quiet", "--decode", mp3.string(), wav.string()});
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    const std::string bytes = testing::read_file(wav);
    const std::size_t data = bytes.find("data");
    // Bytes 22 and 23 of the header hold the channel count, low byte first. The expected string
    // needs its explicit length because it contains a zero byte. The search result is tested
    // first, so that an empty file does not get to substr, which throws past the end.
    if (data == std::string::npos || bytes.substr(22, 2) != std::string("\x02\x00", 2)) {
        ADD_FAILURE() << "not a stereo WAV file";
        return {};
    }
    DecodedAudio audio;
    // The tag is followed by a size of four bytes, then by the samples. The size is not read:
    // everything up to the end of the file counts as sound.
    const std::size_t first = data + 8;
    const std::size_t samples = (bytes.size() - first) / 2;
    // Two channels at 44100 Hz make 88200 samples a second, so 882000 samples are 10 s. The rate
    // is assumed, not read from the header.
    audio.seconds = static_cast<double>(samples) / 2 / 44100;
    for (std::size_t at = 0; at < samples; ++at) {
        std::int16_t sample = 0;
        // Copied bytewise, since the position in the string need not be aligned for a 16-bit read.
        std::memcpy(&sample, bytes.data() + first + at * 2, 2);
        // Widened to int, which can hold the magnitude of -32768.
        audio.peak = std::max(audio.peak, std::abs(int{sample}));
    }
    return audio;
}

class Mp3Export : public testing::TemporaryFolderTest {
  protected:
    // A skip in SetUp keeps the test body from running too, and returns before the base class sets
    // anything up.
    void SetUp() override {
        if (!std::filesystem::exists(testing::SMALL_SOUNDFONT)) {
            GTEST_SKIP() << "TimGM6mb.sf2 is not installed";
        }
        testing::TemporaryFolderTest::SetUp();
    }
};

TEST_F(Mp3Export, RendersTheWholePerformanceAudibly) {
    BREVINO_LINUX_ONLY("decodes with the lame program for Linux");
    // A count-in bar (2.67 s) and 12 quarter notes at 90 a minute (8 s), the
    // last sounding until 10.53 s.
    export_mp3(testing::violin_with_repeat(), path("etuda.mp3"), testing::SMALL_SOUNDFONT.string(),
               {.metronome = true, .count_in_measures = 1});
    const DecodedAudio audio = decode(path("etuda.mp3"));
    // About 9 % of the 16-bit full scale of 32767, so a silent or nearly silent file fails.
    EXPECT_GT(audio.peak, 3000);
    EXPECT_GT(audio.seconds, 10.5);
    EXPECT_LT(audio.seconds, 10.6 + 4.2);  // at most the release tail longer
    // Besides the decoded WAV only the MP3 is there: the export leaves no working file behind.
    EXPECT_EQ(names(), (std::vector<std::string>{"etuda.mp3", "etuda.mp3.wav"}));
}

TEST_F(Mp3Export, FailuresRaiseAudioExportErrorAndLeaveNoFile) {
    testing::write_file(path("kept.mp3"), "old");
    // A missing SoundFont over an existing file, the same with a new file, and a good SoundFont
    // with a target folder that does not exist.
    const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
        {path("kept.mp3"), (dir_ / "missing.sf2").string()},
        {path("new.mp3"), (dir_ / "missing.sf2").string()},
        {path("no-folder") / "x.mp3", testing::SMALL_SOUNDFONT.string()},
    };
    testing::write_file(path("broken.sf2"), "not a SoundFont");
    for (const auto& [target, soundfont] : cases) {
        EXPECT_THROW(export_mp3(testing::violin_with_repeat(), target, soundfont), AudioExportError)
            << target;
    }
    // Caught by hand because EXPECT_THROW alone would not show the message and the kind.
    try {
        export_mp3(testing::violin_with_repeat(), path("new.mp3"), path("broken.sf2").string());
        ADD_FAILURE() << "an unreadable SoundFont was accepted";
    } catch (const AudioExportError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "SoundFont could not be loaded: " + path("broken.sf2").string());
        EXPECT_STREQ(error.kind(), "AudioExportError");
    }
    // A failed export must not touch the file it would have replaced.
    EXPECT_EQ(testing::read_file(path("kept.mp3")), "old");
    EXPECT_EQ(names(), (std::vector<std::string>{"broken.sf2", "kept.mp3"}));
}

TEST_F(Mp3Export, OnePartPerVoice) {
    BREVINO_LINUX_ONLY("decodes with the lame program for Linux");
    Score score = testing::violin_with_repeat();
    score.staves[0].voices.push_back(Voice(2, {testing::whole_note("c", 3)}));
    // No labels are given here, so the names fall back on "staff" and "voice".
    const auto written = export_performance_parts(
        score, dir_, "etuda", "mp3",
        {.staff_index = 0, .soundfont_path = testing::SMALL_SOUNDFONT.string()});
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].filename(), "etuda-staff1-voice1.mp3");
    EXPECT_EQ(written[1].filename(), "etuda-staff1-voice2.mp3");
    // The second voice is one whole note played twice, sounding until 5.07 s.
    const DecodedAudio second = decode(written[1]);
    EXPECT_GT(second.peak, 3000);
    // A whole note lasts 2.67 s at this tempo. The second one starts at 2.67 s and sounds for 2.4
    // s, which gives the 5.07 s.
    EXPECT_GT(second.seconds, 5.0);
    EXPECT_LT(second.seconds, 5.1 + 4.2);
    // The first voice has the full 8 s of music.
    EXPECT_GT(decode(written[0]).seconds, 8.0);
}

}  // namespace
}  // namespace brevino
