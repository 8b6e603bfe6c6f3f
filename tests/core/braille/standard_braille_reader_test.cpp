// Reading standard music braille: small transcriptions and what they say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/braille/score_braille.h"
#include "core/braille/standard_braille_reader.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// The unnamed namespace gives this test its own copy, so the helper of the same name in another
// test file does not clash with it when both are linked.
std::string pitch_text(const Pitch& pitch) {
    std::string out(1, pitch.step());
    out += pitch.accidental() > 0 ? std::string(static_cast<std::size_t>(pitch.accidental()), '#')
                                  : std::string(static_cast<std::size_t>(-pitch.accidental()), 'b');
    return out + std::to_string(pitch.octave());
}

// The first voice of the first staff, measure by measure: "c4/4 d4/8 r/4".
std::vector<std::string> first_voice(const Score& score) {
    std::vector<std::string> out;
    // The score must hold a staff with a voice, since neither index is checked here. Other staves
    // and voices are left out of the text.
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
            // A numerator of 1 is dropped to keep the common values short: a quarter reads "/4", a
            // whole "/1", a triplet eighth "/12", while a dotted quarter keeps its fraction and
            // reads "/3/8".
            const Fraction length = event.written_length();
            text += "/" + (length.numerator() == 1 ? std::to_string(length.denominator())
                                                   : length.str());
        }
        // A measure without events still adds an empty string, so that an index into the result
        // stays the index of the measure.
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
    // Ambiguous signs are settled by the time signature: in 2/4, ⠽⠙⠑⠋⠹ must be four 16ths and a
    // quarter, 4/16 + 1/4 = 1/2, while ⠝ alone fills the measure as a half. In 3/4, ⠼⠙⠍ opens out
    // into four measures of rest, each as long as the measure. The last row ends its line in dot
    // 5, the cell that also marks octave 4, and there it joins the two lines into one measure.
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
        // The comparison covers the events alone; findings that the reader may add to its result
        // do not fail a row.
        const StandardBrailleScore read = read_standard_braille(c.text);
        EXPECT_EQ(first_voice(read.score), c.measures);
    }
}

TEST(StandardBrailleReader, KeyboardMusicReadsIntoTwoStaves) {
    // Bar over bar: right hand, then left hand, chords read down and up.
    const StandardBrailleScore read = read_standard_braille(
        U"⠀⠀⠀⠀⠼⠃⠲\n⠁⠀⠨⠜⠨⠷⠴⠼⠀⠨⠗\n⠀⠀⠸⠜⠘⠷⠔⠬⠀⠘⠗");
    // A fatal check, because the lines after it index both staves.
    ASSERT_EQ(read.score.staves.size(), 2u);
    EXPECT_EQ(read.score.staves[0].clef, "treble");
    EXPECT_EQ(read.score.staves[1].clef, "bass");
    EXPECT_EQ(read.score.staves[0].part_group, read.score.staves[1].part_group);
    const Note& right = read.score.staves[0].voices[0].measures[0].events[0].note();
    const Note& left = read.score.staves[1].voices[0].measures[0].events[0].note();
    // Intervals count from the written note but keep moving away from it. From g5 the sixth gives
    // b4; the fourth would be d5, which lies above that, so it falls an octave to d4.
    EXPECT_EQ(right.pitches, (std::vector<Pitch>{Pitch('g', 5), Pitch('b', 4), Pitch('d', 4)}));
    // The same rule upward: the fifth over g2 is d3, and the third would be b2, which lies below
    // it, so the tone is b3.
    EXPECT_EQ(left.pitches, (std::vector<Pitch>{Pitch('g', 2), Pitch('d', 3), Pitch('b', 3)}));
}

