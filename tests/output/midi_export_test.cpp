#include "output/midi_export.h"

#include <gtest/gtest.h>

#include "output/score_writer.h"
#include "output_test_support.h"

namespace brevino {
namespace {

TEST(MidiExport, SoundFontNameIsTheSettingsFileName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "MuseScore_General.sf3"},
        {"/usr/share/sounds/sf2/TimGM6mb.sf2", "TimGM6mb.sf2"},
        {"~/zvuky/Klavír.sf3", "Klavír.sf3"},
        {"Piano.sf2", "Piano.sf2"},
    };
    for (const auto& [setting, name] : cases) {
        EXPECT_EQ(soundfont_name(setting), name) << setting;
    }
}

TEST(MidiExport, EmptyTimelineGivesTheConductorTrackAlone) {
    const std::string file = midi_file_bytes(Score::blank(), {}, "GM.sf2");
    EXPECT_EQ(file.substr(8, 6), std::string("\x00\x01\x00\x01\x01\xE0", 6));  // 1 track, 480
    EXPECT_NE(file.find("GM.sf2"), std::string::npos);
}

using ScoreWriterAudio = testing::TemporaryFolderTest;

TEST_F(ScoreWriterAudio, MidiRecordsTheChosenSoundFontName) {
    Score score = Score::blank();
    score.staves[0].voices[0].measures[0].events = {Note({Pitch('c')}, Duration::WHOLE)};
    const std::vector<std::pair<ScoreWriteOptions, std::string>> cases = {
        {{}, "MuseScore_General.sf3"},
        {{.soundfont_path = "/fonts/Piano.sf2"}, "Piano.sf2"},
        {{.soundfont_path = "/fonts/Piano.sf2", .soundfont_name = "Named.sf2"}, "Named.sf2"},
    };
    for (const auto& [options, name] : cases) {
        write_score_file(score, path("out.MID"), options);
        EXPECT_NE(testing::read_file(path("out.MID")).find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace brevino
