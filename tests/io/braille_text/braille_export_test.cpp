/*
 * Checks the Everest and Alva text that scores are exported to, mostly by exact string comparison.
 * The helpers build a small piano score from lists of events per hand, export it and cut off the
 * heading, so that a case states just its measure lines. Later tests cover the heading itself,
 * scores without voices, and scores that still carry the braille they were imported from. The last
 * ones call the heading's text filter directly.
 */
#include "io/braille_text/braille_export.h"

#include <gtest/gtest.h>

#include "braille_test_support.h"
#include "core/braille/braille_ascii.h"
#include "core/braille/score_braille.h"
#include "core/braille/unicode_text.h"
#include "io/braille_text/braille_formats.h"
#include "io/braille_text/braille_import.h"

namespace brevino {
namespace {

using testing::in_tuplet;

// Builds a note or chord whose pitches keep the order given here, which the expected lines depend
// on. A tie marks just the start; the note it leads to needs no flag.
Event note(std::vector<Pitch> pitches, Duration value, bool dotted = false, bool tie = false) {
    Note result(std::move(pitches), value, dotted);
    result.tie_start = tie;
    return result;
}

// Each inner vector is one measure of that hand. An empty left hand gives a score with a single
// staff, and the hands may differ in their number of measures.
Score piano(std::vector<std::vector<Event>> right, std::vector<std::vector<Event>> left,
            int numerator = 4, int denominator = 4) {
    // Takes the hand by reference and moves its events out, so a hand can be converted once only.
    const auto staff = [&](std::vector<std::vector<Event>>& hand) {
        CowVector<Measure> measures;
        for (auto& events : hand) {
            Measure measure;
            // Read before the push_back below, so the numbers run 1, 2, 3.
            measure.number = static_cast<int>(measures.size()) + 1;
            measure.numerator = numerator;
            measure.denominator = denominator;
            measure.events = std::move(events);
            measures.push_back(std::move(measure));
        }
        StaffFields fields;
        fields.voices = {Voice(1, std::move(measures))};
        return Staff(std::move(fields));
    };
    Score score;
    score.title = "Píseň";
    score.authors = "Jan Novák";
    // Assigned rather than appended, because a default Score already has a staff, as the fallback
    // test further down relies on.
    score.staves = {staff(right)};
    if (!left.empty()) {
        score.staves.push_back(staff(left));
    }
    return score;
}

// The measure lines of the generated text (after the four heading lines).
std::string body_of(const std::string& text) {
    // The text must have at least four line ends: a failed find gives npos, and npos + 1 wraps to
    // 0, which would start the search again from the top.
    std::size_t start = 0;
    for (int line = 0; line < 4; ++line) {
        start = text.find('\n', start) + 1;
    }
    return text.substr(start);
}

TEST(ScoreToEverest, WritesEventsInThePianoLayout) {
    const Pitch c4('c', 4), d4('d', 4), e4('e', 4), f4('f', 4), g4('g', 4);
    struct Case {
        const char* name;
        std::vector<Event> right;
        std::vector<Event> left;
        const char* line;
    };
    // The first pitch of a chord is the written note and the others follow as intervals: e4 with
    // c4 gives "_$" and then the third "_+", while c4 with c5 gives "_y" and an octave sign in
    // either hand. Signs before a note come in the order octave, accidental, note, as in "%g after
    // its octave sign for f sharp 5. The outermost octaves are covered too: a0 is written with
    // "@@", the sign the lexer reads as octave 1.
    const Case cases[] = {
        {"quarters with octave signs",
         {note({c4}, Duration::QUARTER), note({d4}, Duration::QUARTER),
          note({e4}, Duration::QUARTER), note({f4}, Duration::QUARTER)},
         {Rest(Duration::WHOLE)},
         "_?_:_$_],'m\n"},
        {"chord written downwards in the right hand",
         {note({e4, c4}, Duration::QUARTER), Rest(Duration::HALF, true)},
         {note({Pitch('c', 3), Pitch('e', 3), Pitch('c', 4)}, Duration::WHOLE)},
         "_$_+u','^y^+_-\n"},
        {"tied dotted half",
         {note({g4}, Duration::HALF, true, true), Rest(Duration::QUARTER)},
         {note({Pitch('b', 2, -1)}, Duration::HALF), note({Pitch('f', 5, 1)}, Duration::EIGHTH),
          note({Pitch('a', 0, -2)}, Duration::EIGHTH), Rest(Duration::EIGHTH),
          note({Pitch('c', 9, 2)}, Duration::SIXTEENTH),
          note({Pitch('d', 7)}, Duration::SIXTEENTH)},
         "_r'@c8,'@<t\"%g@@<<ix,,%%y;z\n"},
        {"unison is an octave",
         {note({c4, Pitch('c', 5)}, Duration::WHOLE)},
         {note({c4, Pitch('c', 5)}, Duration::WHOLE)},
         "_y\"-,'_y\"-\n"},
    };
    for (const Case& test : cases) {
        const Score score = piano({test.right}, {test.left});
        EXPECT_EQ(body_of(score_to_everest(score, {})), test.line) << test.name;
    }
}

// The transcription's tuplet signs stand before every group of as many
// events as the tuplet's actual count, so that the reader knows where each
// group ends: "2" for a triplet, "#e'" for a quintuplet.
TEST(ScoreToEverest, WritesATupletSignBeforeEveryGroup) {
    const Pitch c4('c', 4), d4('d', 4), e4('e', 4);
    std::vector<Event> right;
    // The measure adds up to 4/4: six triplet eighths of 1/12 make a half, and five quintuplet
    // eighths of 1/10 make the other half.
    for (int group = 0; group < 2; ++group) {
        for (const Pitch& pitch : {c4, d4, e4}) {
            right.push_back(in_tuplet(note({pitch}, Duration::EIGHTH), 3, 2));
        }
    }
    for (const Pitch& pitch : {c4, d4, e4, c4}) {
        right.push_back(in_tuplet(note({pitch}, Duration::EIGHTH), 5, 4));
    }
    // The rest is the fifth event of the quintuplet, so rests must count towards a full group.
    right.push_back(in_tuplet(Rest(Duration::EIGHTH), 5, 4));
    const Score score = piano({right}, {{Rest(Duration::WHOLE)}});
    EXPECT_EQ(body_of(score_to_everest(score, {})), "2_d_e_f2_d_e_f#e'_d_e_f_dx,'m\n");

    // Three in the time of four is not what "#c'" means, so the sign
    // names the normal count as well.
    std::vector<Event> unusual;
    // Three eighths in the time of four last 1/6 each, a half together, and the plain half below
    // completes the measure.
    for (const Pitch& pitch : {c4, d4, e4}) {
        unusual.push_back(in_tuplet(note({pitch}, Duration::EIGHTH), 3, 4));
    }
    unusual.push_back(note({c4}, Duration::HALF));
    EXPECT_EQ(body_of(score_to_everest(piano({unusual}, {{Rest(Duration::WHOLE)}}), {})),
              "#c#d'_d_e_f_n,'m\n");
}

// A group with fewer events than its actual count is closed before plain
// music, so that the reader does not give the plain events its ratio; at the
// end of a measure every group ends without the sign.
TEST(ScoreToEverest, ClosesAGroupLeftShortBeforePlainMusic) {
    const Pitch c4('c', 4), d4('d', 4), e4('e', 4), f4('f', 4);
    struct Case {
        const char* name;
        std::vector<Event> right;
        const char* line;
    };
    // In the first case the quarter and eighth are two events of three, so "#'" closes the group
    // before the plain e4, although their lengths already fill a triplet (1/6 + 1/12 = 1/4). The
    // sextuplet has three events of six but ends with the hand, so no sign follows. In the last
    // case the chord counts as one event; counting its pitches would make three and wrongly leave
    // out the closing sign.
    const Case cases[] = {
        {"triplet quarter and eighth",
         {in_tuplet(note({c4}, Duration::QUARTER), 3, 2),
          in_tuplet(note({d4}, Duration::EIGHTH), 3, 2), note({e4}, Duration::QUARTER),
          note({f4}, Duration::HALF)},
         "2_?_e#'_$_q,'m\n"},
        {"half a sextuplet at the end of the measure",
         {note({c4}, Duration::HALF), note({d4}, Duration::QUARTER),
          in_tuplet(note({c4}, Duration::EIGHTH), 6, 4),
          in_tuplet(note({d4}, Duration::EIGHTH), 6, 4), in_tuplet(Rest(Duration::EIGHTH), 6, 4)},
         "_n_:#f'_d_ex,'m\n"},
        {"a chord with a third before the closing sign",
         {in_tuplet(note({e4, c4}, Duration::HALF), 3, 2),
          in_tuplet(note({d4}, Duration::QUARTER), 3, 2), note({e4}, Duration::HALF)},
         "2_p_+_:#'_p,'m\n"},
    };
    for (const Case& test : cases) {
        const Score score = piano({test.right}, {{Rest(Duration::WHOLE)}});
        EXPECT_EQ(body_of(score_to_everest(score, {})), test.line) << test.name;
    }
}

// Voltas open the right hand after a repeat start, with the segno sign or
// the word coda; the word fine and the jumps close it.
TEST(ScoreToEverest, WritesVoltasAndNavigationMarksInTheRightHand) {
    struct Case {
        std::vector<int> voltas;
        const char* marker;
        const char* jump;
        const char* line;
    };
    // Two consecutive voltas are written singly, the run from 1 to 5 as a range. When a measure
    // has both a marker and a jump, the marker comes first.
    const Case cases[] = {
        {{1}, "", "", "#1'm,'m\n"},
        {{1, 2}, "", "", "#1#2'm,'m\n"},
        {{1, 2, 3, 4, 5}, "", "", "#1-5'm,'m\n"},
        {{8, 10, 16}, "", "", "#u#10#16'm,'m\n"},
        {{}, "segno", "", "+m,'m\n"},
        {{2}, "coda", "", "#2'>coda0m,'m\n"},
        {{}, "fine", "dc_al_fine", "m>fine0>da capo al fine0,'m\n"},
        {{}, "", "ds", "m>dal segno0,'m\n"},
        {{}, "", "to_coda", "m>to coda0,'m\n"},
        {{}, "", "ds_al_coda", "m>dal segno al coda0,'m\n"},
    };
    for (const Case& test : cases) {
        Score score = piano({{Rest(Duration::WHOLE)}}, {{Rest(Duration::WHOLE)}});
        // Both staves get the marks, yet the left hand is expected as a plain "m", which proves
        // that they are written once.
        for (Staff& staff : score.staves) {
            Measure& measure = staff.voices[0].measures[0];
            measure.volta_numbers = test.voltas;
            measure.navigation_marker = test.marker;
            measure.navigation_jump = test.jump;
        }
        EXPECT_EQ(body_of(score_to_everest(score, {})), test.line) << test.line;
    }
}

TEST(ScoreToEverest, WritesHeadingTimeSignatureAndBarlines) {
    std::vector<std::vector<Event>> right(3, {Rest(Duration::WHOLE)});
    Score score = piano(right, {});
    auto& measures = score.staves[0].voices[0].measures;
    measures[0].end_barline = "repeat_start";
    measures[1].end_barline = "repeat_both";
    measures[2].end_barline = "final";
    // "repeat_both" on the second measure yields two signs, "<2" at its own end and "<7" at the
    // start of the third. The missing left hand is filled with whole rests, and " l" ends every
    // measure but the last.
    EXPECT_EQ(score_to_everest(score, {}),
              ",brevino\n,title Pisen\n,author Jan Novak\n#d4\n"
              // a repeat start opens the measure it starts with
              "m,'m l\n<7m,'m<2 l\n<7m,'m<k'\n");
    // Numerator digits are letters with a as 1 and j as 0, so 12 becomes "ab" and 10 becomes "aj";
    // the denominator stays a figure.
    for (const auto& [numerator, digits] :
         {std::pair{12, "ab"}, std::pair{10, "aj"}, std::pair{1, "a"}, std::pair{6, "f"}}) {
        const Score timed = piano({{}}, {}, numerator, 8);
        const std::string text = score_to_everest(timed, {});
        // Searching for the line end together with "#" finds the sign only at the start of a line;
        // adding 1 steps past the line end.
        const std::size_t at = text.find("\n#") + 1;
        EXPECT_EQ(text.substr(at, text.find('\n', at) - at), std::string("#") + digits + "8")
            << numerator;
    }
}

TEST(ScoreToEverest, FillsMissingMeasuresWithRests) {
    // Left hand longer than the right; 7/8 fills with half, quarter, eighth.
    const Score score = piano({{Rest(Duration::HALF, true), Rest(Duration::EIGHTH)}},
                              {{Rest(Duration::HALF)}, {Rest(Duration::QUARTER)}}, 7, 8);
    // Only absent measures are filled: the second right-hand measure becomes "u8x" (4 + 2 + 1
    // eighths), while the short left-hand measures keep their single rest.
    EXPECT_EQ(body_of(score_to_everest(score, {})), "u'x,'u l\nu8x,'8\n");
}

TEST(ScoreToEverest, FallsBackToTheTranscriptionWithoutVoices) {
    Score score;
    score.staves[0].voices.clear();
    score.staves[0].name = "Prázdná";
    EXPECT_EQ(score_to_everest(score, {}), "1. prázdná\n");
    // The editor's fallback is the program's first dialect in any profile.
    BrailleOptions options;
    BrailleOptions editor_dialect;
    editor_dialect.code = "brevino";
    // The options passed in keep their default code, while the expected text is transcribed with
    // "brevino", so the two agree only if the fallback sets the dialect itself.
    EXPECT_EQ(score_to_everest(score, options),
              to_lower(unicode_braille_to_everest(score_to_braille(score, editor_dialect))));
}

TEST(ScoreToEverest, PrefersTheImportedSourceUntilChanged) {
    const std::string everest = "ahoj\n#b4\n_?:,'^n l\n_$],'^o<k'\n";
    Score score = parse_braille_score(everest, "x.txt");
    // The source begins with "ahoj" and a generated text with the ",brevino" line, so the first
    // characters tell which was returned. Passing false as the last argument generates the text
    // anew even though the source is still there.
    EXPECT_EQ(score_to_everest(score, {}), everest);
    EXPECT_EQ(score_to_alva(score, {}), everest_to_alva(everest));
    EXPECT_TRUE(score_to_everest(score, {}, false).starts_with(",brevino\n"));
    EXPECT_TRUE(score_to_alva(score, {}, false).starts_with("·brevino\n"));
}

TEST(AsciiHeading, DropsAccentsAndOtherNonAsciiText) {
    EXPECT_EQ(_ascii_heading("Píseň"), "Pisen");
    // The ligature is spelled out as "fi", but the dash vanishes and leaves the blanks on both
    // sides of it, hence two in a row. Blanks at the ends are trimmed.
    EXPECT_EQ(_ascii_heading("  Žluťoučký kůň – ﬁnále  "), "Zlutoucky kun  finale");
    EXPECT_EQ(_ascii_heading("中文"), "");
    EXPECT_EQ(_ascii_heading("bad \xFF byte"), "bad  byte");
}

TEST(AsciiHeading, KeepsEveryHeadingOnItsLine) {
    // A line break inside a title would add a heading line and move the time signature down. Each
    // line end or tab character becomes one blank, so "\r\n" gives two.
    EXPECT_EQ(_ascii_heading("One\nTwo\r\nThree\tFour\x7F\x01"), "One Two  Three Four");
    EXPECT_EQ(_ascii_heading("\n\n"), "");
}

}  // namespace
}  // namespace brevino
