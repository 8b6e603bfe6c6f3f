#include "io/braille_text/braille_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "braille_test_support.h"
#include "core/files/utf8_path.h"
#include "io/braille_text/braille_formats.h"
#include "io/braille_text/braille_lexer.h"
#include "io/braille_text/braille_text_error.h"

namespace brevino {
namespace {

using testing::describe_hand;

// A piano text with the given time signature and one line per measure.
Score parse(const std::string& time, const std::string& music,
            const std::string& name = "test.txt") {
    return parse_braille_score(time + "\n" + music + "\n", name);
}

std::string right(const Score& score, std::size_t measure = 0) {
    return describe_hand(score, 0, measure);
}
std::string left(const Score& score, std::size_t measure = 0) {
    return describe_hand(score, 1, measure);
}

std::string failure(const std::string& text) {
    try {
        parse_braille_score(text, "x.txt");
    } catch (const BrailleTextError& error) {
        return error.what();
    }
    return "";
}

struct HandCase {
    const char* name;
    const char* time;
    const char* hand;
    const char* right;  // as the right hand
};

TEST(ParseBrailleScore, ReadsHandsExactly) {
    const HandCase cases[] = {
        {"nearest octave after one sign", "#d4", "_?:$]", "c4:q d4:q e4:q f4:q"},
        // The value of a group of short notes stands on its first note only:
        // y is c of the whole family, d e f are c d e of the eighth family.
        {"group of sixteenths", "#a4", "ydef", "c5:16 c5:16 d5:16 e5:16"},
        {"surplus optional rest left out", "#b4", "_n8", "c4:h"},
        {"optional rest kept", "#b4", "_?8", "c4:q r:q"},
        {"tie after an eighth", "#a8", "_d@c", "c4:8~"},
        {"second octave sign belongs to the next note", "#a4", "_d_e", "c4:8 d4:8"},
        {"raised from b to c", "#b4", "_w?", "b4:q c5:q"},
        {"lowered from c to a", "#b4", "_?[", "c4:q a3:q"},
        {"default octave of the right hand", "#a4", "?", "c5:q"},
        {"accidentals", "#c4", "_%?<:*$", "c#4:q db4:q e4:q"},
        {"dotted half and quarter", "#d4", "_r'[", "g4:h. a4:q"},
        {"chord with third below", "#a4", "_$_+", "e4+c4:q"},
        {"chord with interval octave sign and sharp", "#a4", "\"?%_#", "c5+g#4:q"},
        {"rests of each family", "#d4", "ux8x", "r:h r:8 r:q r:8"},
        {"dotted rest", "#c8", "x'x'", "r:8. r:8."},
        {"fingering and expression ignored", "#b4", ">allegro0_?a:bcl", "c4:q d4:q"},
        {"whole note and whole rest", "#d4", "_y", "c4:w"},
        // A tuplet sign covers the group after it: "2" three events, "#e'"
        // five; "#" after a note is no interval when it opens a tuplet.
        {"triplets and a quintuplet", "#e4", "2_d_e_f2_?8_$#e'_d_e_f_gx",
         "c4:8@3:2 d4:8@3:2 e4:8@3:2 c4:q@3:2 r:q@3:2 e4:q@3:2 c4:8@5:4 d4:8@5:4 e4:8@5:4 "
         "f4:8@5:4 r:8@5:4"},
        {"ratio with its normal count", "#c4", "#c#d'_d_e_f_?", "c4:8@3:4 d4:8@3:4 e4:8@3:4 c4:q"},
        {"duplet", "#c8", "#b'_d_e", "c4:8@2:3 d4:8@2:3"},
        {"triplet quarters then plain quarters", "#d4",
         "2_?_:_$_?_:", "c4:q@3:2 d4:q@3:2 e4:q@3:2 c4:q d4:q"},
    };
    for (const HandCase& test : cases) {
        const Score score = parse(test.time, std::string(test.hand) + ",'m");
        EXPECT_EQ(right(score), test.right) << test.name;
    }
}

TEST(ParseBrailleScore, ReadsTheLeftHandUpwardsFromOctaveThree) {
    const Score score = parse("#b4", "_?:,'?#_:9");
    EXPECT_EQ(right(score), "c4:q d4:q");
    EXPECT_EQ(left(score), "c3+f3:q d4+a4:q");
}

TEST(ParseBrailleScore, ReadsLenientlyWhenNothingFitsExactly) {
    // Four quarters in 2/4: sixty-fourths in the default octave, then rests.
    EXPECT_EQ(right(parse("#b4", "_?:$],'u")), "c4:64 d5:64 e5:64 f5:64 r:q r:8 r:16");
    // A dotted 64th that leaves an odd remainder loses its dot.
    EXPECT_EQ(right(parse("#a4", "?',']")), "c5:64 r:8 r:16 r:32 r:64");
    // A measure with nothing in it is a full rest measure.
    EXPECT_EQ(right(parse("#c4", "_,'?")), "r:h r:q");
    EXPECT_EQ(left(parse("#c4", "_,'?")), "c3:64 r:h r:8 r:16 r:32 r:64");
}

TEST(ParseBrailleScore, BuildsThePianoScore) {
    const std::string text =
        ",karel ,korvelan\nallegro\n#c4\n_?:$,'^n' l\n#b _%?:%$<2,'^n' l\n"
        ",trio\n<7_r','^r'<k'\n";
    const Score score = parse_braille_score(text, "/tmp/03 - Polka everest.txt");
    EXPECT_EQ(score.title, "Polka");
    EXPECT_EQ(score.authors, "Karel Korvelan");
    EXPECT_EQ(score.tempo_bpm, 132);
    EXPECT_EQ(score.braille_source_everest, text);
    ASSERT_EQ(score.staves.size(), 2U);
    const Staff& upper = score.staves[0];
    const Staff& lower = score.staves[1];
    EXPECT_EQ(upper.name, "Klavír – pravá ruka");
    EXPECT_EQ(lower.name, "Klavír – levá ruka");
    EXPECT_EQ(upper.clef, "treble");
    EXPECT_EQ(lower.clef, "bass");
    EXPECT_EQ(upper.pan, 72);
    EXPECT_EQ(lower.pan, 56);
    EXPECT_EQ(upper.number, 1);
    EXPECT_EQ(lower.number, 2);
    ASSERT_EQ(upper.voices.size(), 1U);
    ASSERT_EQ(upper.voices[0].measures.size(), 3U);
    EXPECT_EQ(right(score, 0), "c4:q d4:q e4:q");
    EXPECT_EQ(right(score, 1), "c#4:q d4:q e#4:q");
    EXPECT_EQ(right(score, 2), "g4:h.");
    EXPECT_EQ(left(score, 2), "g3:h.");
    const auto& measures = upper.voices[0].measures;
    EXPECT_EQ(measures[0].number, 1);
    EXPECT_EQ(measures[2].number, 3);
    EXPECT_EQ(measures[1].numerator, 3);
    EXPECT_EQ(measures[1].denominator, 4);
    // "<2" ends measure 2 with a repeat and "<7" opening measure 3 starts
    // another: both are kept. The last measure is final.
    EXPECT_EQ(measures[0].end_barline, "normal");
    EXPECT_EQ(measures[1].end_barline, "repeat_both");
    EXPECT_EQ(lower.voices[0].measures[1].end_barline, "repeat_both");
    EXPECT_EQ(measures[2].end_barline, "final");
    // The trio line stands after two hand separators: measure 3 gets one flat.
    EXPECT_EQ(measures[2].key_signature_change, -1);
    EXPECT_EQ(lower.voices[0].measures[2].key_signature_change, -1);
    EXPECT_FALSE(measures[1].key_signature_change);
}

TEST(ParseBrailleScore, MarksRepeatEndsAndDoubleBarlines) {
    const Score score = parse("#a4", "_?,'?<2 l _?<k','? l _?,'?");
    EXPECT_EQ(score.staves[0].voices[0].measures[0].end_barline, "repeat_end");
    EXPECT_EQ(score.staves[1].voices[0].measures[0].end_barline, "repeat_end");
    EXPECT_EQ(score.staves[0].voices[0].measures[1].end_barline, "double");
    EXPECT_EQ(score.staves[1].voices[0].measures[2].end_barline, "final");
    // The barline signs are not read as flats of the notes next to them.
    EXPECT_EQ(right(score, 1), "c4:q");
    EXPECT_EQ(left(score, 0), "c3:q");
}

TEST(ParseBrailleScore, SkipsMeasureNumbersAtTheStartOfALine) {
    // "#b" and "#ad" number measures 2 and 14 in braille digits.
    for (const char* number : {"#b", "#ad", "#aj", "#2a"}) {
        const Score score =
            parse_braille_score(std::string("#b4\n_?:,'^n l\n") + number + " _?:,'^o\n", "x.txt");
        ASSERT_EQ(score.staves[0].voices[0].measures.size(), 2U) << number;
        EXPECT_EQ(right(score, 1), "c4:q d4:q") << number;
        EXPECT_EQ(left(score, 1), "d3:h") << number;
    }
}

TEST(ParseBrailleScore, SplitsAPieceBetweenHandsWhereBothReadExactly) {
    // No "l" between the measures: the middle piece holds the first left hand
    // and the second right hand. The blank nearest the middle would give the
    // left hand three beats, so the other blank is taken.
    const Score score = parse("#b4", "_?:,'^n _?  :,'^o");
    EXPECT_EQ(left(score, 0), "c3:h");
    EXPECT_EQ(right(score, 1), "c4:q d4:q");
    EXPECT_EQ(left(score, 1), "d3:h");
}

TEST(ParseBrailleScore, TakesTitlesFromTheFileNameOrTheHeading) {
    const std::pair<const char*, const char*> cases[] = {
        {"03 - Polka everest.txt", "Polka"},
        {"Valčík ALVA.txt", "Valčík"},
        {"everest.txt", "everest"},
        {"A - B - C.txt", "B - C"},
        {"01 - .txt", "Píseň Ze Studentského Zpěvníku"},
    };
    // The heading is Everest text; in Alva letters it reads "píseň ze studentského zpěvníku".
    const std::string text = "p/se$ ze studentsk>ho zp<vn/ku\n#a4\n_?,'? l\n";
    for (const auto& [file, title] : cases) {
        EXPECT_EQ(parse_braille_score(text, path_from_utf8(file)).title, title) << file;
    }
}

TEST(ParseBrailleScore, ReadsTimeSignaturesAndTempi) {
    EXPECT_EQ(parse("#f8", "_?,'?").staves[0].voices[0].measures[0].numerator, 6);
    EXPECT_EQ(parse("#f8", "_?,'?").staves[0].voices[0].measures[0].denominator, 8);
    // j counts ten (as the exporter writes it), never an empty measure.
    EXPECT_EQ(parse("#j8", "_?,'?").staves[0].voices[0].measures[0].numerator, 10);
    // Numerators of several digits.
    for (const auto& [sign, numerator] :
         {std::pair{"#ab8", 12}, std::pair{"#aj4", 10}, std::pair{"#ae8", 15}}) {
        EXPECT_EQ(parse(sign, "_?,'?").staves[0].voices[0].measures[0].numerator, numerator)
            << sign;
        EXPECT_EQ(parse(sign, "_?,'?").staves[0].voices[0].measures[0].denominator, sign[3] - '0')
            << sign;
    }
    EXPECT_EQ(parse_braille_score("largo presto\n#c4\n_?,'?\n", "x.txt").tempo_bpm, 48);
    EXPECT_EQ(parse_braille_score("vivo\n#c4\n_?,'?\n", "x.txt").tempo_bpm, 160);
    EXPECT_EQ(parse_braille_score("\n#c4\n_?,'?\n", "x.txt").tempo_bpm, 120);
}

TEST(ParseBrailleScore, FailsWithoutTimeSignatureOrHands) {
    EXPECT_EQ(failure(",brevino\n_?:$],'m\n"),
              "V braillském souboru nebylo nalezeno taktové označení.");
    EXPECT_EQ(failure(",brevino\n#c4\n_?:$] l _?\n"),
              "V braillském souboru nebyly nalezeny dvojice pravé a levé ruky.");
    EXPECT_EQ(failure("#c4\n"), "V braillském souboru nebyly nalezeny dvojice pravé a levé ruky.");
}

TEST(ParseBrailleScore, ReadsALongMeasureQuickly) {
    // Sixty-four tokens in one hand of one measure: far too many to try every
    // reading one by one.
    std::string hand = "_";
    for (int i = 0; i < 16; ++i) {
        hand += "?de8";
    }
    const Score score = parse("#h4", hand + ",'m");
    EXPECT_EQ(score.staves[0].voices[0].measures[0].used(), Fraction(8, 4));
}

TEST(LexBrailleHand, ReadsSignsIntoTokens) {
    const std::vector<BrailleToken> tokens = lex_braille_hand("@@%d'a1/<^+@c8x");
    ASSERT_EQ(tokens.size(), 3U);
    EXPECT_EQ(tokens[0].step, 'c');
    EXPECT_EQ(tokens[0].family, BrailleFamily::EIGHTH);
    EXPECT_EQ(tokens[0].octave, 1);
    EXPECT_EQ(tokens[0].accidental, 1);
    EXPECT_TRUE(tokens[0].dotted);
    EXPECT_TRUE(tokens[0].tie_start);
    ASSERT_EQ(tokens[0].intervals.size(), 2U);
    EXPECT_EQ(tokens[0].intervals[0].steps, 1);
    EXPECT_FALSE(tokens[0].intervals[0].octave);
    EXPECT_EQ(tokens[0].intervals[1].steps, 2);
    EXPECT_EQ(tokens[0].intervals[1].octave, 3);
    EXPECT_EQ(tokens[0].intervals[1].accidental, -1);
    EXPECT_TRUE(tokens[1].optional);
    EXPECT_FALSE(tokens[1].is_note());
    EXPECT_EQ(tokens[2].family, BrailleFamily::EIGHTH);
    // An accidental not followed by an interval sign belongs to the next note.
    const std::vector<BrailleToken> next = lex_braille_hand("?<_:");
    ASSERT_EQ(next.size(), 2U);
    EXPECT_TRUE(next[0].intervals.empty());
    EXPECT_EQ(next[1].accidental, -1);
    EXPECT_EQ(next[1].octave, 4);
}

TEST(LoadBrailleText, ReadsBothCharacterSetsFromFiles) {
    const std::string everest = ",brevino\n,title test\n,author \n#b4\n_?:,'^n l\n_$],'^o<k'\n";
    const auto directory = std::filesystem::temp_directory_path();
    const auto write = [&](const std::string& name, const std::string& bytes) {
        const auto path = directory / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const Score from_everest = load_braille_text(write("brevino-everest.txt", everest));
    const Score from_alva =
        load_braille_text(write("brevino-alva.txt", "\xEF\xBB\xBF" + everest_to_alva(everest)));
    EXPECT_EQ(from_everest.braille_source_format, "everest");
    EXPECT_EQ(from_alva.braille_source_format, "alva");
    EXPECT_EQ(from_alva.braille_source_everest, everest);
    for (const Score* score : {&from_everest, &from_alva}) {
        EXPECT_EQ(right(*score, 1), "e4:q f4:q");
        EXPECT_EQ(left(*score, 1), "d3:h");
        EXPECT_EQ(score->staves[0].voices[0].measures[1].end_barline, "final");
    }
    EXPECT_EQ(from_everest.title, "brevino-everest");
    std::filesystem::remove(directory / "brevino-everest.txt");
    std::filesystem::remove(directory / "brevino-alva.txt");
}

TEST(LoadBrailleText, NeverFailsOtherwiseOnReferenceTranscriptions) {
    // Standard transcriptions follow other conventions; they must still give
    // a score or a braille text error, never anything worse.
    const std::filesystem::path root =
        std::filesystem::path(BREVINO_TESTDATA_DIR) / "braille-reference";
    if (!std::filesystem::exists(root)) {
        GTEST_SKIP() << "no reference transcriptions";
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        if (extension != ".brf" && extension != ".bmc") {
            continue;
        }
        try {
            const Score score = load_braille_text(entry.path());
            EXPECT_EQ(score.staves.size(), 2U);
        } catch (const BrailleTextError&) {
        }
    }
}

}  // namespace
}  // namespace brevino
