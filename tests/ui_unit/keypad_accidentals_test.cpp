/*
 * Checks the rule by which a second press of a keypad accidental doubles it, with times passed in
 * so that no test has to wait. pressed() remembers a key and value() works out what the next one
 * means.
 */
#include "ui/controllers/keypad_accidentals.h"

#include <gtest/gtest.h>

namespace brevino {
namespace {

using Clock = KeypadAccidentals::Clock;
using std::chrono::milliseconds;

TEST(KeypadAccidentalsTest, ASecondPressSoonAfterDoublesSharpsAndFlats) {
    const Clock::time_point start{};
    struct Case {
        KeypadAccidental first;
        KeypadAccidental second;
        milliseconds after;
        int value;
    };
    using enum KeypadAccidental;
    // The limit is inclusive: flats exactly DOUBLE_PRESS apart give -2, while sharps 451 ms apart
    // give 1. A different key starts afresh, and naturals stay 0.
    for (const Case& c :
         {Case{SHARP, SHARP, milliseconds(100), 2},
          Case{FLAT, FLAT, KeypadAccidentals::DOUBLE_PRESS, -2},
          Case{SHARP, SHARP, milliseconds(451), 1}, Case{SHARP, FLAT, milliseconds(100), -1},
          Case{NATURAL, NATURAL, milliseconds(100), 0},
          Case{FLAT, NATURAL, milliseconds(100), 0}}) {
        KeypadAccidentals keys;
        keys.pressed(c.first, start);
        EXPECT_EQ(keys.value(c.second, start + c.after), c.value)
            << static_cast<int>(c.first) << " " << c.after.count();
    }
}

TEST(KeypadAccidentalsTest, ANaturalOrAForgottenPressLeavesNothingToDouble) {
    const Clock::time_point start{};
    KeypadAccidentals keys;
    EXPECT_EQ(keys.value(KeypadAccidental::SHARP, start), 1);
    keys.pressed(KeypadAccidental::NATURAL, start);
    EXPECT_FALSE(keys.pending());
    keys.pressed(KeypadAccidental::SHARP, start);
    EXPECT_TRUE(keys.pending());
    keys.forget();
    // Ten milliseconds would be soon enough to double to 2, had forget() not cleared the sharp.
    EXPECT_EQ(keys.value(KeypadAccidental::SHARP, start + milliseconds(10)), 1);
}

}  // namespace
}  // namespace brevino
