/*
 * Checks how text and whole numbers are taken from XML. Text cases run through both a view and a
 * copy, which must agree, and numbers either parse completely or give nothing.
 */
#include "io/musicxml/xml_access.h"

#include <gtest/gtest.h>

#include <string>

namespace brevino {
namespace {

// Texts of elements as the reader parses documents: a leading piece of text
// lives in the element itself, later pieces in nodes of their own.
TEST(XmlAccessTest, TextJoinsEveryPieceAndTrims) {
    // Only the ends are trimmed: the space inside "da capo" stays. Text of nested elements is
    // joined in document order.
    const struct {
        const char* xml;
        const char* text;
    } cases[] = {
        {"<a> c </a>", "c"},
        {"<a/>", ""},
        {"<a>  </a>", ""},
        {"<a><![CDATA[ d ]]></a>", "d"},
        {"<a>x<![CDATA[y]]>z</a>", "xyz"},
        {"<a>x<b>y</b>z</a>", "xyz"},
        {"<a><b>y</b>z</a>", "yz"},
        {"<a>\n  da capo\n</a>", "da capo"},
    };
    for (const auto& item : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(item.xml, xml::PARSE_OPTIONS)) << item.xml;
        const pugi::xml_node element = document.document_element();
        std::string joined;
        // The view is compared while the document and joined are both alive.
        EXPECT_EQ(xml::text_view(element, joined), item.text) << item.xml;
        EXPECT_EQ(xml::text(element), item.text) << item.xml;
    }
    // A null node reads as empty text, so a missing element needs no check first.
    EXPECT_EQ(xml::text(pugi::xml_node()), "");
}

TEST(XmlAccessTest, WholeNumbers) {
    EXPECT_EQ(xml::parse_int("3360"), 3360);
    EXPECT_EQ(xml::parse_int(" 007 "), 7);
    EXPECT_EQ(xml::parse_int("+4"), 4);
    EXPECT_EQ(xml::parse_int("-2"), -2);
    EXPECT_EQ(xml::parse_int("2147483647"), 2147483647);
    // One above the largest int is refused, not wrapped or cut.
    EXPECT_EQ(xml::parse_int("2147483648"), std::nullopt);
    EXPECT_EQ(xml::parse_int("1.5"), std::nullopt);
    EXPECT_EQ(xml::parse_int("4x"), std::nullopt);
    EXPECT_EQ(xml::parse_int(""), std::nullopt);
}

}  // namespace
}  // namespace brevino
