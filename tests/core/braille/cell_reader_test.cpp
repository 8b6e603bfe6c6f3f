/*
 * Checks how single braille characters are read back as notes, rests and octave signs. Each reader
 * takes one character and gives an empty result when the cell is not of its kind. The tests also
 * run octave cells through the note and rest readers, since a cell must not be taken for two
 * things at once.
 */
#include "core/braille/braille_cell_reader.h"

#include <gtest/gtest.h>

#include "core/braille/braille_cells.h"

namespace brevino {
namespace {

// Lets the cases be written as dot numbers; an empty string stands for the blank cell.
char32_t ch(const char* dot_string) {
    return braille_char(dots(dot_string));
}

TEST(BrailleCellReader, ReadsNoteCells) {
    // Dots 1, 2, 4 and 5 give the step; dots 3 and 6 give the value. For c, 145 is an eighth,
    // adding 6 a quarter, adding 3 a half, adding both a whole. A step of 0 marks a cell that must
    // be refused.
    const std::tuple<const char*, char, Duration> cases[] = {
        {"1456", 'c', Duration::QUARTER}, {"1345", 'c', Duration::HALF},
        {"145", 'c', Duration::EIGHTH},   {"13456", 'c', Duration::WHOLE},
        {"124", 'e', Duration::EIGHTH},   {"1256", 'g', Duration::QUARTER},
        {"2456", 'b', Duration::QUARTER}, {"234", 'a', Duration::HALF},
        {"13", 0, Duration::EIGHTH},  // not a step: dots 1 only
        {"146", 0, Duration::EIGHTH},
    };
    for (const auto& [dot_string, step, value] : cases) {
        const auto read = braille_cell_to_pitch(ch(dot_string));
        if (step == 0) {
            EXPECT_FALSE(read) << dot_string;
        } else {
            // ASSERT stops the test here, because the next line dereferences the optional.
            ASSERT_TRUE(read) << dot_string;
            EXPECT_EQ(*read, std::make_pair(step, value)) << dot_string;
        }
    }
    EXPECT_FALSE(braille_cell_to_pitch(U'c'));
    EXPECT_FALSE(braille_cell_to_pitch(0x2840));  // an eight-dot cell
    EXPECT_EQ(pitch_from_braille(ch("124"), 5), std::make_pair(Pitch('e', 5), Duration::EIGHTH));
    // Without an octave argument the pitch lands in octave 4.
    EXPECT_EQ(pitch_from_braille(ch("1456")), std::make_pair(Pitch('c', 4), Duration::QUARTER));
    EXPECT_FALSE(pitch_from_braille(ch("146")));  // a sharp sign
}

TEST(BrailleCellReader, ReadsRestsAndOctaveSigns) {
    EXPECT_EQ(rest_from_braille(ch("1346")), Duration::EIGHTH);
    EXPECT_EQ(rest_from_braille(ch("1236")), Duration::QUARTER);
    EXPECT_EQ(rest_from_braille(ch("136")), Duration::HALF);
    EXPECT_EQ(rest_from_braille(ch("134")), Duration::WHOLE);
    EXPECT_FALSE(rest_from_braille(ch("1456")));
    EXPECT_FALSE(rest_from_braille(U'm'));
    const std::pair<const char*, int> octaves[] = {{"4", 1},  {"45", 2}, {"456", 3}, {"5", 4},
                                                   {"46", 5}, {"56", 6}, {"6", 7}};
    for (const auto& [dot_string, octave] : octaves) {
        EXPECT_EQ(octave_from_braille(ch(dot_string)), octave) << dot_string;
        EXPECT_FALSE(braille_cell_to_pitch(ch(dot_string))) << dot_string;
        EXPECT_FALSE(rest_from_braille(ch(dot_string))) << dot_string;
    }
    // Neither a lone dot 3 nor the blank cell is an octave sign.
    EXPECT_FALSE(octave_from_braille(ch("3")));
    EXPECT_FALSE(octave_from_braille(ch("")));
}

}  // namespace
}  // namespace brevino
