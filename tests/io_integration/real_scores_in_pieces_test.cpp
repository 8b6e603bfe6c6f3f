// Real scores large enough to be read in pieces on several cores come out
// as reading them whole gives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "io/file_bytes.h"
#include "io/musicxml/document_pieces.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/mxl_archive.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

TEST(RealScoresInPieces, ReadAsReadingThemWholeDoes) {
    const std::filesystem::path folder = testing::testdata_dir() / "musicxml-real";
    if (folder.empty() || !std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << "reference scores not found";
    }
    int cut = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".xml") && !name.ends_with(".mxl")) {
            continue;
        }
        SCOPED_TRACE(name);
        const std::string bytes = read_file_bytes(entry.path());
        const std::string document = name.ends_with(".mxl") ? mxl_score_entry(bytes) : bytes;
        const auto pieces = cut_into_pieces(document, 2);
        cut += pieces && pieces->parts.size() == 2 ? 1 : 0;
        const MusicXMLImport in_pieces = import_musicxml_bytes(document);
        // Anything after the root's end tag keeps the reader from cutting.
        const MusicXMLImport whole = import_musicxml_bytes(document + "<!-- whole -->");
        EXPECT_EQ(testing::without_ids(in_pieces.score), testing::without_ids(whole.score));
        EXPECT_EQ(in_pieces.warnings, whole.warnings);
    }
    // The comparison means something only where the scores can be cut.
    EXPECT_GE(cut, 5);
}

}  // namespace
}  // namespace brevino
