/*
 * Builds small one-staff scores in memory and compares their braille with expected dot numbers,
 * cell by cell. The helpers make notes, measures and a staff; each test then passes the score and
 * its options to one of two functions. score_to_braille returns a numbered heading line followed
 * by music wrapped at blanks, while staff_to_braille_console returns the music of one staff
 * without a heading, along with the places of its events and barlines. Those places count
 * characters, not UTF-8 bytes, and events are looked up by id, so the console tests keep the
 * events they put into the score.
 */
#include <gtest/gtest.h>

#include "core/braille/braille_cells.h"
#include "core/braille/braille_console.h"
#include "core/braille/score_braille.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

Event quarter(char step, int octave = 4) {
    return Note({Pitch(step, octave)}, Duration::QUARTER);
}

// Three notes in the time of two: each lasts 1/8 × 2/3 = 1/12, so a run of three fills one
// quarter.
Event triplet_eighth(char step) {
    Note note({Pitch(step, 4)}, Duration::EIGHTH);
    note.tuplet_actual = 3;
    note.tuplet_normal = 2;
    return note;
}

Measure measure(int number, std::vector<Event> events, std::string barline = "normal") {
    Measure result;
    result.number = number;
    result.events = std::move(events);
    result.end_barline = std::move(barline);
    return result;
}

Score one_staff(std::vector<CowVector<Measure>> voices, std::string name = "Flétna") {
    StaffFields fields;
    fields.name = std::move(name);
    // Drops any voices a default StaffFields starts with, so the staff has just the voices passed
    // in, numbered from 1 in their order.
    fields.voices.clear();
    int number = 1;
    for (auto& measures : voices) {
        fields.voices.push_back(Voice(number++, std::move(measures)));
    }
    Score score;
    score.staves = {Staff(std::move(fields))};
    return score;
}

// These tests describe the program's first dialect, the "brevino" profile.
BrailleOptions plain_options() {
    // With octave signs and measure numbers off, the expected strings hold little more than
    // brackets and notes. Tests that need either sign turn it back on.
    BrailleOptions options;
    options.code = "brevino";
    options.show_octave_signs = false;
    options.show_measure_numbers = false;
    return options;
}

std::size_t length_of(const std::string& utf8) {
    // A braille cell takes three bytes in UTF-8, so size() on the string itself would give three
    // times the width of a line of cells.
    return to_utf32(utf8).size();
}

TEST(ScoreToBraille, WritesHeadingVoicesAndMeasureNumbers) {
    const Score score =
        one_staff({{measure(12, {quarter('c'), quarter('d')}), measure(13, {quarter('e')})}});
    BrailleOptions options = plain_options();
    options.show_measure_numbers = true;
    // 126 opens the voice and 345 closes it. The number sign 3456 with 1 12 reads 12 and with 1 14
    // reads 13, so the numbers come from the measures and not from their index. Each number is a
    // word of its own, with a blank before its notes.
    EXPECT_EQ(score_to_braille(score, options), "1. Flétna\n" + cells("126 3456 1 12") + " " +
                                                    cells("1456 156") + " " + cells("3456 1 14") +
                                                    " " + cells("1246 345"));
}

TEST(ScoreToBraille, KeepsAStaffNameWithLineBreaksOnTheHeadingLine) {
    const std::vector<CowVector<Measure>> voices = {{measure(1, {quarter('c')})}};
    const std::string plain = score_to_braille(one_staff(voices, "Flute"), plain_options());
    // The line feed inside the name becomes one blank and the trailing return and tab vanish.
    // Everything after the name must equal the output for plain "Flute", so the name cannot
    // disturb the music below it.
    EXPECT_EQ(score_to_braille(one_staff(voices, "Flute\nsecond line\r\t"), plain_options()),
              "1. Flute second line" + plain.substr(std::string("1. Flute").size()));
}

TEST(ScoreToBraille, MarksATupletOncePerRunAndAgainInEachMeasure) {
    const Score score = one_staff({{
        measure(1, {triplet_eighth('c'), triplet_eighth('d'), triplet_eighth('e'), quarter('f')}),
        measure(2, {triplet_eighth('g'), triplet_eighth('a'), triplet_eighth('b')}),
    }});
    // The triplet sign 23 stands once before c d e (145 15 124) and is not repeated for each note.
    // The second measure writes 23 again before its own three notes.
    EXPECT_EQ(score_to_braille(score, plain_options()),
              "1. Flétna\n" + cells("126 23 145 15 124 12456") + " " + cells("23 125 24 245 345"));
}

