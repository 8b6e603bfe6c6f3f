/*
 * Checks how notes, rests and numbers become Unicode braille cells, and how those cells become the
 * characters of two ASCII tables. Expected cells are written as dot numbers, such as "5 1456 3"
 * for three cells, and cells() turns them into the text to compare. The dot rule behind cell() and
 * cells() is therefore tested against literal code points, since the other expectations rest on
 * it. Both ASCII tables are also run through their 64 patterns there and back.
 */
#include "core/braille/event_braille.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "core/braille/braille_ascii.h"
#include "core/braille/braille_cells.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// Shortens the table below. The pitches are taken by value and moved into the note.
Note note(std::vector<Pitch> pitches, Duration value, bool dotted = false) {
    return Note(std::move(pitches), value, dotted);
}

// Lets a table entry set fields the Note constructor does not take. It works on its own copy and
// returns it. The change is a plain function pointer, so the lambdas passed in cannot capture
// anything.
Note with(Note base, void (*change)(Note&)) {
    change(base);
    return base;
}

// The dots hold one group of digits per cell, with blanks between the cells; the name is printed
// when a case fails.
struct EventCase {
    const char* name;
    Event event;
    bool octave_signs;
    const char* dots;
};

TEST(EventToBraille, GivesTheCellsOfNotesAndRests) {
    // The dots of a note join its name and its value. The c is 145; a quarter adds dot 6, a half
    // adds dot 3, a whole adds both and an eighth adds none. The shorter values reuse these
    // shapes: a 16th d is 15 with 3 and 6, thus 1356. Rests share shapes in the same way, 134
    // serving for whole and 16th.
    const EventCase cases[] = {
        {"quarter c", note({Pitch('c', 4)}, Duration::QUARTER), false, "1456"},
        {"half c", note({Pitch('c', 4)}, Duration::HALF), false, "1345"},
        {"whole c", note({Pitch('c', 4)}, Duration::WHOLE), false, "13456"},
        {"eighth c", note({Pitch('c', 4)}, Duration::EIGHTH), false, "145"},
        {"16th d as whole", note({Pitch('d', 4)}, Duration::SIXTEENTH), false, "1356"},
        {"32nd e as half", note({Pitch('e', 4)}, Duration::THIRTY_SECOND), false, "1234"},
        {"64th f as quarter", note({Pitch('f', 4)}, Duration::SIXTY_FOURTH), false, "12456"},
        {"breve g", note({Pitch('g', 4)}, Duration::BREVE), false, "12356"},
        {"dotted quarter c4", note({Pitch('c', 4)}, Duration::QUARTER, true), true, "5 1456 3"},
        {"tied dotted quarter c4",
         with(note({Pitch('c', 4)}, Duration::QUARTER, true), [](Note& n) { n.tie_start = true; }),
         true, "5 1456 4 14 3"},
        {"chord c4 e4", note({Pitch('c', 4), Pitch('e', 4)}, Duration::HALF), true,
         "5 1345 5 1234"},
        {"f sharp 5", note({Pitch('f', 5, 1)}, Duration::QUARTER), true, "46 146 12456"},
        {"b double flat 3", note({Pitch('b', 3, -2)}, Duration::EIGHTH), true, "456 126 126 245"},
        {"a double sharp 0", note({Pitch('a', 0, 2)}, Duration::EIGHTH), true, "4 146 146 24"},
        {"octave 1 and 9", note({Pitch('a', 1), Pitch('c', 9)}, Duration::EIGHTH), true,
         "4 24 6 145"},
        {"open string by fingering",
         with(note({Pitch('g', 3)}, Duration::QUARTER, true), [](Note& n) { n.fingering = "0"; }),
         false, "1256 13 3"},
        {"open string articulation",
         with(note({Pitch('g', 3)}, Duration::QUARTER),
              [](Note& n) { n.articulations = {"open_string"}; }),
         false, "1256 13"},
        {"quintuplet eighth",
         with(note({Pitch('c', 4)}, Duration::EIGHTH),
              [](Note& n) {
                  // The group's number is spelled out: 3456 15 is how number_to_braille() writes
                  // five, and cell 3 follows it before the note.
                  n.tuplet_actual = 5;
                  n.tuplet_normal = 4;
              }),
         false, "3456 15 3 145"},
        {"triplet eighth",
         with(note({Pitch('c', 4)}, Duration::EIGHTH),
              [](Note& n) {
                  // Three in the time of two has a single cell of its own, 23, instead of a
                  // spelled number.
                  n.tuplet_actual = 3;
                  n.tuplet_normal = 2;
              }),
         false, "23 145"},
        {"double dotted half c4",
         with(note({Pitch('c', 4)}, Duration::HALF), [](Note& n) { n.double_dotted = true; }),
         false, "1345 3 3"},
        {"double dotted quarter rest",
         Rest(RestFields{.duration = Duration::QUARTER, .double_dotted = true}), false, "1236 3 3"},
        {"acciaccatura before its octave sign",
         with(note({Pitch('d', 5)}, Duration::EIGHTH),
              [](Note& n) { n.grace = std::string(ACCIACCATURA); }),
         true, "26 46 15"},
        {"appoggiatura",
         with(note({Pitch('d', 5)}, Duration::EIGHTH),
              [](Note& n) { n.grace = std::string(APPOGGIATURA); }),
         false, "5 26 15"},
        {"whole rest", Rest(Duration::WHOLE), true, "134"},
        {"16th rest", Rest(Duration::SIXTEENTH), true, "134"},
        {"longa rest", Rest(Duration::LONGA), true, "134"},
        {"half rest", Rest(Duration::HALF), true, "136"},
        {"32nd rest", Rest(Duration::THIRTY_SECOND), true, "136"},
        {"quarter rest", Rest(Duration::QUARTER), true, "1236"},
        {"64th rest", Rest(Duration::SIXTY_FOURTH), true, "1236"},
        {"dotted eighth rest", Rest(Duration::EIGHTH, true), true, "1346 3"},
    };
    for (const EventCase& test : cases) {
        // Fresh options for each case, so only the octave setting differs from the defaults.
        BrailleOptions options;
        options.show_octave_signs = test.octave_signs;
        EXPECT_EQ(event_to_braille(test.event, options), cells(test.dots)) << test.name;
    }
}

