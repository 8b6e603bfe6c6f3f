// Beat positions are spoken in words; every other figure is left alone.
#include <gtest/gtest.h>

#include "core/announcer/spoken_fractions.h"

namespace brevino {
namespace {

struct SpokenCase {
    std::string written;
    std::string english;
    std::string czech;
};

TEST(SpokenFractions, PositionsAreSaidAsMusiciansSayThem) {
    // The whole part is split off first: 7/2 is 3 with 1/2 left, 11/4 is 2 with 3/4 left. Below
    // one, as in 5/8, no whole part or "and" is said. A denominator without a word of its own,
    // such as 11, is read as "over".
    const SpokenCase cases[] = {
        {"measure 1 plus 7/2", "measure 1 plus 3 and a half", "measure 1 plus 3 a půl"},
        {"plus 1/2", "plus a half", "plus půl"},
        {"plus 1/4", "plus a quarter", "plus čtvrt"},
        {"plus 11/4", "plus 2 and 3 quarters", "plus 2 a tři čtvrtě"},
        {"plus 1/3", "plus one third", "plus jedna třetina"},
        {"plus 5/3", "plus 1 and 2 thirds", "plus 1 a dvě třetiny"},
        {"plus 5/8", "plus 5 eighths", "plus 5 osmin"},
        {"plus 3/16", "plus 3 sixteenths", "plus tři šestnáctiny"},
        {"plus 2/11", "plus 2 over 11", "plus 2 lomeno 11"},
        {"plus 2", "plus 2", "plus 2"},
    };
    for (const SpokenCase& c : cases) {
        EXPECT_EQ(spoken_fractions(c.written, "en"), c.english) << c.written;
        EXPECT_EQ(spoken_fractions(c.written, "cs"), c.czech) << c.written;
    }
}

TEST(SpokenFractions, OtherFiguresAndSeveralPositionsInOneText) {
    // The word "plus" marks a position, so the 3/4 of the time signature stays as written.
    EXPECT_EQ(spoken_fractions("4c4, measure 2 plus 3/2, time signature 3/4, plus 1/2", "en"),
              "4c4, measure 2 plus 1 and a half, time signature 3/4, plus a half");
    // Punctuation right after the fraction is kept.
    EXPECT_EQ(spoken_fractions("takt 1 plus 1/2.", "cs"), "takt 1 plus půl.");
    // A missing numerator, a missing denominator and a zero denominator leave the text unchanged.
    EXPECT_EQ(spoken_fractions("plus /2 plus 3/ plus 1/0", "en"), "plus /2 plus 3/ plus 1/0");
}

}  // namespace
}  // namespace brevino
