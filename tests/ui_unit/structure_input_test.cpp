// Reading what the user types for the structure commands and the staff
// notation dialog.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "ui/dialogs/linked_parts_dialog.h"
#include "ui/dialogs/review_dialog.h"
#include "ui/dialogs/staff_notation.h"
#include "ui/structure_input.h"

namespace brevino {
namespace {

// Returns the message of the ValueError that `read` throws. The text "no error" makes a missing
// exception show up as a failed comparison, and exceptions of other types pass through and fail
// the test.
std::string value_error(const std::function<void()>& read) {
    try {
        read();
    } catch (const ValueError& error) {
        return error.what();
    }
    return "no error";
}

// Decimals become exact fractions, 0.25 giving 1/4, and one leading minus is accepted. Blank input
// means no pickup and is not an error, while a zero denominator has a message of its own, apart
// from malformed text.
TEST(StructureInput, PickupLengthsAreExactFractionsOfAWholeNote) {
    EXPECT_EQ(parse_pickup("3/8"), Fraction(3, 8));
    EXPECT_EQ(parse_pickup("0.25"), Fraction(1, 4));
    EXPECT_EQ(parse_pickup(" 1 "), Fraction(1));
    EXPECT_EQ(parse_pickup("-0.5"), Fraction(-1, 2));
    EXPECT_EQ(parse_pickup("   "), std::nullopt);
    EXPECT_EQ(value_error([] { parse_pickup("1/0"); }), "zero_denominator");
    for (const char* text : {"half", "1/x", "1..", "0.2.5", "--1"}) {
        EXPECT_EQ(value_error([&] { parse_pickup(text); }), "pickup_not_a_fraction") << text;
    }
}

// "1, 2,," splits into "1", " 2" and two empty pieces, which are dropped. A piece that holds
// something other than a number is an error and is not skipped.
TEST(StructureInput, VoltaNumbersDropEmptyPieces) {
    EXPECT_EQ(parse_volta("1, 2,,"), (std::vector<int>{1, 2}));
    EXPECT_EQ(parse_volta(""), std::vector<int>{});
    EXPECT_EQ(value_error([] { parse_volta("1, two"); }), "volta_not_numbers");
}

// Four octaves are 4 × 12 = 48 semitones, and both ends are allowed. Refused input gives
// `std::nullopt` here, not an exception.
TEST(StructureInput, SemitonesAreNonZeroWithinFourOctaves) {
    EXPECT_EQ(parse_semitones("-48"), -48);
    EXPECT_EQ(parse_semitones(" 12 "), 12);
    for (const char* text : {"0", "49", "-49", "1.5", ""}) {
        EXPECT_EQ(parse_semitones(text), std::nullopt) << text;
    }
}

// Both separators may be mixed, with spaces around them. An empty tuning is refused just like 200,
// which lies above 127, and the message comes in the language passed in.
TEST(StaffNotationText, TuningTakesCommasAndSemicolons) {
    EXPECT_EQ(parse_tuning("40; 45, 50,55 ,59,64", "cs"),
              (std::vector<int>{40, 45, 50, 55, 59, 64}));
    for (const char* text : {"", "40, 200", "40, e"}) {
        EXPECT_EQ(value_error([&] { parse_tuning(text, "cs"); }),
                  "Ladění musí obsahovat MIDI čísla 0 až 127.")
            << text;
    }
    EXPECT_EQ(value_error([] { parse_tuning("", "en"); }),
              "The tuning must hold MIDI numbers 0 to 127.");
}

// "C4" is stored in lower case and the words after 36 are ignored. "x=3" is skipped because x is
// not a pitch, and of the two d4 lines the later one, 40, wins.
TEST(StaffNotationText, PercussionMapLinesStartWithAPitchAndANumber) {
    EXPECT_EQ(parse_percussion_map("C4 = 36 Velký buben 1\nx=3\nd4=38\nd4=40", "cs"),
              (PercussionMap{{"c4", 36}, {"d4", 40}}));
    EXPECT_EQ(parse_percussion_map("", "cs"), PercussionMap{});
    // A number out of range is an error even though a line without a pitch is merely skipped.
    EXPECT_EQ(value_error([] { parse_percussion_map("d4=300", "cs"); }),
              "Bicí mapa smí obsahovat MIDI čísla 0 až 127.");
}

TEST(StaffNotationText, TheMapTextReadsBackAsTheMap) {
    const PercussionMap map = {{"c4", 36}, {"e4", 42}};
    const std::string text = percussion_map_text(map, "en");
    // Only the start is compared, since more text may follow the number on a line.
    EXPECT_EQ(text.substr(0, 5), "c4=36");
    EXPECT_EQ(parse_percussion_map(text, "en"), map);
    // An empty map shows the default one.
    EXPECT_FALSE(percussion_map_text({}, "cs").empty());
}

// Staff numbers count from 1 and keep the part's own order: 2 is Oboe, 5 has no staff and is left
// out, 1 is Flute.
TEST(ScoreDialogLines, PartsNameTheirStavesAndSkipUnknownNumbers) {
    const PartDefinition part("Winds", {2, 5, 1});
    EXPECT_EQ(part_line(part, {"Flute", "Oboe"}), "Winds: Oboe, Flute");
}

// Only the severity word is translated; the message is shown as it was given.
TEST(ScoreDialogLines, ReviewLinesNameTheSeverity) {
    const ReviewIssue issue{.severity = "warning", .code = "x", .message = "Missing title."};
    EXPECT_EQ(review_line(issue, "en"), "warning: Missing title.");
    EXPECT_EQ(review_line(issue, "cs"), "varování: Missing title.");
    EXPECT_EQ(review_line({.severity = "info", .code = {}, .message = "m"}, "cs"), "informace: m");
}

}  // namespace
}  // namespace brevino
