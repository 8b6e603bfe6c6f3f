// Every real score of the shared test data transcribes into standard music
// braille, as a whole and part by part, without an error.
#include <gtest/gtest.h>

#include "core/braille/braille_console.h"
#include "core/braille/score_braille.h"
#include "io/musicxml/musicxml_reader.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

TEST(RealScoresInBraille, TranscribeWithoutError) {
    const std::filesystem::path root = testing::testdata_dir();
    if (root.empty() || !std::filesystem::exists(root / "musicxml-real")) {
        GTEST_SKIP() << "no real scores";
    }
    int scores = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "musicxml-real")) {
        const auto extension = entry.path().extension();
        if (extension != ".xml" && extension != ".mxl" && extension != ".musicxml") {
            continue;
        }
        // Adds the file name to every failure reported in this round of the loop, as the checks
        // below do not name the score.
        SCOPED_TRACE(entry.path().filename().string());
        const Score score = load_musicxml(entry.path());
        for (const std::string code : {"international", "czech", "german", "english"}) {
            BrailleOptions options;
            options.code = code;
            std::string text;
            // The text is declared outside the macro so that the next check can see it. If the
            // call throws, it stays empty, both checks fail, and the loop still goes on to the
            // next code.
            EXPECT_NO_THROW(text = score_to_braille_pages(score, options));
            EXPECT_FALSE(text.empty());
        }
        for (std::size_t staff = 0; staff < score.staves.size(); ++staff) {
            const BrailleConsoleView view = staff_to_braille_console(score, {}, staff);
            for (const auto& [id, range] : view.event_ranges) {
                // A range may be empty, with both ends equal, but its end must not lie before its
                // start.
                EXPECT_LE(range.first, range.second);
            }
        }
        ++scores;
    }
    // At least six scores must have been read, so a folder without matching files cannot pass
    // unnoticed.
    EXPECT_GT(scores, 5);
}

}  // namespace
}  // namespace brevino
