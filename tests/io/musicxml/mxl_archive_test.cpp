#include "io/musicxml/mxl_archive.h"

#include <gtest/gtest.h>

#include "io/musicxml/musicxml_error.h"

namespace brevino {
namespace {

std::string failure_of(const std::string& archive) {
    try {
        mxl_score_entry(archive);
    } catch (const MusicXMLError& error) {
        return error.what();
    }
    return "read";
}

TEST(MxlArchive, AnEntryThatUnpacksFarBeyondItsSizeIsRefused) {
    // Twenty megabytes of blanks pack into a few kilobytes.
    const std::string bomb = mxl_archive(std::string(20u << 20, ' '));
    ASSERT_LT(bomb.size(), 200'000u);
    EXPECT_EQ(failure_of(bomb),
              "Soubor MXL nelze otevřít: položka score.musicxml je po rozbalení příliš velká "
              "(archiv může být zákeřný)");
    // A large entry with the ratio of real text is read.
    std::string text;
    for (int line = 0; text.size() < (2u << 20); ++line) {
        text += "<note n=\"" + std::to_string(line * 7919 % 100003) + "\"/>\n";
    }
    EXPECT_EQ(mxl_score_entry(mxl_archive(text)), text);
}

}  // namespace
}  // namespace brevino
