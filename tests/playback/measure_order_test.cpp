/*
 * Checks the order in which measures are played once repeats, endings and navigation jumps are
 * followed. Each table row gives a number of plain quarter-note measures and the markings to lay
 * over them; one parameterized test builds the score and compares the returned list of measure
 * indices. Two separate tests cover what a single row cannot express: markings spread over staves
 * of unequal length, and a score without measures. Indices count from 0, and a measure appears
 * once for each time it is played.
 */
#include "playback/measure_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score_builder.h"

namespace brevino {
namespace {

using testing::quarter_measures;
using testing::score;

// What is written at one measure index.
struct Mark {
    // Must be below the row's measure count, since the test uses it to index the measures without
    // a check.
    int index;
    // A mark overwrites all four properties of its measure, so these defaults apply to whatever a
    // row leaves out. Two marks on one index would not combine; the later would win.
    std::string barline = "normal";
    std::vector<int> voltas{};
    std::string marker{};
    std::string jump{};
};

struct OrderCase {
    // Becomes part of the GoogleTest name through the lambda at the end of the table, so it must
    // be unique and use only letters, digits and underscores.
    std::string name;
    int measures;
    std::vector<Mark> marks;
    std::vector<int> expected;
};

class PerformanceOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PerformanceOrder, FollowsTheMarkings) {
    const OrderCase& test = GetParam();
    std::vector<Measure> measures = quarter_measures(test.measures);
    for (const Mark& mark : test.marks) {
        Measure& measure = measures[static_cast<std::size_t>(mark.index)];
        measure.end_barline = mark.barline;
        measure.volta_numbers = mark.voltas;
        measure.navigation_marker = mark.marker;
        measure.navigation_jump = mark.jump;
    }
    EXPECT_EQ(playback_measure_order(score(measures)), test.expected);
}

// In "Voltas", measure 1 is the first ending and repeats to 0; the second pass skips it and goes
// on with 2, giving 0, 1, 0, 2, 3. After a da capo, repeats are not taken again and the last
// ending is chosen at once: in "LastPassVoltaAfterDaCapo" the return to the start skips measure 0,
// which belongs to pass 1, and continues 1, 2, 3. Markings such as fine and to_coda take effect
// only after the jump.
INSTANTIATE_TEST_SUITE_P(
    Markings, PerformanceOrder,
    ::testing::Values(
        OrderCase{"Plain", 3, {}, {0, 1, 2}},
        OrderCase{"RepeatToStart", 3, {{.index = 1, .barline = "repeat_end"}}, {0, 1, 0, 1, 2}},
        OrderCase{"RepeatFromStartBarline",
                  4,
                  {{.index = 0, .barline = "repeat_start"}, {.index = 2, .barline = "repeat_end"}},
                  {0, 1, 2, 1, 2, 3}},
        OrderCase{"RepeatBothChainsTwoRepeats",
                  3,
                  {{.index = 0, .barline = "repeat_both"}, {.index = 1, .barline = "repeat_end"}},
                  {0, 0, 1, 1, 2}},
        OrderCase{
            "Voltas",
            4,
            {{.index = 1, .barline = "repeat_end", .voltas = {1}}, {.index = 2, .voltas = {2}}},
            {0, 1, 0, 2, 3}},
        OrderCase{
            "EndingOfTwoPassesThenTheThird",
            4,
            {{.index = 1, .barline = "repeat_end", .voltas = {1, 2}}, {.index = 2, .voltas = {3}}},
            {0, 1, 0, 1, 0, 2, 3}},
        OrderCase{"EndingsOfOneToFiveAndSixToEight",
                  4,
                  {{.index = 1, .barline = "repeat_end", .voltas = {1, 2, 3, 4, 5}},
                   {.index = 2, .barline = "repeat_end", .voltas = {6, 7, 8}}},
                  {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2, 0, 2, 0, 2, 3}},
        OrderCase{"DaCapoAlFine",
                  4,
                  {{.index = 1, .marker = "fine"}, {.index = 3, .jump = "dc_al_fine"}},
                  {0, 1, 2, 3, 0, 1}},
        OrderCase{"FineIgnoredBeforeTheJump", 3, {{.index = 0, .marker = "fine"}}, {0, 1, 2}},
        OrderCase{"DalSegnoAlCoda",
                  5,
                  {{.index = 1, .marker = "segno"},
                   {.index = 2, .jump = "to_coda"},
                   {.index = 3, .jump = "ds_al_coda"},
                   {.index = 4, .marker = "coda"}},
                  {0, 1, 2, 3, 1, 2, 4}},
        OrderCase{"PlainDaCapoPlaysToTheEnd", 3, {{.index = 1, .jump = "dc"}}, {0, 1, 0, 1, 2}},
        OrderCase{
            "DalSegnoWithoutSegnoGoesToTheStart", 2, {{.index = 1, .jump = "ds"}}, {0, 1, 0, 1}},
        OrderCase{"AlCodaWithoutCodaEnds",
                  3,
                  {{.index = 0, .jump = "to_coda"}, {.index = 2, .jump = "dc_al_coda"}},
                  {0, 1, 2, 0}},
        OrderCase{"RepeatNotTakenAgainAfterDaCapo",
                  3,
                  {{.index = 0, .barline = "repeat_end"}, {.index = 2, .jump = "dc"}},
                  {0, 0, 1, 2, 0, 1, 2}},
        OrderCase{"LastPassVoltaAfterDaCapo",
                  4,
                  {{.index = 0, .barline = "repeat_end", .voltas = {1}},
                   {.index = 1, .voltas = {2}},
                   {.index = 2, .jump = "dc"}},
                  {0, 1, 2, 1, 2, 3}}),
    [](const auto& info) { return info.param.name; });

TEST(PerformanceOrderTest, GathersMarkingsOverAllVoices) {
    std::vector<Measure> first = quarter_measures(2);
    std::vector<Measure> second = quarter_measures(3);
    // The first staff ends at index 1, so reading the markings from that staff alone would miss
    // both the third measure and its repeat.
    second[2].end_barline = "repeat_end";  // only the longer voice has index 2
    Score piece = score(std::vector<Staff>{testing::staff(first), testing::staff(second)});
    EXPECT_EQ(playback_measure_order(piece), (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST(PerformanceOrderTest, EmptyScoreHasNoOrder) {
    Score piece = score(quarter_measures(1));
    // The staff and its voice remain but hold no measures, so the result must be an empty list and
    // not one that starts at index 0.
    piece.staves[0].voices[0].measures.clear();
    EXPECT_TRUE(playback_measure_order(piece).empty());
}

}  // namespace
}  // namespace brevino
