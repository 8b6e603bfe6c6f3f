// What speech hears of an announcement: the figures whose punctuation carries
// the meaning said in words, note names as the language has them.
#include <gtest/gtest.h>

#include "core/announcer/spoken_text.h"

namespace brevino {
namespace {

// The same written text goes through both languages, so a Czech phrase may stand in the English
// column with only its figures changed.
struct SpokenCase {
    std::string written;
    std::string english;
    std::string czech;
};

TEST(SpokenText, PositionsAreSaidAsMusiciansSayThem) {
    // A fraction above one is split: 7/2 is 3 and a half, 11/4 is 2 and 3 quarters. 5/8 is below
    // one and has no whole part. A denominator without a word of its own, as in 2/11, is read as
    // "over" or "lomeno", and a whole number stays as it is.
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
        EXPECT_EQ(spoken_text(c.written, "en"), c.english) << c.written;
        EXPECT_EQ(spoken_text(c.written, "cs"), c.czech) << c.written;
    }
}

TEST(SpokenText, OtherFiguresAndSeveralPositionsInOneText) {
    // Only the fractions after "plus" change; the time signature 3/4 between them must stay a
    // figure.
    EXPECT_EQ(spoken_text("4c4, measure 2 plus 3/2, time signature 3/4, plus 1/2", "en"),
              "4 c 4, measure 2 plus 1 and a half, time signature 3/4, plus a half");
    // Czech uses "takt" for the time signature and for the measure, so 3/4 after it is kept too.
    EXPECT_EQ(spoken_text("takt 3/4, takt 1 plus 0", "cs"), "takt 3/4, takt 1 plus 0");
    EXPECT_EQ(spoken_text("takt 1 plus 1/2.", "cs"), "takt 1 plus půl.");
    // A fraction with no numerator, no denominator or a zero denominator is left as written.
    EXPECT_EQ(spoken_text("plus /2 plus 3/ plus 1/0", "en"), "plus /2 plus 3/ plus 1/0");
}

TEST(SpokenText, NoteNamesSayTheirDotsAndTheLanguagesNames) {
    // A dot after a note may be a dotted value or a full stop. Before a comma or a lower-case word
    // it is a dot of the note; before a capital, including Č, the last one ends the sentence, so
    // "4d8.. Takt" is dotted once. Czech turns b into h and bes into b, so the two must not be
    // replaced one after the other.
    const SpokenCase cases[] = {
        {"4g2., takt 8", "4 g 2 dotted, takt 8", "4 g 2 s tečkou, takt 8"},
        {"4c4.., takt 2", "4 c 4 double dotted, takt 2", "4 c 4 se dvěma tečkami, takt 2"},
        {"4cis8", "4 c sharp 8", "4 cis 8"},
        {"4b4", "4 b 4", "4 h 4"},
        {"3bes16", "3 b flat 16", "3 b 16"},
        {"5bis1", "5 b sharp 1", "5 his 1"},
        {"4ees2 4aes2", "4 e flat 2 4 a flat 2", "4 es 2 4 as 2"},
        {"4aeses4 4fisis4", "4 a double flat 4 4 f double sharp 4", "4 asas 4 4 fisis 4"},
        {"2beses4", "2 b double flat 4", "2 heses 4"},
        {"4dbreve", "4 d breve", "4 d breve"},
        {"čtvrťová b4 cis5, tečka", "čtvrťová b 4 c sharp 5, tečka", "čtvrťová h 4 cis 5, tečka"},
        {"4c4 smazáno.", "4 c 4 smazáno.", "4 c 4 smazáno."},
        {"Undone: insert 4c4. Measure 1", "Undone: insert 4 c 4. Measure 1",
         "Undone: insert 4 c 4. Measure 1"},
        {"vložení 4d8.. Takt 2", "vložení 4 d 8 dotted. Takt 2", "vložení 4 d 8 s tečkou. Takt 2"},
        {"smazání 4e4. Část", "smazání 4 e 4. Část", "smazání 4 e 4. Část"},
        {"4f2. a dál", "4 f 2 dotted a dál", "4 f 2 s tečkou a dál"},
    };
    for (const SpokenCase& c : cases) {
        EXPECT_EQ(spoken_text(c.written, "en"), c.english) << c.written;
        EXPECT_EQ(spoken_text(c.written, "cs"), c.czech) << c.written;
    }
}

TEST(SpokenText, QuantitiesSignsAndRatiosInWords) {
    // Without "plus" a fraction is a quantity: 1/4 is "one quarter", not "a quarter". A sign is
    // said only where it stands before a number and after a blank, so Ctrl+Shift+B and 12-tone
    // stay whole.
    const SpokenCase cases[] = {
        {"chybí 1/4 celé noty", "chybí one quarter celé noty", "chybí jedna čtvrtina celé noty"},
        {"overfull by 3/8 whole notes.", "overfull by 3 eighths whole notes.",
         "overfull by tři osminy whole notes."},
        {"1/2", "one half", "jedna polovina"},
        {"5/4:", "1 and one quarter:", "1 a jedna čtvrtina:"},
        {"transposition -3 semitones", "transposition minus 3 semitones",
         "transposition minus 3 semitones"},
        {"transpozice +2 půltónů", "transpozice plus 2 půltónů", "transpozice plus 2 půltónů"},
        {"tuplet 3:2.", "tuplet 3 in 2.", "tuplet 3 ku 2."},
        {"Ctrl+Shift+B, F9, 12-tone", "Ctrl+Shift+B, F9, 12-tone", "Ctrl+Shift+B, F9, 12-tone"},
        {"", "", ""},
    };
    for (const SpokenCase& c : cases) {
        EXPECT_EQ(spoken_text(c.written, "en"), c.english) << c.written;
        EXPECT_EQ(spoken_text(c.written, "cs"), c.czech) << c.written;
    }
}

}  // namespace
}  // namespace brevino
