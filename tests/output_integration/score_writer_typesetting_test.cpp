// Writing a score by file extension into formats that need real LilyPond.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/linux_only.h"
#include "core/errors.h"
#include "core/platform/platform.h"
#include "output/score_writer.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so the checks on its beginning fail
// instead of throwing.
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ScoreWriterTypesetting, PdfIsTypesetWithThePrintSettings) {
    BREVINO_LINUX_ONLY("typesets with LilyPond, which Debian has for Linux only");
    const fs::path directory = create_temporary_directory("brevino-writer-");
    Score score = Score::blank();
    // In LilyPond source this would be Scheme code that creates the file "x". The title must be
    // written as plain text, so "x" may not exist after typesetting.
    score.title = "#(system \"touch " + (directory / "x").string() + "\")";

    // The extension is in capitals on purpose: the format has to be recognised regardless of case.
    write_score_file(score, directory / "piece.PDF");
    EXPECT_TRUE(read(directory / "piece.PDF").starts_with("%PDF-"));
    EXPECT_TRUE(read(directory / "piece.mid").starts_with("MThd"));  // the matching MIDI
    EXPECT_FALSE(fs::exists(directory / "x"));

    ScoreWriteOptions landscape;
    landscape.print.landscape = true;
    // Written as LilyPond source, where the print setting can be found as text.
    write_score_file(score, directory / "wide.ly", landscape);
    EXPECT_NE(read(directory / "wide.ly").find("'landscape"), std::string::npos);

    ScoreWriteOptions unknown_paper;
    unknown_paper.print.paper_size = "napkin";
    // The unknown paper size has to be refused without leaving a PDF.
    EXPECT_THROW(write_score_file(score, directory / "napkin.pdf", unknown_paper), ValueError);
    EXPECT_FALSE(fs::exists(directory / "napkin.pdf"));
    fs::remove_all(directory);
}

}  // namespace
}  // namespace brevino