TEST(ScoreToBraille, GraceNotesStayOutsideTupletRuns) {
    Note grace({Pitch('b', 4)}, Duration::EIGHTH);
    grace.grace = std::string(ACCIACCATURA);
    const Score score = one_staff({{
        measure(1, {triplet_eighth('c'), grace, triplet_eighth('d'), triplet_eighth('e')}),
    }});
    // The grace note adds its sign 26 and the eighth b (245) between c and d. No second 23 follows
    // it, so a grace note neither ends the run nor counts as a member of it.
    EXPECT_EQ(score_to_braille(score, plain_options()),
              "1. Flétna\n" + cells("126 23 145 26 245 15 124 345"));
}

TEST(ScoreToBraille, HairpinsOpenBeforeAndCloseAfterTheirNotes) {
    const auto with = [](Event event, std::string start, bool stop) {
        // Works on a copy of the note, then wraps it in a new Event. An empty start means that no
        // hairpin opens at this note.
        Note note = event.note();
        note.hairpin_start = std::move(start);
        note.hairpin_stop = stop;
        return Event(std::move(note));
    };
    const Score score = one_staff({{
        measure(1, {with(quarter('c'), "crescendo", false), quarter('d')}),
        measure(2, {with(quarter('e'), "diminuendo", true), with(quarter('f'), "", true)}),
    }});
    // 345 14 opens the crescendo before c. At e the crescendo is closed (345 25) before the
    // diminuendo opens (345 145), and both signs precede the note. The stop on f comes after it as
    // 345 256, and the last 345 is the closing bracket.
    EXPECT_EQ(score_to_braille(score, plain_options()),
              "1. Flétna\n" + cells("126 345 14 1456 156") + " " +
                  cells("345 25 345 145 1246 12456 345 256 345"));
}

TEST(ScoreToBraille, JoinsVoicesWithTheSeparatorAndTransposesAtConcertPitch) {
    Score score = one_staff({{measure(1, {quarter('c')})}, {measure(1, {quarter('e')})}});
    score.staves[0].transposition = 2;
    score.concert_pitch = true;
    BrailleOptions options = plain_options();
    options.voice_separator = "\n";
    // Two semitones up, c is written as d (156) and e as f sharp (146 12456). Each voice keeps its
    // own pair of brackets, with the chosen separator between them.
    EXPECT_EQ(score_to_braille(score, options),
              "1. Flétna\n" + cells("126 156 345") + "\n" + cells("126 146 12456 345"));
    score.concert_pitch = false;
    // The stored pitch is still C4: transposing affects the text and leaves the score as it was.
    EXPECT_EQ(score.staves[0].voices[0].measures[0].events[0].note().pitches[0], Pitch('c', 4));
}

TEST(ScoreToBraille, WrapsWordsToTheClampedWidth) {
    // Eight one-cell measures are sixteen-cell words with measure numbers off.
    CowVector<Measure> measures;
    for (int number = 1; number <= 8; ++number) {
        measures.push_back(measure(number, {quarter('c'), quarter('d'), quarter('e')}));
    }
    const Score score = one_staff({measures}, "Housle");
    BrailleOptions options = plain_options();
    // A request for 5 cells must still respect the limit of 10, the smallest width, so both passes
    // use the same bound.
    for (const int requested : {5, 10}) {
        options.cells_per_line = requested;
        const std::string text = score_to_braille(score, options);
        std::size_t start = 0;
        while (start < text.size()) {
            // The last line has no line feed after it. find then returns npos, and min turns that
            // into the end of the text, which also ends the loop.
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string line = text.substr(start, end - start);
            EXPECT_LE(length_of(line), 10U) << line;
            // The blank at which a line breaks must disappear, leaving none at either edge and no
            // empty line.
            EXPECT_FALSE(line.empty() || line.back() == ' ' || line.front() == ' ') << line;
            start = end + 1;
        }
    }
    options.cells_per_line = 200;
    // "1. Housle" takes nine bytes, so its line feed is at index 9 and the search starts just past
    // it. The music needs 33 cells with its blanks and fits on one line.
    EXPECT_EQ(score_to_braille(score, options).find('\n', 10), std::string::npos);
}

TEST(ScoreToBraille, BreaksLongWordsAndHyphenatedNames) {
    Score score = one_staff({{measure(1, {quarter('c'), quarter('d'), quarter('e'), quarter('f'),
                                          quarter('g'), quarter('a'), quarter('b'), quarter('c'),
                                          quarter('d'), quarter('e'), quarter('f')})}},
                            "Alt-saxofon v Es");
    BrailleOptions options = plain_options();
    options.cells_per_line = 10;
    const std::string c = cells("1456"), d = cells("156"), e = cells("1246"), f = cells("12456"),
                      g = cells("1256"), a = cells("246"), b = cells("2456");
    // "1. Alt-" fits (7), "saxofon" does not: the name breaks after its hyphen.
    EXPECT_EQ(score_to_braille(score, options), "1. Alt-\nsaxofon v\nEs\n" + cells("126") + c + d +
                                                    e + f + g + a + b + c + d + "\n" + e + f +
                                                    cells("345"));
}

