/*
 * Checks the score's building blocks from shared text up to the whole score: their defaults, which
 * bad input is repaired and which is refused, and how copies behave. Copies act as separate
 * values, while the staves that nobody wrote to remain shared between them.
 */
#include "core/model/score.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brevino {
namespace {

TEST(SharedTextTest, CopiesShareAndComparisonsReadTheContent) {
    const SharedText text = std::string("#c4 ?j");
    const SharedText copy = text;  // NOLINT: the copy is the point
    // Equal addresses show that the copy shares one string; the SharedText built separately below
    // must be equal by content alone.
    EXPECT_EQ(&copy.str(), &text.str());
    EXPECT_EQ(SharedText("#c4 ?j"), text);
    EXPECT_NE(SharedText("#d4"), text);
    EXPECT_EQ(text, "#c4 ?j");
    EXPECT_TRUE(SharedText("").empty());
    EXPECT_EQ(SharedText(""), SharedText());
}

TEST(MeasureTest, CapacityAndUsed) {
    Measure measure{.number = 1};
    EXPECT_EQ(measure.capacity(), 1);
    EXPECT_EQ(measure.used(), 0);
    // The override replaces the time signature's 4/4 for the capacity.
    measure.capacity_override_numerator = 1;
    measure.capacity_override_denominator = 4;
    EXPECT_EQ(measure.capacity(), Fraction(1, 4));
    // A zero numerator switches the override off, so the capacity falls back to 4/4 and, further
    // down, to 6/8 = 3/4.
    measure.capacity_override_numerator = 0;
    measure.capacity_override_denominator = 8;
    EXPECT_EQ(measure.capacity(), 1);
    measure.numerator = 6;
    measure.denominator = 8;
    // The dotted quarter is 3/8 and the rest 1/8, which makes 1/2 used.
    measure.events = {Note({Pitch("c")}, Duration::QUARTER, true), Rest(Duration::EIGHTH)};
    EXPECT_EQ(measure.capacity(), Fraction(3, 4));
    EXPECT_EQ(measure.used(), Fraction(1, 2));
}

TEST(StaffTest, ClampsAndRepairsOnConstruction) {
    // Out-of-range numbers are pulled to the nearest limit, 200 to 127 and -60 to -48, and an
    // unknown notation style becomes "standard". Nothing throws, in contrast to a voice's stem
    // direction.
    const Staff staff(StaffFields{.midi_program = 200,
                                  .transposition = -60,
                                  .notation_style = "tab",
                                  .volume = 300,
                                  .pan = -5});
    EXPECT_EQ(staff.volume, 127);
    EXPECT_EQ(staff.pan, 0);
    EXPECT_EQ(staff.midi_program, 127);
    EXPECT_EQ(staff.transposition, -48);
    EXPECT_EQ(staff.notation_style, "standard");
    EXPECT_EQ(Staff(StaffFields{.notation_style = "standard_and_tab"}).notation_style,
              "standard_and_tab");
    EXPECT_EQ(percussion_lookup({{"c4", 36}, {"d4", 38}}, "d4"), 38);
    // A key that is not in the list gives nullopt, not a default sound.
    EXPECT_EQ(percussion_lookup({{"c4", 36}}, "e4"), std::nullopt);
}

TEST(VoiceTest, StemDirectionIsValidated) {
    EXPECT_EQ(Voice().stem_direction, "auto");
    EXPECT_NO_THROW(Voice(2, {Measure{}}, "down"));
    try {
        Voice(1, {Measure{}}, "sideways");
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid stem direction: sideways");
    }
}

TEST(PartDefinitionTest, NeedsNameThenStaves) {
    EXPECT_EQ(PartDefinition("Violin", {1}).staff_numbers(), std::vector<int>{1});
    // A name of only blanks counts as no name. The second case lacks both name and staves and must
    // report the name, which fixes the order of the checks.
    const struct {
        std::string name;
        std::vector<int> staves;
        const char* message;
    } failures[] = {
        {"  \t", {1}, "A part must have a name"},
        {"", {}, "A part must have a name"},
        {"Piano", {}, "A part must contain at least one staff"},
    };
    for (const auto& f : failures) {
        try {
            PartDefinition(f.name, f.staves);
            ADD_FAILURE() << f.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), f.message);
        }
    }
}

TEST(ScoreTest, BlankScoreHasEveryDefault) {
    const Score score = Score::blank();
    // ASSERT stops the test here, since the next line would index into an empty list.
    ASSERT_EQ(score.staves.size(), 1u);
    const Staff& staff = score.staves[0];
    EXPECT_EQ(staff.name, "unnamed1");
    EXPECT_EQ(staff.number, 1);
    EXPECT_EQ(staff.clef, "treble");
    EXPECT_EQ(staff.key_signature, 0);
    ASSERT_EQ(staff.voices.size(), 1u);
    EXPECT_EQ(staff.voices[0].number, 1);
    EXPECT_EQ(staff.voices[0].stem_direction, "auto");
    ASSERT_EQ(staff.voices[0].measures.size(), 1u);
    const Measure& measure = staff.voices[0].measures[0];
    EXPECT_EQ(measure.number, 1);
    EXPECT_EQ(measure.numerator, 4);
    EXPECT_EQ(measure.denominator, 4);
    EXPECT_TRUE(measure.events.empty());
    EXPECT_EQ(staff.tuning, (std::vector<int>{40, 45, 50, 55, 59, 64}));
    EXPECT_EQ(score.tempo_bpm, 120);
    EXPECT_TRUE(score.parts.empty());
}

TEST(ScoreTest, CopiesAreIndependentValuesThatShareUntouchedParts) {
    Score original = Score::blank();
    // The second staff is added before the snapshot, so both scores hold it and it serves as the
    // untouched element later.
    original.staves.push_back(Staff(StaffFields{.number = 2, .name = "Bass"}));
    const Score snapshot = original;

    // The write goes down through staff, voice, measure and events, and each level has to detach
    // from the snapshot for it to stay empty.
    original.staves[0].voices[0].measures[0].events.push_back(Rest(Duration::QUARTER));
    original.staves[0].name = "Melody";

    // Reading through a const reference picks the const accessors, so the checks themselves cannot
    // detach anything.
    const Score& current = original;
    EXPECT_TRUE(snapshot.staves[0].voices[0].measures[0].events.empty());
    EXPECT_EQ(snapshot.staves[0].name, "unnamed1");
    EXPECT_EQ(current.staves[0].voices[0].measures[0].events.size(), 1u);
    EXPECT_FALSE(current.staves.shares_element(snapshot.staves, 0));
    EXPECT_TRUE(current.staves.shares_element(snapshot.staves, 1));
    EXPECT_NE(current, snapshot);
    EXPECT_EQ(Score(snapshot), snapshot);
}

}  // namespace
}  // namespace brevino
