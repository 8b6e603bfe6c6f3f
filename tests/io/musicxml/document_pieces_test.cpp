/*
 * Exercises cut_into_pieces, which splits a MusicXML text into a head and a requested number of
 * runs of part elements. Each test builds a document from small strings, cuts it and compares the
 * head and the rejoined parts with the text that went in. The tables add text that merely looks
 * like a part, and documents for which the result must be empty. The last test looks at where the
 * cut falls when one part is much longer than the other.
 */
#include "io/musicxml/document_pieces.h"

#include <gtest/gtest.h>

#include <string>

namespace brevino {
namespace {

const std::string HEAD_START = R"(<?xml version="1.0"?><score-partwise><part-list/>)";
const std::string HEAD_END = "</score-partwise>\n";

std::string part(const std::string& id, const std::string& content = "<measure/>") {
    return "<part id=\"" + id + "\">" + content + "</part>";
}

// The pieces joined again: the text from the first part to the root's end.
std::string joined(const DocumentPieces& pieces) {
    std::string text;
    for (const std::string_view piece : pieces.parts) {
        text += piece;
    }
    return text;
}

TEST(DocumentPieces, CutsBetweenPartsAndKeepsEverythingElseInTheHead) {
    std::string parts;
    for (const char* id : {"P1", "P2", "P3", "P4", "P5", "P6"}) {
        parts += (parts.empty() ? "" : "\n  ") + part(id);
    }
    const std::string document = HEAD_START + parts + HEAD_END;
    const auto pieces = cut_into_pieces(document, 3);
    ASSERT_TRUE(pieces);
    // The line breaks between parts belong to the pieces, so the head is just the document with
    // its whole run of parts taken out.
    EXPECT_EQ(pieces->head, HEAD_START + HEAD_END);
    EXPECT_EQ(joined(*pieces), parts);
    ASSERT_EQ(pieces->parts.size(), 3U);
    for (std::string_view piece : pieces->parts) {
        // A piece after the first may open with the white space that separated it from the part
        // before, so skip to its first tag.
        piece.remove_prefix(piece.find('<'));
        EXPECT_TRUE(piece.starts_with("<part id=")) << piece;
        EXPECT_TRUE(piece.ends_with("</part>")) << piece;
    }
}

TEST(DocumentPieces, FindsTheFirstPartOnlyAmongTheRootsChildren) {
    struct Case {
        const char* name;
        std::string before_parts;
    };
    const Case cases[] = {
        {"a commented-out part", "<!-- <part id=\"X\">x</part> -->"},
        {"a part inside another element", "<credit><part id=\"X\"/></credit>"},
        {"a '>' and a part in an attribute value", "<work note=\"a > b <part\"/>"},
        {"a CDATA section", "<work><![CDATA[<part id=\"X\">]]></work>"},
        {"a processing instruction", "<?editor <part id=\"X\"> ?>"},
    };
    for (const Case& c : cases) {
        // The entity value holds both a part tag and "]>", so a scan that ignores quotes would end
        // the DOCTYPE too early.
        const std::string document = R"(<?xml version="1.0"?>)"
                                     R"(<!DOCTYPE score-partwise [ <!ENTITY x "<part>]>"> ]>)"
                                     "<score-partwise>" +
                                     c.before_parts + part("P1") + part("P2") + HEAD_END;
        const auto pieces = cut_into_pieces(document, 2);
        ASSERT_TRUE(pieces) << c.name;
        // An exact match shows that the first piece begins at P1 and not at the look-alike before
        // it.
        EXPECT_EQ(joined(*pieces), part("P1") + part("P2")) << c.name;
        EXPECT_NE(pieces->head.find(c.before_parts), std::string::npos) << c.name;
    }
}

TEST(DocumentPieces, LeavesDocumentsItCannotCutWhole) {
    struct Case {
        const char* name;
        std::string document;
    };
    const Case cases[] = {
        {"no part", HEAD_START + HEAD_END},
        {"a prefixed part", HEAD_START + "<m:part id=\"P1\"></m:part>" + HEAD_END},
        {"a comment after the root", HEAD_START + part("P1") + HEAD_END + "<!-- end -->"},
        {"no end tag of the root", HEAD_START + part("P1")},
        {"an unclosed comment", HEAD_START + "<!-- " + part("P1") + HEAD_END},
        {"a stray end tag", R"(<?xml version="1.0"?></x><score-partwise>)" + part("P1") + HEAD_END},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(cut_into_pieces(c.document, 2)) << c.name;
    }
}

TEST(DocumentPieces, CutsWhereOnePartEndsAndTheNextBegins) {
    // Twenty measures make P1 about 220 characters against some 30 for P2, so the middle of the
    // text lies inside P1 and the cut has to fall at the boundary after it.
    std::string measures;
    for (int i = 0; i < 20; ++i) {
        measures += "<measure/>";
    }
    // Comments between two parts go with the second.
    const std::string between = "\n<!-- the flute -->\n";
    const auto pieces =
        cut_into_pieces(HEAD_START + part("P1", measures) + between + part("P2") + HEAD_END, 2);
    ASSERT_TRUE(pieces);
    ASSERT_EQ(pieces->parts.size(), 2U);
    EXPECT_EQ(pieces->parts[1], between + part("P2"));

    // What looks like a boundary inside a comment is proposed as well: the
    // piece ending there cannot be parsed, which sends the reader to the
    // whole document.
    const std::string fake = "<!-- </part> <part id=\"X\"> -->";
    const auto fooled =
        cut_into_pieces(HEAD_START + part("P1", measures + fake) + part("P2") + HEAD_END, 2);
    ASSERT_TRUE(fooled);
    ASSERT_EQ(fooled->parts.size(), 2U);
    // The cut comes right after the commented end tag, so the second piece starts with the space
    // that follows it.
    EXPECT_TRUE(fooled->parts[1].starts_with(" <part id=\"X\">"));
}

}  // namespace
}  // namespace brevino
