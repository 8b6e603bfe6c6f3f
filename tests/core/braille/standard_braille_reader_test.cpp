// Reading standard music braille: small transcriptions and what they say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/braille/standard_braille_reader.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

std::string pitch_text(const Pitch& pitch) {
    std::string out(1, pitch.step());
    out += pitch.accidental() > 0 ? std::string(static_cast<std::size_t>(pitch.accidental()), '#')
                                  : std::string(static_cast<std::size_t>(-pitch.accidental()), 'b');
    return out + std::to_string(pitch.octave());
}

// The first voice of the first staff, measure by measure: "c4/4 d4/8 r/4".
std::vector<std::string> first_voice(const Score& score) {
    std::vector<std::string> out;
    for (const Measure& measure : score.staves[0].voices[0].measures) {
        std::string text;
        for (const Event& event : measure.events) {
            if (!text.empty()) {
                text += " ";
            }
            if (const Note* note = event.as_note()) {
                for (std::size_t i = 0; i < note->pitches.size(); ++i) {
                    text += (i == 0 ? "" : "+") + pitch_text(note->pitches[i]);
                }
                text += note->tie_start ? "~" : "";
            } else {
                text += "r";
            }
            const Fraction length = event.written_length();
            text += "/" + (length.numerator() == 1 ? std::to_string(length.denominator())
                                                   : length.str());
        }
        out.push_back(text);
    }
    return out;
}

std::u32string heading(const char32_t* signature, const char32_t* music) {
    return std::u32string(U"\u2800\u2800\u2800\u2800") + signature + U"\n" + music;
}

