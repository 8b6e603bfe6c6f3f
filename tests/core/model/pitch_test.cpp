/*
 * Checks how pitches are validated, ordered, turned into MIDI keys and transposed.
 */
#include "core/model/pitch.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brevino {
namespace {

// Returns the message of the invalid_argument that make throws, or a fixed text if it returns
// normally. Any other exception type passes through and fails the test.
std::string failure_of(auto make) {
    try {
        make();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "no failure";
}

TEST(PitchTest, ValidatesStepOctaveAndAccidentalInThatOrder) {
    EXPECT_EQ(Pitch("C").step(), 'c');
    EXPECT_EQ(Pitch("C"), Pitch('c', 4, 0));
    EXPECT_EQ(failure_of([] { Pitch("h"); }), "Invalid pitch step: h");
    EXPECT_EQ(failure_of([] { Pitch("cis"); }), "Invalid pitch step: cis");
    // All three arguments are wrong here; the step is reported because it is checked first.
    EXPECT_EQ(failure_of([] { Pitch("h", 10, 3); }), "Invalid pitch step: h");
    EXPECT_EQ(failure_of([] { Pitch("c", 10, 3); }), "Octave must be between 0 and 9");
    EXPECT_EQ(failure_of([] { Pitch("c", -1); }), "Octave must be between 0 and 9");
    EXPECT_EQ(failure_of([] { Pitch("c", 4, 3); }), "Accidental must be between double-flat and double-sharp");
}

TEST(PitchTest, MidiKeyAndOrdering) {
    EXPECT_EQ(Pitch("c", 4).midi_key(), 60);
    // An octave adds 12 and octave 0 starts at key 12, so b sharp in octave 3 is 48 + 11 + 1 = 60,
    // the same key as c4.
    EXPECT_EQ(Pitch("b", 3, 1).midi_key(), 60);
    EXPECT_EQ(Pitch("a", 0).midi_key(), 21);
    // Ordered by step letter first, then octave, then accidental.
    EXPECT_LT(Pitch("a", 5), Pitch("b", 1));
    EXPECT_LT(Pitch("c", 4, 1), Pitch("c", 5, -2));
    EXPECT_LT(Pitch("c", 4, -1), Pitch("c", 4, 0));
}

TEST(PitchTest, TransposeSpellsWithSharpsAndClamps) {
    // Results are respelled even for 0 semitones: d flat comes back as c sharp. At the limits, c0
    // cannot go lower, and g9 plus 12 would be key 139 but stops at b9, key 131.
    const struct {
        Pitch from;
        int semitones;
        Pitch to;
    } cases[] = {
        {Pitch("b", 4), 1, Pitch("c", 5)},
        {Pitch("c", 0), -1, Pitch("c", 0)},
        {Pitch("g", 9), 12, Pitch("b", 9)},
        {Pitch("d", 4, -1), 0, Pitch("c", 4, 1)},
        {Pitch("e", 4, 1), 0, Pitch("f", 4)},
        {Pitch("c", 4, -2), 0, Pitch("a", 3, 1)},
        {Pitch("a", 4), -14, Pitch("g", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(transpose_pitch(c.from, c.semitones), c.to)
            << c.from.step() << c.from.octave() << " by " << c.semitones;
    }
}

}  // namespace
}  // namespace brevino