TEST(EventToBraille, LeavesOutTheTupletSignOnRequest) {
    Note triplet({Pitch('c', 4)}, Duration::EIGHTH);
    triplet.tuplet_actual = 3;
    triplet.tuplet_normal = 2;
    BrailleOptions options;
    // Octave signs are off so that the note's cell alone is left once the tuplet sign is gone.
    options.show_octave_signs = false;
    // The third argument drops the sign: the same triplet gives 23 145 in the table above.
    EXPECT_EQ(event_to_braille(triplet, options, false), cells("145"));
}

TEST(BrailleCells, FollowTheDotRule) {
    // Dot n adds 2 to the power n-1 to U+2800. Dots 1, 4, 5 and 6 add 1 + 8 + 16 + 32 = 57, which
    // is hexadecimal 39.
    EXPECT_EQ(cell({1, 4, 5, 6}), "\u2839");
    EXPECT_EQ(cell({}), "\u2800");
    EXPECT_EQ(cell({1, 2, 3, 4, 5, 6}), "\u283F");
    // Only dots 1 to 6 exist here, so a 7 is refused, and so is a character that is not a digit.
    EXPECT_THROW(cell({7}), std::invalid_argument);
    EXPECT_THROW(cells("1a"), std::invalid_argument);
}

TEST(BrailleCells, WriteNumbers) {
    // The number sign 3456 comes once, before the first digit, and zero is written as 245.
    EXPECT_EQ(number_to_braille(12), cells("3456 1 12"));
    EXPECT_EQ(number_to_braille(0), cells("3456 245"));
    // Covers the ten digits in one number that still fits a 32-bit int.
    EXPECT_EQ(number_to_braille(1234567890), cells("3456 1 12 14 145 15 124 1245 125 24 245"));
    EXPECT_THROW(number_to_braille(-1), std::invalid_argument);
}