TEST(StandardBrailleReader, MeasuresReadAsAReaderReadsThem) {
    struct Case {
        const char* name;
        std::u32string text;
        std::vector<std::string> measures;
    };
    const std::vector<Case> cases = {
        {"octaves by the rule: seconds and thirds unmarked, a sixth marked",
         heading(U"⠼⠙⠲", U"⠼⠁⠀⠐⠹⠱⠫⠺⠀⠐⠹⠨⠪⠳⠻"),
         {"c4/4 d4/4 e4/4 b4/4", "c4/4 a5/4 g5/4 f5/4"}},
        {"a fourth or fifth keeps the octave unless marked", heading(U"⠼⠙⠲", U"⠐⠹⠻⠳⠨⠹"),
         {"c4/4 f4/4 g4/4 c5/4"}},
        {"whole or 16th: what fills the measure", heading(U"⠼⠃⠲", U"⠐⠽⠙⠑⠋⠹⠀⠐⠝"),
         {"c4/16 c4/16 d4/16 e4/16 c4/4", "c4/2"}},
        {"the key, a natural, and the accidental held in the measure",
         heading(U"⠩⠼⠙⠲", U"⠐⠻⠡⠻⠻⠩⠻⠀⠐⠻⠻⠻⠻"),
         {"f#4/4 f4/4 f4/4 f#4/4", "f#4/4 f#4/4 f#4/4 f#4/4"}},
        {"intervals downward, ties, dots, rests", heading(U"⠼⠙⠲", U"⠨⠝⠬⠈⠉⠹⠄⠙⠀⠍"),
         {"c5+a4~/2 c5/3/8 c5/8", "r/1"}},
        {"a multi-measure rest and a measure repeat", heading(U"⠼⠉⠲", U"⠐⠹⠹⠹⠀⠶⠀⠼⠙⠍"),
         {"c4/4 c4/4 c4/4", "c4/4 c4/4 c4/4", "r/3/4", "r/3/4", "r/3/4", "r/3/4"}},
        {"a triplet", heading(U"⠼⠃⠲", U"⠐⠹⠆⠙⠑⠋"), {"c4/4 c4/12 d4/12 e4/12"}},
        {"a measure continued over a music hyphen", heading(U"⠼⠙⠲", U"⠐⠹⠱⠐\n⠀⠀⠐⠫⠻"),
         {"c4/4 d4/4 e4/4 f4/4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StandardBrailleScore read = read_standard_braille(c.text);
        EXPECT_EQ(first_voice(read.score), c.measures);
    }
}

TEST(StandardBrailleReader, KeyboardMusicReadsIntoTwoStaves) {
    // Bar over bar: right hand, then left hand, chords read down and up.
    const StandardBrailleScore read = read_standard_braille(
        U"⠀⠀⠀⠀⠼⠃⠲\n⠁⠀⠨⠜⠨⠷⠴⠼⠀⠨⠗\n⠀⠀⠸⠜⠘⠷⠔⠬⠀⠘⠗");
    ASSERT_EQ(read.score.staves.size(), 2u);
    EXPECT_EQ(read.score.staves[0].clef, "treble");
    EXPECT_EQ(read.score.staves[1].clef, "bass");
    EXPECT_EQ(read.score.staves[0].part_group, read.score.staves[1].part_group);
    const Note& right = read.score.staves[0].voices[0].measures[0].events[0].note();
    const Note& left = read.score.staves[1].voices[0].measures[0].events[0].note();
    EXPECT_EQ(right.pitches, (std::vector<Pitch>{Pitch('g', 5), Pitch('b', 4), Pitch('d', 4)}));
    EXPECT_EQ(left.pitches, (std::vector<Pitch>{Pitch('g', 2), Pitch('d', 3), Pitch('b', 3)}));
}

TEST(StandardBrailleReader, RepeatsEndingsAndInAccords) {
    const StandardBrailleScore read = read_standard_braille(
        heading(U"⠼⠃⠲", U"⠐⠝⠀⠣⠶⠐⠹⠹⠀⠼⠂⠐⠝⠣⠆⠀⠼⠆⠐⠝⠣⠜⠐⠹⠹⠣⠅"));
    const auto& measures = read.score.staves[0].voices[0].measures;
    ASSERT_EQ(measures.size(), 4u);
    EXPECT_EQ(measures[0].end_barline, "repeat_start");
    EXPECT_EQ(measures[2].volta_numbers, std::vector<int>{1});
    EXPECT_EQ(measures[2].end_barline, "repeat_end");
    EXPECT_EQ(measures[3].volta_numbers, std::vector<int>{2});
    EXPECT_EQ(measures[3].end_barline, "final");
    ASSERT_EQ(read.score.staves[0].voices.size(), 2u);
    EXPECT_EQ(read.score.staves[0].voices[1].measures[3].events.size(), 2u);
}

TEST(StandardBrailleReader, AMeasureThatDoesNotFillIsKeptWithAFinding) {
    const StandardBrailleScore read =
        read_standard_braille(heading(U"⠼⠙⠲", U"⠐⠝⠝⠀⠐⠝⠀⠐⠝⠝"));
    EXPECT_EQ(first_voice(read.score), (std::vector<std::string>{"c4/2 c4/2", "c4/2", "c4/2 c4/2"}));
    ASSERT_EQ(read.findings.size(), 1u);
    EXPECT_EQ(read.findings[0].key, "braille_standard_measure_unfilled");
    EXPECT_EQ(read.findings[0].measure, 2);
    EXPECT_EQ(read.findings[0].place.line, 2);
    EXPECT_EQ(read.findings[0].place.cell, 5);
}

TEST(StandardBrailleReader, WhatCannotBeReadNamesItsLineAndCell) {
    struct Case {
        std::u32string text;
        std::string key;
        SourceCell place;
    };
    for (const Case& c : std::vector<Case>{
             {heading(U"⠼⠙⠲", U"⠐⠹⠹\n⠀⠀⠄⠐⠹⠹"), "braille_standard_unknown_sign", {3, 3}},
             {U"⠐⠹⠹⠹⠹", "braille_standard_no_time_signature", {1, 1}},
             {U"⠀⠀⠼⠙⠲\nabc", "braille_standard_unknown_sign", {2, 1}},
         }) {
        try {
            read_standard_braille(c.text);
            ADD_FAILURE() << c.key;
        } catch (const BrailleReadError& error) {
            EXPECT_EQ(error.key(), c.key);
            EXPECT_EQ(error.place().line, c.place.line) << c.key;
            EXPECT_EQ(error.place().cell, c.place.cell) << c.key;
        }
    }
}

TEST(StandardBrailleReader, TitlesReadBackFromLiteraryBraille) {
    const StandardBrailleScore read = read_standard_braille(
        U"⠀⠀⠀⠀⠀⠀⠠⠍⠊⠝⠥⠑⠞\n⠀⠀⠀⠀⠀⠀⠠⠃⠁⠉⠓\n⠀⠀⠀⠀⠼⠉⠲\n⠼⠁⠀⠐⠹⠹⠹");
    EXPECT_EQ(read.score.title, "Minuet");
    EXPECT_EQ(read.score.authors, "Bach");
}

TEST(StandardBrailleReader, TempoWordsOfTheHeadingStandOverTheFirstNote) {
    const StandardBrailleScore read =
        read_standard_braille(U"⠀⠀⠀⠀⠠⠁⠝⠙⠁⠝⠞⠑⠀⠼⠉⠲\n⠼⠁⠀⠐⠹⠹⠹");
    EXPECT_EQ(read.score.staves[0].voices[0].measures[0].events[0].note().text, "Andante");
    EXPECT_EQ(read.score.staves[0].voices[0].measures[0].numerator, 3);
}

}  // namespace
}  // namespace brevino