TEST(StandardBrailleReader, RepeatsEndingsAndInAccords) {
    const StandardBrailleScore read = read_standard_braille(
        heading(U"⠼⠃⠲", U"⠐⠝⠀⠣⠶⠐⠹⠹⠀⠼⠂⠐⠝⠣⠆⠀⠼⠆⠐⠝⠣⠜⠐⠹⠹⠣⠅"));
    const auto& measures = read.score.staves[0].voices[0].measures;
    ASSERT_EQ(measures.size(), 4u);
    // The opening repeat is written at the head of the second measure, yet the score keeps it as
    // the end barline of the first.
    EXPECT_EQ(measures[0].end_barline, "repeat_start");
    EXPECT_EQ(measures[2].volta_numbers, std::vector<int>{1});
    EXPECT_EQ(measures[2].end_barline, "repeat_end");
    EXPECT_EQ(measures[3].volta_numbers, std::vector<int>{2});
    EXPECT_EQ(measures[3].end_barline, "final");
    // Only the last measure has an in-accord, but it makes a second voice for the staff. That
    // voice's measures share the index of the first voice's, so the two quarters are found at
    // index 3.
    ASSERT_EQ(read.score.staves[0].voices.size(), 2u);
    EXPECT_EQ(read.score.staves[0].voices[1].measures[3].events.size(), 2u);
}

TEST(StandardBrailleReader, AMeasureThatDoesNotFillIsKeptWithAFinding) {
    const StandardBrailleScore read =
        read_standard_braille(heading(U"⠼⠙⠲", U"⠐⠝⠝⠀⠐⠝⠀⠐⠝⠝"));
    // The second measure holds 1/2 of the 4/4. It is neither filled up with a rest nor joined to
    // the next one, so the measures after it keep their places.
    EXPECT_EQ(first_voice(read.score), (std::vector<std::string>{"c4/2 c4/2", "c4/2", "c4/2 c4/2"}));
    ASSERT_EQ(read.findings.size(), 1u);
    EXPECT_EQ(read.findings[0].message_key, "braille_standard_measure_unfilled");
    EXPECT_EQ(read.findings[0].measure, 2);
    EXPECT_EQ(read.findings[0].place.line, 2);
    EXPECT_EQ(read.findings[0].place.cell, 5);
}