TEST(StaffToBrailleConsole, RecordsEventRangesAndBarlines) {
    const Event c = quarter('c');
    const Event d = quarter('d');
    const Event e = quarter('e');
    // The events are kept in variables because the view is keyed by their ids, which the copies
    // inside the score share.
    const Score score = one_staff(
        {{measure(1, {c, d}), measure(2, {e}, "final")}, {measure(1, {quarter('g')}, "double")}});
    BrailleOptions options = plain_options();
    options.show_octave_signs = true;
    options.show_measure_numbers = true;
    const BrailleConsoleView view = staff_to_braille_console(score, options, 0);
    EXPECT_EQ(view.text, cells("126 3456 1") + " " + cells("5 1456 5 156 25") + " " +
                             cells("3456 12") + " " + cells("5 1246 25 126 345") + " " +
                             cells("126 3456 1") + " " + cells("5 1256 25 25 345"));
    // Ranges are half-open and include the octave sign. Bracket, number sign, digit and blank fill
    // 0 to 3, so c with its sign takes 4 and 5, and d takes 6 and 7.
    EXPECT_EQ(view.event_ranges.at(c.id()), std::make_pair(std::size_t{4}, std::size_t{6}));
    EXPECT_EQ(view.event_ranges.at(d.id()), std::make_pair(std::size_t{6}, std::size_t{8}));
    EXPECT_EQ(view.event_ranges.at(e.id()), std::make_pair(std::size_t{13}, std::size_t{15}));
    // The first voice's barlines win over the second's.
    EXPECT_EQ(view.barline_positions, (std::map<int, std::size_t>{{0, 8}, {1, 15}}));
}

TEST(StaffToBrailleConsole, HardWrapsAndMapsPositionsPastLineFeeds) {
    CowVector<Measure> measures;
    std::vector<Event> events;
    for (int number = 1; number <= 3; ++number) {
        for (const char step : {'c', 'd', 'e', 'f'}) {
            events.push_back(quarter(step));
        }
        // Takes the four events just added, so events[4] to events[7] belong to the second measure
        // and their ids can be looked up below.
        measures.push_back(measure(number, {events.end() - 4, events.end()}));
    }
    const Score score = one_staff({measures});
    BrailleOptions options = plain_options();
    options.cells_per_line = 5;  // behaves as 10
    const BrailleConsoleView view = staff_to_braille_console(score, options, 0);
    // Source: bracket, c d e f barline, blank, c d e f barline, blank, c d e f barline, bracket;
    // a line feed goes in before source position 10 (the second measure's f).
    const std::u32string text = to_utf32(view.text);
    ASSERT_EQ(text.size(), 20U);
    EXPECT_EQ(text[10], U'\n');
    EXPECT_EQ(view.event_ranges.at(events[0].id()), std::make_pair(std::size_t{1}, std::size_t{2}));
    // An event ending at the line end ends after the line feed.
    EXPECT_EQ(view.event_ranges.at(events[6].id()),
              std::make_pair(std::size_t{9}, std::size_t{11}));
    EXPECT_EQ(view.event_ranges.at(events[7].id()),
              std::make_pair(std::size_t{11}, std::size_t{12}));
    EXPECT_EQ(view.event_ranges.at(events[8].id()),
              std::make_pair(std::size_t{14}, std::size_t{15}));
    // In the source the barlines are at 5, 11 and 17. Positions from 10 on move by one for the
    // line feed, which gives 5, 12 and 18.
    EXPECT_EQ(view.barline_positions, (std::map<int, std::size_t>{{0, 5}, {1, 12}, {2, 18}}));
    options.cells_per_line = 200;  // behaves as 80: no wrapping
    EXPECT_EQ(to_utf32(staff_to_braille_console(score, options, 0).text).size(), 19U);
}

TEST(StaffToBrailleConsole, ContinuesATupletAcrossTheBarline) {
    const Score score = one_staff({{
        measure(1, {quarter('c'), triplet_eighth('c'), triplet_eighth('d'), triplet_eighth('e')}),
        measure(2, {triplet_eighth('f'), triplet_eighth('g'), triplet_eighth('a')}),
    }});
    const BrailleConsoleView view = staff_to_braille_console(score, plain_options(), 0);
    // Unlike score_to_braille, the console writes no second 23 after the barline when the run goes
    // on in the next measure.
    EXPECT_EQ(view.text, cells("126 1456 23 145 15 124 25") + " " + cells("1245 125 24 25 345"));
    // Staff indices start at zero, so 1 is already past the end of a score with one staff.
    EXPECT_THROW(staff_to_braille_console(score, plain_options(), 1), std::out_of_range);
}

}  // namespace
}  // namespace brevino
