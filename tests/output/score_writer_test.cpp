#include "output/score_writer.h"

#include <gtest/gtest.h>

#include "core/files/pending_file.h"
#include "output/musicxml_parts.h"
#include "output_test_support.h"

namespace brevino {
namespace {

using ScoreWriterFailures = testing::TemporaryFolderTest;

Score short_piece() {
    Score score = Score::blank();
    score.title = "Full disk";
    score.staves[0].voices[0].measures[0].events = {Note({Pitch('c')}, Duration::WHOLE)};
    return score;
}

// A disk that fills up at any point of a save, and a save that stops half
// way, leave the previous file whole and no temporary file behind: the
// target is only ever replaced by a rename of the finished file. (PDF and
// MP3 take the same path; they need LilyPond and a SoundFont and are tested
// with the integration tests.)
TEST_F(ScoreWriterFailures, AFullDiskNeverTouchesThePreviousFile) {
    const Score score = short_piece();
    const std::vector<std::string> targets = {
        "a.brv.json", "a.musicxml", "a.xml", "a.mxl", "a.brf", "a.txt", "a.ly", "a.html", "a.mid"};
    for (const std::string& name : targets) {
        // The whole size of this format, to fail at the start and half way.
        write_score_file(score, path(name));
        const std::size_t size = testing::read_file(path(name)).size();
        testing::write_file(path(name), "previous");
        for (const std::size_t capacity : {std::size_t{0}, size / 2, size - 1}) {
            const SimulatedFullDisk full(capacity);
            EXPECT_THROW(write_score_file(score, path(name)), std::filesystem::filesystem_error)
                << name << " " << capacity;
            EXPECT_EQ(testing::read_file(path(name)), "previous") << name;
        }
        write_score_file(score, path(name));
        EXPECT_EQ(testing::read_file(path(name)).size(), size) << name;
    }
    std::vector<std::string> sorted = targets;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names(), sorted);
}

// A ".brf" file follows the braille settings it is given: the page length
// and cells per line of the settings, not the defaults.
TEST_F(ScoreWriterFailures, BrfFilesFollowTheBrailleSettings) {
    const Score score = short_piece();
    ScoreWriteOptions options;
    options.braille.lines_per_page = 10;
    options.braille.cells_per_line = 30;
    write_score_file(score, path("a.brf"), options);
    const std::string brf = testing::read_file(path("a.brf"));
    EXPECT_EQ(std::count(brf.begin(), brf.end(), '\n'), 9);
    EXPECT_TRUE(brf.ends_with(std::string(28, ' ') + "#A")) << brf;
}

TEST_F(ScoreWriterFailures, PartsOnAFullDiskLeaveNoPartialFile) {
    Score score = short_piece();
    score.staves.push_back(score.staves[0]);
    {
        const SimulatedFullDisk full(0);
        EXPECT_THROW(export_musicxml_parts(score, dir_), std::filesystem::filesystem_error);
    }
    EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace brevino

namespace brevino {
namespace {

// BRF is North American Braille ASCII on pages: the heading, the music, the
// page number at the page's foot, CR LF line ends and a form feed between pages.
TEST(BrfText, IsNorthAmericanBrailleAsciiOnPages) {
    Score score;
    score.staves[0].voices[0].measures[0].events = {Note({Pitch('c', 4)}, Duration::QUARTER),
                                                    Rest(Duration::QUARTER),
                                                    Note({Pitch('d', 4)}, Duration::HALF)};
    score.staves[0].voices[0].measures[0].end_barline = "final";
    const std::string brf = brf_text(score);
    EXPECT_EQ(brf.substr(0, 28), std::string(18, ' ') + "#D4\r\n#A \"?");
    // The quarter rest is V (dots 1236), the final bar <K.
    EXPECT_NE(brf.find("\"?VO<K\r\n"), std::string::npos) << brf;
    EXPECT_EQ(brf.find('\f'), std::string::npos);
    EXPECT_TRUE(brf.ends_with(std::string(38, ' ') + "#A")) << brf;
    EXPECT_EQ(std::count(brf.begin(), brf.end(), '\n'), 24);

    // Many measures: pages of 25 lines with a form feed between them.
    CowVector<Measure> measures;
    for (int number = 1; number <= 400; ++number) {
        Measure measure;
        measure.number = number;
        const char first = number % 2 == 0 ? 'c' : 'g';
        measure.events = {
            Note({Pitch(first, 4)}, Duration::QUARTER), Note({Pitch('d', 4)}, Duration::QUARTER),
            Note({Pitch('e', 4)}, Duration::QUARTER), Note({Pitch('f', 4)}, Duration::QUARTER)};
        measures.push_back(measure);
    }
    score.staves[0].voices = {Voice(1, measures)};
    const std::string long_brf = brf_text(score);
    const std::size_t feed = long_brf.find("\r\n\f");
    ASSERT_NE(feed, std::string::npos);
    EXPECT_EQ(std::count(long_brf.begin(), long_brf.begin() + static_cast<long>(feed), '\n'), 24);
    EXPECT_NE(long_brf.find(std::string(38, ' ') + "#B"), std::string::npos);
}

}  // namespace
}  // namespace brevino