TEST(UnicodeBrailleToEverest, UsesTheTableWithItsFourDifferences) {
    // The first four entries are the ones that differ from the table in UnicodeBrailleToBrf: both
    // use 8, V, U and the full stop, but for different patterns.
    const std::pair<const char*, char> cases[] = {
        {"1236", '8'},   {"46", 'V'},  {"136", '.'}, {"236", 'U'},  {"1", 'A'},  {"3456", '#'},
        {"123456", '='}, {"345", '>'}, {"126", '<'}, {"2356", '7'}, {"25", '3'}, {"456", '_'},
        {"4", '@'},      {"5", '"'},   {"56", ';'},  {"6", ','},    {"45", '^'},
    };
    for (const auto& [dot_string, expected] : cases) {
        EXPECT_EQ(unicode_braille_to_everest(cells(dot_string)), std::string(1, expected))
            << dot_string;
    }
    EXPECT_EQ(unicode_braille_to_everest(cell({})), " ");
    // Every pattern has its own character.
    std::string all;
    // A pattern is six bits, one per dot, so 0 to 63 covers them. The cast keeps a character from
    // turning into a negative number where char is signed.
    for (int pattern = 0; pattern < 64; ++pattern) {
        all.push_back(braille_ascii_char(pattern));
        EXPECT_EQ(braille_ascii_pattern(static_cast<unsigned char>(braille_ascii_char(pattern))),
                  pattern);
    }
    EXPECT_EQ(std::set<char>(all.begin(), all.end()).size(), 64U);
}

TEST(UnicodeBrailleToEverest, KeepsOtherTextAndBlanksAMisreadSeparator) {
    // Text that is not braille passes through, the accented í and the line break included.
    EXPECT_EQ(unicode_braille_to_everest("1. Klavír\n" + cells("126 1456 345")), "1. Klavír\n<?>");
    // Here two accented letters between cells become blanks, one per letter and not per byte: ěé
    // is four bytes in UTF-8 but gives two blanks.
    EXPECT_EQ(unicode_braille_to_everest(cells("126") + "ěé" + cells("345")), "<  >");
}

TEST(UnicodeBrailleToBrf, IsNorthAmericanBrailleAscii) {
    // The four patterns where the braille editor's table differs, and a few others.
    const std::pair<const char*, char> cases[] = {
        {"136", 'U'},    {"236", '8'}, {"1236", 'V'}, {"46", '.'},   {"1", 'A'},  {"3456", '#'},
        {"123456", '='}, {"345", '>'}, {"126", '<'},  {"2356", '7'}, {"25", '3'}, {"26", '5'},
        {"4", '@'},      {"5", '"'},   {"56", ';'},   {"6", ','},    {"45", '^'}, {"1256", '\\'},
    };
    for (const auto& [dot_string, expected] : cases) {
        EXPECT_EQ(unicode_braille_to_brf(cells(dot_string)), std::string(1, expected))
            << dot_string;
    }
    EXPECT_EQ(unicode_braille_to_brf("1. Klavír\n" + cells("126 1456 345")), "1. Klavír\n<?>");
    std::string all;
    for (int pattern = 0; pattern < 64; ++pattern) {
        all.push_back(brf_char(pattern));
        EXPECT_EQ(brf_pattern(static_cast<unsigned char>(brf_char(pattern))), pattern);
        // Lower-case letters must read back as the same pattern as their capitals; tolower()
        // leaves the other characters alone.
        EXPECT_EQ(brf_pattern(static_cast<unsigned char>(std::tolower(brf_char(pattern)))),
                  pattern);
    }
    EXPECT_EQ(std::set<char>(all.begin(), all.end()).size(), 64U);
    // The tilde and the bar are second spellings, accepted on reading only: they give the patterns
    // that are written as ^ and as the backslash.
    EXPECT_EQ(brf_pattern(U'~'), dots("45"));
    EXPECT_EQ(brf_pattern(U'|'), dots("1256"));
}

}  // namespace
}  // namespace brevino
