/*
 * Checks which files on disk count as the rendered pages of a requested output path, using stub
 * files so that nothing has to be typeset, and how the renderer refuses a format it does not know.
 */
#include "output/lilypond_render.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace brevino {
namespace {

namespace fs = std::filesystem;

TEST(LilyPondPagesTest, ListsOnlyThePagesOfTheNameInPageOrder) {
    const fs::path directory = fs::temp_directory_path() / "brevino-lilypond-pages-test";
    fs::remove_all(directory);
    fs::create_directories(directory);
    // The odd stubs each break one rule: another name, a page that is not a number, or a longer
    // name that merely starts alike. Page 10 beside page 2 exposes sorting by text, which would
    // put 10 before 2.
    for (const char* name : {"score-10.svg", "score-2.svg", "score-1.svg", "other-3.svg",
                             "score-x.svg", "score-2.png", "scores-4.svg", "score.pdf"}) {
        std::ofstream(directory / name) << "<svg/>";
    }
    std::vector<fs::path> expected;
    for (const char* name : {"score-1.svg", "score-2.svg", "score-10.svg"}) {
        expected.push_back(fs::absolute(directory / name));
    }
    EXPECT_EQ(lilypond_pages(directory / "score.svg"), expected);
    EXPECT_EQ(lilypond_pages(directory / "score.png"),
              std::vector<fs::path>{fs::absolute(directory / "score-2.png")});
    // A PDF is one file under exactly the requested name, without a page number.
    EXPECT_EQ(lilypond_pages(directory / "score.pdf"),
              std::vector<fs::path>{fs::absolute(directory / "score.pdf")});
    EXPECT_TRUE(lilypond_pages(directory / "missing.pdf").empty());
    EXPECT_TRUE(lilypond_pages(directory / "missing.svg").empty());
    EXPECT_TRUE(lilypond_pages(directory / "missing.png").empty());
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(lilypond_pages(directory / "no" / "such" / "dir.svg").empty());
    fs::remove_all(directory);
}

TEST(LilyPondRenderTest, RefusesOtherFormatsAndNamesItsErrorKind) {
    EXPECT_THROW(render_lilypond("{ c'1 }", fs::temp_directory_path() / "x.eps", "eps"),
                 std::invalid_argument);
    EXPECT_EQ(error_kind(LilyPondError("log")), "LilyPondError");
}

}  // namespace
}  // namespace brevino
