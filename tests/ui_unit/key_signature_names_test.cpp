/*
 * Checks how a count of sharps (positive) or flats (negative) is named as a major key in Czech and
 * English.
 */
#include "ui/dialogs/key_signature_names.h"

#include <gtest/gtest.h>

namespace brevino {
namespace {

TEST(KeySignatureNames, MajorKeyAndItsSignsAsMusiciansSayThem) {
    struct Case {
        int fifths;
        const char* czech;
        const char* english;
    };
    // Czech needs three forms of the noun (1 křížek, 3 křížky, 5 křížků) and its own letters: H is
    // English B, and B is B flat. Past seven signs, as with 8, no key is named, just the signs.
    for (const Case& c : {Case{0, "C dur (bez předznamenání)", "C major (no sharps or flats)"},
                          Case{1, "G dur (1 křížek)", "G major (1 sharp)"},
                          Case{3, "A dur (3 křížky)", "A major (3 sharps)"},
                          Case{5, "H dur (5 křížků)", "B major (5 sharps)"},
                          Case{7, "Cis dur (7 křížků)", "C sharp major (7 sharps)"},
                          Case{-1, "F dur (1 béčko)", "F major (1 flat)"},
                          Case{-2, "B dur (2 béčka)", "B flat major (2 flats)"},
                          Case{-6, "Ges dur (6 béček)", "G flat major (6 flats)"},
                          Case{8, "8 křížků", "8 sharps"}}) {
        EXPECT_EQ(key_signature_name(c.fifths, "cs"), c.czech) << c.fifths;
        EXPECT_EQ(key_signature_name(c.fifths, "en"), c.english) << c.fifths;
    }
}

}  // namespace
}  // namespace brevino
