#include "core/catalogues/text_normalization.h"

#include <gtest/gtest.h>

namespace brevino {
namespace {

TEST(NormalizedName, FoldsCaseAccentsCompatibilityFormsAndSpace) {
    const struct {
        std::string_view text;
        std::string_view expected;
    } cases[] = {
        {"Příčná flétna", "pricna fletna"},
        {"  VIOLIN\t ", "violin"},
        {"Klavír – pravá ruka", "klavir – prava ruka"},
        {"Straße", "strasse"},  // full case folding
        {"\xEF\xAC\x81"
         "dula",
         "fidula"},                                      // the "fi" ligature decomposes
        {"Lesní\xC2\xA0\xC2\xA0roh\n2", "lesni roh 2"},  // no-break spaces and a line feed
        {"e\xCC\x81", "e"},                              // a separate combining acute
        {"", ""},
        {" \t\n", ""},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},  // an invalid byte reads as U+FFFD
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(normalized_name(text), expected) << text;
    }
}

}  // namespace
}  // namespace brevino
