// Large documents are cut into pieces that are parsed and read on several
// cores; what comes out must be what reading the document whole gives,
// faults included.
#include <gtest/gtest.h>

#include <string>

#include "io/musicxml/musicxml_reader.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

const std::string NOTE =
    "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration>"
    "<voice>1</voice><type>quarter</type></note>";

std::string measures(int count, const std::string& extra = "") {
    std::string text;
    for (int number = 1; number <= count; ++number) {
        text += "<measure number=\"" + std::to_string(number) + "\">";
        if (number == 1) {
            text += "<attributes><divisions>1</divisions></attributes>";
        }
        text += NOTE + NOTE + NOTE + NOTE + extra + "</measure>\n";
    }
    return text;
}

// Four parts, large enough to be cut: a piano part of two staves, a part
// with a tempo, one the part list does not name and one without an id; the
// third has a length no note value fits (a warning) in its fifth measure.
std::string large_document(const std::string& extra = "") {
    const std::string piano_start =
        "<measure number=\"1\"><attributes><divisions>1</divisions><staves>2</staves>"
        "</attributes>" +
        NOTE +
        "<note><pitch><step>C</step><octave>3</octave></pitch><duration>1</duration>"
        "<voice>2</voice><type>quarter</type><staff>2</staff></note></measure>\n";
    const std::string odd_length =
        "<note><pitch><step>D</step><octave>4</octave></pitch><duration>5</duration>"
        "<voice>1</voice></note>";
    const std::string third = measures(4, extra) + "<measure number=\"5\">" + odd_length +
                              "</measure>\n" + measures(200, extra);
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           "\n<score-partwise version=\"4.0\"><work><work-title>Big</work-title></work>"
           "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part>"
           "<score-part id=\"P2\"><part-name>Flute</part-name></score-part></part-list>\n"
           "<part id=\"P1\">" +
           piano_start + measures(200, extra) + "</part>\n<part id=\"P2\">" +
           "<measure number=\"1\"><direction><sound tempo=\"88\"/></direction></measure>" +
           measures(200, extra) + "</part>\n<part id=\"P3\">" + third + "</part>\n<part>" +
           measures(200, extra) + "</part>\n</score-partwise>\n";
}

// The same document read whole: anything after the root's end tag keeps
// the reader from cutting it.
std::string read_whole(const std::string& document) {
    return document + "<!-- read whole -->";
}

void expect_same_import(const std::string& document) {
    const MusicXMLImport in_pieces = import_musicxml_bytes(document);
    const MusicXMLImport whole = import_musicxml_bytes(read_whole(document));
    EXPECT_EQ(testing::without_ids(in_pieces.score), testing::without_ids(whole.score));
    EXPECT_EQ(in_pieces.warnings, whole.warnings);
}

TEST(MusicXMLPieces, ReadsALargeDocumentAsReadingItWholeDoes) {
    const std::string document = large_document();
    ASSERT_GT(document.size(), 256U * 1024U);
    expect_same_import(document);
    // The parts after the piano are numbered and named from their place.
    const MusicXMLImport read = import_musicxml_bytes(document);
    ASSERT_EQ(read.score.staves.size(), 5U);
    EXPECT_EQ(read.score.staves[2].number, 3);
    EXPECT_EQ(read.score.staves[2].name, "Flute");
    EXPECT_EQ(read.score.staves[3].name, "P3");
    EXPECT_EQ(read.score.staves[4].name, "Part 5");
    EXPECT_EQ(read.score.staves[0].part_group, "P1");
    EXPECT_EQ(read.score.tempo_bpm, 88);
    ASSERT_EQ(read.warnings.size(), 1U);
    EXPECT_EQ(read.warnings[0].part, 4);
    EXPECT_EQ(read.warnings[0].part_name, "P3");
    EXPECT_EQ(read.warnings[0].measure, 5);
}

TEST(MusicXMLPieces, DocumentsWithAByteOrderMarkOrAnotherEncodingAreCutToo) {
    std::string windows = large_document();
    windows.replace(windows.find("UTF-8"), 5, "windows-1250");
    for (const std::string& document : {"\xEF\xBB\xBF" + large_document(), windows}) {
        expect_same_import(document);
        EXPECT_EQ(import_musicxml_bytes(document).score.staves.size(), 5U);
    }
}

TEST(MusicXMLPieces, EndTagsInsideCommentsAreNoPlaceToCut) {
    // Every measure holds what looks like the end of a part and the start of
    // another; a piece cut there does not parse, and the document is read whole.
    const std::string document = large_document("<!-- </part>\n<part id=\"X\"> -->");
    expect_same_import(document);
    EXPECT_EQ(import_musicxml_bytes(document).score.staves.size(), 5U);
}

TEST(MusicXMLPieces, FaultsInALaterPartAreReportedAsReadingWholeReportsThem) {
    struct Case {
        const char* name;
        std::string from;
        std::string to;
    };
    const Case cases[] = {
        {"an unclosed note", "<measure number=\"150\">" + NOTE,
         "<measure number=\"150\"><note><pitch><step>C</step></pitch>"},
        {"a note without pitch", "<measure number=\"150\">" + NOTE,
         "<measure number=\"150\"><note><duration>1</duration></note>"},
    };
    for (const Case& c : cases) {
        std::string document = large_document();
        // The last part's measure, far from the document's start.
        const std::size_t at = document.rfind(c.from);
        ASSERT_NE(at, std::string::npos) << c.name;
        document.replace(at, c.from.size(), c.to);
        std::string in_pieces;
        std::string whole;
        try {
            import_musicxml_bytes(document);
        } catch (const MusicXMLError& error) {
            in_pieces = error.what();
        }
        try {
            import_musicxml_bytes(read_whole(document));
        } catch (const MusicXMLError& error) {
            whole = error.what();
        }
        EXPECT_FALSE(whole.empty()) << c.name;
        EXPECT_EQ(in_pieces, whole) << c.name;
    }
}

}  // namespace
}  // namespace brevino