TEST(StandardBrailleReader, WhatCannotBeReadNamesItsLineAndCell) {
    // `place` is where the error must point, counted from 1 with the indent included: in the first
    // row the odd cell follows two blanks on the third line, hence {3, 3}.
    struct Case {
        std::u32string text;
        std::string key;
        SourceCell place;
    };
    // The loop binds to the temporary vector itself, which keeps the rows alive until the loop
    // ends.
    for (const Case& c : std::vector<Case>{
             {heading(U"⠼⠙⠲", U"⠐⠹⠹\n⠀⠀⠄⠐⠹⠹"), "braille_standard_unknown_sign", {3, 3}},
             {U"⠐⠹⠹⠹⠹", "braille_standard_no_time_signature", {1, 1}},
             {U"⠀⠀⠼⠙⠲\nabc", "braille_standard_unknown_sign", {2, 1}},
         }) {
        try {
            read_standard_braille(c.text);
            // Reached only when the reader accepts the text; without this line a missing error
            // would pass unnoticed.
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
    // The order of the centred lines decides their role: the first is the title, the next the
    // authors, and the one with the time signature closes the credits. The capital sign before
    // each word gives its first letter back in upper case.
    EXPECT_EQ(read.score.title, "Minuet");
    EXPECT_EQ(read.score.authors, "Bach");
}

TEST(StandardBrailleReader, TempoWordsOfTheHeadingStandOverTheFirstNote) {
    const StandardBrailleScore read =
        read_standard_braille(U"⠀⠀⠀⠀⠠⠁⠝⠙⠁⠝⠞⠑⠀⠼⠉⠲\n⠼⠁⠀⠐⠹⠹⠹");
    EXPECT_EQ(read.score.staves[0].voices[0].measures[0].events[0].note().text, "Andante");
    // The signature shares its line with the tempo word, so this checks that the word does not
    // hide the 3/4 behind it.
    EXPECT_EQ(read.score.staves[0].voices[0].measures[0].numerator, 3);
}

// A score with what the transcription writes around the notes: credit
// lines, a heading with tempo words and the metronome mark, common time,
// texts and the pedal, a rehearsal mark, Fine, the segno, the jump back and
// the coda.
Score score_with_marks() {
    Score score;
    // Both credits end in "No." and a number, a shape that can be taken for a time signature, so
    // the round trip also has to tell them from the heading.
    score.title = "Sonata da chiesa, Opus 3, No. 1";
    score.authors = "Arcangelo Corelli, No. 2.";
    score.tempo_bpm = 96;
    score.tempo_marked = true;
    std::vector<Measure> measures;
    for (int number = 1; number <= 4; ++number) {
        Measure measure;
        measure.number = number;
        measure.time_symbol = "common";
        // The marks go into the plain fields first and the notes are made from them at the end of
        // the turn. The pitches are the same in all four measures, so only the marks tell one from
        // another.
        NoteFields first{.pitches = {Pitch('c', 5)}, .duration = Duration::HALF};
        NoteFields second{.pitches = {Pitch('e', 5)}, .duration = Duration::HALF};
        if (number == 1) {
            first.text = "Adagio ma non troppo";
            second.text = "dolce";
            second.more_texts = {"a 2"};
        }
        if (number == 2) {
            measure.rehearsal_mark = "A";
            measure.navigation_marker = "segno";
            // The pedal goes down on the first note and up on the second, so the whole span lies
            // inside this measure.
            first.pedal_start = true;
            second.pedal_stop = true;
        }
        if (number == 1) {
            measure.navigation_marker = "fine";
        }
        if (number == 3) {
            measure.navigation_jump = "ds_al_fine";
        }
        if (number == 4) {
            measure.navigation_marker = "coda";
        }
        // The fields are moved from here, which is harmless because each turn of the loop declares
        // new ones.
        measure.events = {Event(Note(std::move(first))), Event(Note(std::move(second)))};
        measures.push_back(std::move(measure));
    }
    std::vector<Staff> staves;
    // The staff number is taken from the size before the staff is added, giving 1 and 2. The
    // measures are passed without a move, because the second staff needs them too.
    for (const char* name : {"Violino", "Basso"}) {
        Staff staff(StaffFields{.number = static_cast<int>(staves.size()) + 1, .name = name});
        staff.voices = CowVector<Voice>{Voice(1, CowVector<Measure>(measures))};
        staves.push_back(std::move(staff));
    }
    score.staves = CowVector<Staff>(std::move(staves));
    return score;
}

TEST(StandardBrailleReader, ReadsBackWhatTheTranscriptionWritesAroundTheNotes) {
#ifndef BREVINO_HAVE_LIBLOUIS
    // Letter by letter, without capital signs or punctuation, the words of
    // this score neither round-trip nor stand apart from the music.
    GTEST_SKIP() << "words are written letter by letter in a build without liblouis";
#endif
    const Score written = score_with_marks();
    const std::string braille = score_to_braille(written, BrailleOptions{});
    SCOPED_TRACE(braille);
    // Declared outside the try block so that the checks below can use it. A read error ends the
    // test through FAIL(), which returns, so these checks never see a score that was not read.
    Score read;
    try {
        read = read_standard_braille(to_utf32(braille)).score;
    } catch (const BrailleReadError& error) {
        FAIL() << error.what() << "\n" << braille;
    }
    ASSERT_EQ(read.staves.size(), 2U);
    EXPECT_EQ(read.title, written.title);
    EXPECT_EQ(read.authors, written.authors);
    EXPECT_EQ(read.tempo_bpm, 96);
    EXPECT_TRUE(read.tempo_marked);
    for (const Staff& staff : read.staves) {
        const auto& measures = staff.voices[0].measures;
        ASSERT_EQ(measures.size(), 4U) << staff.name;
        EXPECT_EQ(measures[0].navigation_marker, "fine");
        EXPECT_EQ(measures[3].navigation_marker, "coda");
        EXPECT_EQ(first_voice(read)[0], "c5/2 e5/2");
        EXPECT_EQ(measures[0].shown_time_symbol(), "common");
        EXPECT_EQ(measures[0].events[0].note().text, "Adagio ma non troppo");
        EXPECT_EQ(measures[0].events[1].note().text, "dolce");
        EXPECT_EQ(measures[0].events[1].note().more_texts, std::vector<std::string>{"a 2"});
        EXPECT_EQ(measures[1].rehearsal_mark, "A");
        EXPECT_EQ(measures[1].navigation_marker, "segno");
        EXPECT_TRUE(measures[1].events[0].note().pedal_start);
        EXPECT_TRUE(measures[1].events[1].note().pedal_stop);
        // The pedal's release is written with the same sign that opens a word, so a reader that
        // took it for a word would leave a text on this note.
        EXPECT_FALSE(measures[1].events[1].note().text.has_value());
        EXPECT_EQ(measures[2].navigation_jump, "ds_al_fine");
    }
}

TEST(StandardBrailleReader, ClefSignsReadBackAsTheStaffsClefAndItsChanges) {
    Score written;
    std::vector<Measure> measures(2);
    for (int i = 0; i < 2; ++i) {
        measures[i].number = i + 1;
        NoteFields later{.pitches = {Pitch('c', 3)}, .duration = Duration::HALF};
        // With the change at the head of the measure set below, the second measure goes from the
        // bass clef to the treble for g4 and back to the bass for c3. This tests both places a
        // change can be kept: on the measure and on the note.
        if (i == 1) {
            later.clef_before = "bass";
        }
        measures[i].events = {
            Event(Note({Pitch(i == 0 ? 'd' : 'g', i == 0 ? 3 : 4)}, Duration::HALF)),
            Event(Note(std::move(later)))};
    }
    measures[1].clef_change = "treble";
    Staff staff(StaffFields{.number = 1, .name = "Cello", .clef = "bass"});
    staff.voices = CowVector<Voice>{Voice(1, CowVector<Measure>(measures))};
    written.staves = CowVector<Staff>{staff};
    BrailleOptions options;
    // Without this option the transcription writes no clef signs, and there would be nothing to
    // read the changes back from.
    options.show_clef_signs = true;
    const std::string braille = score_to_braille(written, options);
    SCOPED_TRACE(braille);
    const Score read = read_standard_braille(to_utf32(braille)).score;
    EXPECT_EQ(read.staves[0].clef, "bass");
    const auto& read_measures = read.staves[0].voices[0].measures;
    ASSERT_EQ(read_measures.size(), 2U);
    // The sign at the very start becomes the staff's own clef and must not be reported a second
    // time as a change in the first measure.
    EXPECT_FALSE(read_measures[0].clef_change.has_value());
    EXPECT_EQ(read_measures[1].clef_change, "treble");
    EXPECT_EQ(read_measures[1].events[1].note().clef_before, "bass");
    EXPECT_EQ(first_voice(read), (std::vector<std::string>{"d3/2 c3/2", "g4/2 c3/2"}));
}

TEST(StandardBrailleReader, ATripletOfAQuarterAndAnEighthEndsWithTheEighth) {
    // Three eighths' worth: the rests after it are plain quarters.
    const Score read = read_standard_braille(heading(U"⠼⠉⠲", U"⠼⠁⠀⠆⠐⠹⠑⠧⠧")).score;
    // At two thirds of their value the quarter lasts 1/6 and the eighth 1/12, together 1/4, which
    // closes the group. Counting three notes instead would draw the first rest into it. With the
    // two rests the measure comes to 3/4.
    const auto& events = read.staves[0].voices[0].measures[0].events;
    ASSERT_EQ(events.size(), 4U);
    EXPECT_EQ(events[0].tuplet_actual(), 3);
    EXPECT_EQ(events[1].tuplet_actual(), 3);
    // An actual count of 1 marks an event outside a tuplet.
    EXPECT_EQ(events[2].tuplet_actual(), 1);
    EXPECT_EQ(events[3].tuplet_actual(), 1);
    EXPECT_EQ(first_voice(read), std::vector<std::string>{"c4/6 d4/12 r/4 r/4"});
}

TEST(StandardBrailleReader, ACreditLineEndingInANumberIsNoHeading) {
    // "No. 1" ends in what reads as a time signature of 1/7, "Op. 2." as one
    // of 2/4; the heading is the centred line that the music follows.
    const StandardBrailleScore read =
        read_standard_braille(U"⠀⠀⠀⠀⠀⠀⠠⠎⠕⠝⠁⠞⠁⠀⠠⠝⠕⠲⠀⠼⠁⠶\n⠀⠀⠀⠀⠀⠀⠠⠕⠏⠲⠀⠼⠃⠲\n⠀⠀⠀⠀⠀⠀⠼⠉⠲\n⠼⠁⠀⠐⠹⠹⠹");
    // Taking either credit line for the heading would give a numerator of 1 or 2 here instead of
    // 3.
    EXPECT_EQ(read.score.staves[0].voices[0].measures[0].numerator, 3);
    EXPECT_EQ(first_voice(read.score), std::vector<std::string>{"c4/4 c4/4 c4/4"});
    EXPECT_FALSE(read.score.title.empty());
}

}  // namespace
}  // namespace brevino
