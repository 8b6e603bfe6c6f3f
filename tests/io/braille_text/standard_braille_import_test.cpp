// Opening standard music braille files: which names open, BRF in either
// case, and what the user is told about a file that cannot be read.
#include <gtest/gtest.h>

#include "io/braille_text/braille_text_error.h"
#include "io/braille_text/standard_braille_import.h"
#include "io/score_files/score_files.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

// Two measures of 2/4, with a title.
constexpr const char* kUnicode =
    "\u2800\u2800\u2800\u2800\u2820\u280D\u280A\u281D\u2825\u2811\u281E\n"
    "\u2800\u2800\u2800\u2800\u283C\u2803\u2832\n"
    "\u283C\u2801\u2800\u2810\u2839\u2831\u2800\u281D\u2823\u2805";

// Loads the same two-measure piece under several names and in two encodings, Unicode cells and
// BRF, so one set of expectations serves all cases. The extension in capitals, the lower-case BRF
// and its CRLF line ends must make no difference.
TEST(StandardBrailleFiles, BrailleFilesOpenAsScores) {
    testing::ScratchDirectory dir;
    struct Case {
        std::string name;
        std::string text;
    };
    for (const Case& c : {Case{"piece.brl", kUnicode}, Case{"piece.BMC", kUnicode},
                          Case{"cells.txt", kUnicode},
                          Case{"piece.brf", "    ,MINUET\n    #B4\n#A \"?: N<K\n"},
                          Case{"lower.brf", "    ,minuet\r\n    #b4\r\n#a \"?: n<k\r\n"}}) {
        // Adds the file name to a failure, which would otherwise not tell which case it came from.
        SCOPED_TRACE(c.name);
        testing::write_text(dir / c.name, c.text);
        const Score score = load_score_file(dir / c.name);
        EXPECT_EQ(score.title, "Minuet");
        // The size checks are ASSERTs because the lines after them index into the lists.
        ASSERT_EQ(score.staves.size(), 1u);
        const auto& measures = score.staves[0].voices[0].measures;
        ASSERT_EQ(measures.size(), 2u);
        EXPECT_EQ(measures[0].numerator, 2);
        EXPECT_EQ(measures[0].events[0].note().pitches[0], Pitch('c', 4));
        EXPECT_EQ(measures[0].events[1].note().pitches[0], Pitch('d', 4));
        EXPECT_EQ(measures[1].events[0].duration(), Duration::HALF);
        EXPECT_EQ(measures[1].end_barline, "final");
    }
}

// The position counts from 1 and includes blanks: in the second line the octave sign, two notes
// and a blank are cells 1 to 4, so the bad cell is number 5.
TEST(StandardBrailleFiles, AnUnreadableCellIsNamedInTheUsersLanguage) {
    testing::ScratchDirectory dir;
    testing::write_text(dir / "bad.brl", "\u2800\u2800\u283C\u2803\u2832\n\u2810\u2839\u2839\u2800\u2804\u2839");
    try {
        load_score_file(dir / "bad.brl");
        // Reached only if loading raised no error.
        FAIL() << "read";
    } catch (const BrailleTextError& error) {
        // The message is optional and must be present before it is dereferenced.
        ASSERT_TRUE(error.message());
        // One error object gives both languages, so the text is chosen when it is shown and not
        // when it is thrown.
        EXPECT_EQ(error.message()->text(Translator("en")),
                  "The braille cell \u2804 at line 2, cell 5, cannot be read as music braille.");
        EXPECT_EQ(error.message()->text(Translator("cs")),
                  "Braillský znak \u2804 na řádku 2, znak 5, nelze přečíst jako hudební Braille.");
    }
}

// In 2/4 the measures hold a half, a quarter and a half note, so only the second is short. It
// begins at cell 4, after two cells and a blank. The file still opens, with a warning and all
// three measures.
TEST(StandardBrailleFiles, AMeasureThatDoesNotFillIsReported) {
    testing::ScratchDirectory dir;
    testing::write_text(dir / "short.brl",
                        "\u2800\u2800\u283C\u2803\u2832\n\u2810\u281D\u2800\u2810\u2839\u2800\u2810\u281D");
    const LoadedScore loaded = load_score_file_reporting(dir / "short.brl");
    ASSERT_EQ(loaded.warnings.size(), 1u);
    EXPECT_EQ(loaded.warnings[0].measure, 2);
    EXPECT_NE(loaded.warnings[0].text(Translator("en")).find("line 2, cell 4"), std::string::npos)
        << loaded.warnings[0].text(Translator("en"));
    EXPECT_EQ(loaded.score.staves[0].voices[0].measures.size(), 3u);
}

}  // namespace
}  // namespace brevino
