/*
 * Checks the small functions that turn single score values into LilyPond syntax: strings, pitches,
 * lengths, clefs, keys, bar lines, articulations and dynamics. Each is called on its own with
 * tables of input and exact expected text, so no score is built. Many rows cover unknown or
 * out-of-range input, where the functions variously fall back, clamp, return nothing or throw.
 */
#include "output/lilypond_syntax.h"
#include "core/model/navigation.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "output/lilypond_marks.h"

namespace brevino {
namespace {

TEST(LilyPondStringTest, EveryTextBecomesOnePlainLiteral) {
    // The ~ delimiter is needed because some texts contain a parenthesis followed by a quote,
    // which would end an ordinary raw string early. A newline, a tab and the delete character each
    // become one space. The bytes EF BF BD are the UTF-8 replacement character, expected for an
    // invalid byte and for a sequence cut off after its first byte.
    const struct {
        std::string_view text;
        std::string_view literal;
    } cases[] = {
        {"", R"~("")~"},
        {"Sonáta č. 1 – Allegro", R"~("Sonáta č. 1 – Allegro")~"},
        {R"~(#(system "touch /tmp/x"))~", R"~("#(system \"touch /tmp/x\")")~"},
        {R"~(a\"b)~", R"~("a\\\"b")~"},
        {R"~(\markup { $x })~", R"~("\\markup { $x }")~"},
        {"end\\", R"~("end\\")~"},
        {"line\nbreak\ttab\x7f", R"~("line break tab ")~"},
        {"bad \xff byte", "\"bad \xEF\xBF\xBD byte\""},
        {"cut \xC3", "\"cut \xEF\xBF\xBD\""},
    };
    for (const auto& [text, literal] : cases) {
        EXPECT_EQ(lilypond_string(text), literal) << text;
    }
}

TEST(LilyPondSyntaxTest, PitchesInAbsoluteOctaves) {
    // Octave 3 has no mark; each octave above adds an apostrophe and each below adds a comma.
    // Octave 9 thus needs six apostrophes and octave 0 three commas, after the accidental ending.
    const struct {
        Pitch pitch;
        std::string_view name;
    } cases[] = {
        {Pitch('c', 4), "c'"},           {Pitch('c', 3), "c"},
        {Pitch('b', 2, -1), "bes,"},     {Pitch('f', 5, 2), "fisis''"},
        {Pitch('e', 0, -2), "eeses,,,"}, {Pitch('a', 9, 1), "ais''''''"},
    };
    for (const auto& [pitch, name] : cases) {
        EXPECT_EQ(lilypond_pitch(pitch), name);
    }
}

TEST(LilyPondSyntaxTest, DurationsAndLengths) {
    const struct {
        Duration duration;
        bool dotted;
        std::string_view text;
    } cases[] = {
        {Duration::SIXTY_FOURTH, false, "64"}, {Duration::EIGHTH, true, "8."},
        {Duration::QUARTER, false, "4"},       {Duration::WHOLE, true, "1."},
        {Duration::BREVE, false, "\\breve"},   {Duration::LONGA, true, "\\longa."},
    };
    for (const auto& [duration, dotted, text] : cases) {
        EXPECT_EQ(lilypond_duration(duration, dotted), text);
    }
    // The second argument also accepts a number of dots, here two.
    EXPECT_EQ(lilypond_duration(Duration::HALF, 2), "2..");
    EXPECT_EQ(lilypond_time({}, 6, 8), "\\time 6/8");
    // The beat groups 3 + 2 make up the numerator 5, and the denominator 8 comes last in the list.
    // With no groups the plain \time form is used.
    EXPECT_EQ(lilypond_time({3, 2}, 5, 8), "\\compoundMeter #'((3 2 8))");
    EXPECT_EQ(lilypond_length(1), "1");
    // Lengths are multiples of a whole note, so any fraction can be written, even one no single
    // note value has. Zero is refused with an exception.
    EXPECT_EQ(lilypond_length(Fraction(3, 8)), "1*3/8");
    EXPECT_EQ(lilypond_length(4), "1*4");
    EXPECT_THROW(lilypond_length(0), std::invalid_argument);
}

TEST(LilyPondSyntaxTest, ClefsKeysBarsAndTimes) {
    // An unknown clef falls back to treble, but an _8 ending survives: soprano_8 becomes treble_8.
    const struct {
        std::string_view clef;
        std::string_view name;
    } clefs[] = {
        {"treble", "treble"},         {"bass", "bass"},         {"alto", "alto"},
        {"tenor", "tenor"},           {"treble_8", "treble_8"}, {"bass_8", "bass_8"},
        {"percussion", "percussion"}, {"\" #(x)", "treble"},    {"soprano_8", "treble_8"},
    };
    for (const auto& [clef, name] : clefs) {
        EXPECT_EQ(lilypond_clef(clef), name) << clef;
    }
    EXPECT_EQ(lilypond_key(0), "\\key c \\major");
    EXPECT_EQ(lilypond_key(3), "\\key a \\major");
    EXPECT_EQ(lilypond_key(-4), "\\key aes \\major");
    // Keys are limited to seven accidentals, so 9 gives C sharp major and -9 gives C flat major.
    EXPECT_EQ(lilypond_key(9), "\\key cis \\major");
    EXPECT_EQ(lilypond_key(-9), "\\key ces \\major");

    EXPECT_EQ(lilypond_bar("final"), "|.");
    EXPECT_EQ(lilypond_bar("repeat_both"), ":|.|:");
    EXPECT_EQ(lilypond_bar("dotted"), ";");
    // A normal bar and an unknown name both give no value, so there is no bar line to write.
    EXPECT_EQ(lilypond_bar("normal"), std::nullopt);
    EXPECT_EQ(lilypond_bar("\\bar"), std::nullopt);

    EXPECT_TRUE(valid_time_signature(6, 8));
    EXPECT_TRUE(valid_time_signature(3, 1));
    EXPECT_FALSE(valid_time_signature(0, 4));
    // The denominator must be a power of two, which excludes 6, and 128 is refused as too large.
    EXPECT_FALSE(valid_time_signature(3, 6));
    EXPECT_FALSE(valid_time_signature(4, 128));
}

TEST(LilyPondMarksTest, ArticulationsOrnamentsAndDynamics) {
    // Tremolo depends on the note value: :32 on a whole note, :64 on a sixteenth, and words on a
    // sixty-fourth. Unknown keys become italic text with underscores shown as spaces. A breath
    // gives nothing here, since has_breath reports it separately.
    const struct {
        std::string_view key;
        Duration duration;
        std::string_view text;
    } cases[] = {
        {"staccato", Duration::QUARTER, "-."},
        {"marcato", Duration::QUARTER, "-^"},
        {"fermata", Duration::QUARTER, "\\fermata"},
        {"open_string", Duration::QUARTER, "\\open"},
        {"pralltriller", Duration::QUARTER, "\\prall"},
        {"tremolo", Duration::WHOLE, ":32"},
        {"tremolo", Duration::SIXTEENTH, ":64"},
        {"tremolo", Duration::SIXTY_FOURTH, "^\\markup \\italic \"trem.\""},
        {"passing_tone", Duration::QUARTER, "^\\markup \\italic \"passing tone\""},
        {"#(x)", Duration::QUARTER, "^\\markup \\italic \"#(x)\""},
        {"breath", Duration::QUARTER, ""},
    };
    for (const auto& [key, duration, text] : cases) {
        EXPECT_EQ(lilypond_articulation(key, duration), text) << key;
    }
    EXPECT_TRUE(has_breath({"accent", "breath"}));
    EXPECT_FALSE(has_breath({"accent"}));

    EXPECT_EQ(lilypond_dynamics({}), "");
    EXPECT_EQ(lilypond_dynamics({"mf"}), "\\mf");
    // The first known mark becomes a command; sfz after it is set as dynamic markup, and a word
    // that is no dynamic becomes italic text.
    EXPECT_EQ(lilypond_dynamics({"p", "sfz", "poco"}),
              "\\p_\\markup \\dynamic \"sfz\"_\\markup \\italic \"poco\"");
    EXPECT_EQ(lilypond_dynamics({"\\f"}), "_\\markup \\italic \"\\\\f\"");

    EXPECT_EQ(navigation_label("dc_al_fine"), "D.C. al Fine");
    EXPECT_EQ(navigation_label("to_coda"), "To Coda");
    EXPECT_EQ(navigation_label("sideways"), "");
}

}  // namespace
}  // namespace brevino
