/*
 * Writes scores as braille text, reads the text back and checks that the music, barlines, meter,
 * voltas, navigation and playing order survive. The scores come either from PianoGenerator, whose
 * seeded engine makes them repeatable, or from two_hands, which wraps hand-picked measures for one
 * special case. Both give two staves of one voice with equally many measures, and
 * expect_same_music compares such pairs measure by measure. The generator builds the staves first,
 * filling measure after measure in order, because a sextuplet may run over a barline, and then
 * lays the same marks over both staves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <tuple>
#include <utility>

#include "braille_test_support.h"
#include "io/braille_text/braille_export.h"
#include "io/braille_text/braille_formats.h"
#include "io/braille_text/braille_import.h"
#include "playback/measure_order.h"

namespace brevino {
namespace {

using testing::describe;
using testing::in_tuplet;

// Random piano scores whose every measure is full: plain and dotted whole,
// half, quarter and eighth notes and rests, chords of up to three pitches,
// ties, and whole tuplet groups (triplets, quintuplets, sextuplets,
// septuplets, duplets and ratios with an unusual normal count) of undotted
// notes and rests, sometimes two groups of one ratio in a row; groups with
// fewer events than their actual count (a triplet quarter and eighth, half a
// sextuplet), also sextuplets cut in half by a barline. Dotted eighths are
// left out so that every remainder stays fillable. Measures carry repeat
// barlines, voltas of one or several passes and navigation marks and jumps.
class PianoGenerator {
  public:
    // The same seed starts the same sequence of draws. The engine moves on with each call of
    // score(), so repeated calls on one generator give different pieces.
    explicit PianoGenerator(unsigned seed) : random_(seed) {}

    Score score() {
        const std::pair<int, int> times[] = {{4, 4}, {3, 4}, {2, 4}, {6, 8}, {2, 2}, {12, 8}};
        const auto [numerator, denominator] = times[pick(std::size(times))];
        // One to six measures. A single measure gets no pickup, and the draw for the pickup is
        // then skipped. The smallest numerator in the table is 2, so the pickup's pick(numerator -
        // 1) has a bound of at least 1.
        const int count = 1 + static_cast<int>(pick(6));
        // A pickup of some beats, in a piece of more than one measure.
        const int pickup_beats =
            count > 1 && pick(3) == 0 ? 1 + static_cast<int>(pick(numerator - 1)) : 0;
        Score result;
        result.title = "Round trip";
        // Both staves get the same meter, measure count and pickup, so an index names the same
        // measure in both. They differ in their home octave, 4 above and 3 below, and in the notes
        // drawn.
        result.staves = {staff(numerator, denominator, count, 4, pickup_beats),
                         staff(numerator, denominator, count, 3, pickup_beats)};
        // Has to follow the staves: the number of measures is read from the first one and the
        // marks are written into both.
        mark_grid(result);
        return result;
    }

  private:
    // Gives a number from 0 to bound - 1. The bound must not be 0, since the remainder would then
    // be undefined; callers pass the size of a list that has entries or a positive count. Adding,
    // dropping or moving a call shifts the later draws and so changes the scores a seed gives.
    std::size_t pick(std::size_t bound) { return random_() % bound; }

    // Repeats and double barlines between measures, voltas, navigation marks
    // and jumps, alike in both staves; the last barline is final.
    void mark_grid(Score& score) {
        // Repeated entries are weights: "normal" fills three of seven places here, and the empty
        // entries in the lists below keep many measures free of voltas, markers and jumps.
        const char* const kinds[] = {"normal",     "normal",      "normal", "repeat_start",
                                     "repeat_end", "repeat_both", "double"};
        const std::vector<int> voltas[] = {{},        {}, {}, {1}, {2}, {1, 2}, {1, 2, 3, 4, 5},
                                           {3, 8, 16}};
        const char* const markers[] = {"", "", "", "segno", "coda", "fine"};
        const char* const jumps[] = {"",           "",           "",          "",
                                     "dc",         "ds",         "to_coda",   "dc_al_coda",
                                     "dc_al_fine", "ds_al_coda", "ds_al_fine"};
        const std::size_t count = score.staves[0].voices[0].measures.size();
        for (std::size_t index = 0; index < count; ++index) {
            // The last measure takes "final" without a draw. Its volta, marker and jump are still
            // drawn like those of other measures.
            const char* kind = index + 1 == count ? "final" : kinds[pick(std::size(kinds))];
            const std::vector<int>& volta = voltas[pick(std::size(voltas))];
            const char* marker = markers[pick(std::size(markers))];
            const char* jump = jumps[pick(std::size(jumps))];
            // The draws are made before this loop, so both staves receive identical marks. Drawing
            // inside it would give the two hands different barlines.
            for (Staff& staff : score.staves) {
                Measure& measure = staff.voices[0].measures[index];
                measure.end_barline = kind;
                measure.volta_numbers = volta;
                measure.navigation_marker = marker;
                measure.navigation_jump = jump;
            }
        }
    }

    // Builds one voice of `count` measures. The measures must be made in order, since events()
    // leaves word in split_sextuplet_ for the call after it.
    Staff staff(int numerator, int denominator, int count, int home_octave, int pickup_beats) {
        // The last measure of the staff built before may have ended with half a sextuplet. Without
        // this reset the new staff would open with the second half of a group that it never began.
        split_sextuplet_ = false;
        CowVector<Measure> measures;
        for (int number = 1; number <= count; ++number) {
            Measure measure;
            measure.number = number;
            measure.numerator = numerator;
            measure.denominator = denominator;
            // A pickup keeps the written meter and shortens only the room for events: two beats in
            // 3/4 leave numerator and denominator at 3 and 4 and set the override to 2/4. This
            // comes before the events are made, as they are measured by capacity().
            if (number == 1 && pickup_beats > 0) {
                measure.capacity_override_numerator = pickup_beats;
                measure.capacity_override_denominator = denominator;
            }
            measure.events = events(measure.capacity(), home_octave);
            measures.push_back(std::move(measure));
        }
        StaffFields fields;
        fields.voices = {Voice(1, std::move(measures))};
        return Staff(std::move(fields));
    }

    // A tuplet group that fits in `left`, or nothing.
    std::optional<std::tuple<Duration, int, int>> tuplet_group(const Fraction& left) {
        // Value, actual count and normal count. A group lasts its value times the normal count:
        // eighths at 3:2 take two eighths, quarters at 2:3 take three quarters, and eighths at 7:8
        // take a whole note.
        const std::tuple<Duration, int, int> groups[] = {
            {Duration::EIGHTH, 3, 2},  {Duration::QUARTER, 3, 2}, {Duration::HALF, 3, 2},
            {Duration::EIGHTH, 5, 4},  {Duration::EIGHTH, 6, 4},  {Duration::EIGHTH, 7, 4},
            {Duration::QUARTER, 5, 4}, {Duration::QUARTER, 2, 3}, {Duration::EIGHTH, 3, 4},
            {Duration::EIGHTH, 7, 8}};
        std::vector<std::tuple<Duration, int, int>> fitting;
        for (const auto& group : groups) {
            const auto [value, actual, normal] = group;
            if (fraction(value) * normal <= left) {
                fitting.push_back(group);
            }
        }
        // Even when something fits, a tuplet is chosen one time in three, so plain notes stay
        // common. With only an eighth left nothing fits, the shortest group here being a quarter
        // long.
        if (fitting.empty() || pick(3) != 0) {
            return std::nullopt;
        }
        return fitting[pick(fitting.size())];
    }

    // A group with fewer events than its actual count that fills a plain
    // length: a triplet quarter and eighth (either order), a triplet half and
    // quarter, or half a sextuplet of eighths.
    std::vector<Event> short_group(const Fraction& left, int home_octave) {
        using Piece = std::pair<Duration, int>;  // value, actual count (normal 2 or 4)
        const std::vector<Piece> groups[] = {
            {{Duration::QUARTER, 3}, {Duration::EIGHTH, 3}},
            {{Duration::EIGHTH, 3}, {Duration::QUARTER, 3}},
            {{Duration::HALF, 3}, {Duration::QUARTER, 3}},
            {{Duration::EIGHTH, 6}, {Duration::EIGHTH, 6}, {Duration::EIGHTH, 6}}};
        const std::vector<Piece>& group = groups[pick(std::size(groups))];
        std::vector<Event> result;
        Fraction length;
        for (const auto& [value, actual] : group) {
            // The table holds counts of 3 and 6 only, giving the ratios 3:2 and 6:4.
            const int normal = actual == 3 ? 2 : 4;
            // A triplet quarter and eighth make 1/6 + 1/12 = 1/4, a triplet half and quarter 1/3 +
            // 1/6 = 1/2, and three sextuplet eighths 3 * 1/12 = 1/4 of a whole note.
            length += event_length(value, false, actual, normal);
            result.push_back(random_event(value, false, home_octave, actual, normal));
        }
        // One group is drawn and measured as a whole. If it is too long, the empty result tells
        // fill() to choose something else; no other group is tried here.
        return length <= left ? result : std::vector<Event>{};
    }

    // Three eighths at 6:4 last exactly a quarter, the amount that events() takes off the measure
    // for each half.
    std::vector<Event> half_sextuplet(int home_octave) {
        std::vector<Event> result;
        for (int event = 0; event < 3; ++event) {
            result.push_back(random_event(Duration::EIGHTH, false, home_octave, 6, 4));
        }
        return result;
    }

    // Makes a rest one time in four, otherwise a note or chord. The caller accounts for the
    // length; nothing here checks that the event fits.
    Event random_event(Duration value, bool dotted, int home_octave, int actual, int normal) {
        if (pick(4) == 0) {
            RestFields rest;
            rest.duration = value;
            rest.dotted = dotted;
            rest.tuplet_actual = actual;
            rest.tuplet_normal = normal;
            return Rest(std::move(rest));
        }
        NoteFields note;
        const std::size_t size = 1 + pick(3);
        // Draws until the chord has the wanted number of different pitches, because a repeated
        // pitch is thrown away. Seven steps, three octaves around the home octave and three
        // accidentals give 63 choices for at most three places, so the loop soon ends.
        while (note.pitches.size() < size) {
            const Pitch pitch("cdefgab"[pick(7)], home_octave - 1 + static_cast<int>(pick(3)),
                              static_cast<int>(pick(3)) - 1);
            if (std::find(note.pitches.begin(), note.pitches.end(), pitch) == note.pitches.end()) {
                note.pitches.push_back(pitch);
            }
        }
        note.duration = value;
        note.dotted = dotted;
        // The tie is drawn without a look at the next event, so it may stand before a rest or
        // another pitch. What is tested is that the mark itself is read back.
        note.tie_start = pick(5) == 0;
        note.tuplet_actual = actual;
        note.tuplet_normal = normal;
        return Note(std::move(note));
    }

    // The measure's events; a sextuplet cut by the barline before it ends
    // here, and one cut by the barline after it begins at its end.
    std::vector<Event> events(Fraction left, int home_octave) {
        const Fraction quarter = fraction(Duration::QUARTER);
        std::vector<Event> result;
        // The exchange reads the flag and clears it in one step, so a half left open is completed
        // in the next measure and not again later.
        if (std::exchange(split_sextuplet_, false) && left >= quarter) {
            result = half_sextuplet(home_octave);
            left -= quarter;
        }
        // A quarter must still be free for the first half of a new sextuplet. In 2/4 a measure can
        // complete one group and begin another: the two halves take both quarters and fill() gets
        // nothing to do. The last measure may split too; its three notes still fill their quarter.
        const bool split_after = left >= quarter && pick(5) == 0;
        if (split_after) {
            // Set aside before fill() runs, since fill() uses up all it is given and would leave
            // no room for the tail.
            left -= quarter;
        }
        fill(result, left, home_octave);
        if (split_after) {
            const std::vector<Event> tail = half_sextuplet(home_octave);
            result.insert(result.end(), tail.begin(), tail.end());
            // The next call of events() opens with the other three eighths.
            split_sextuplet_ = true;
        }
        return result;
    }

    // Appends events until `left` is exactly zero. In each pass it may try a short group, then a
    // whole tuplet, and falls back on a plain value. A choice is taken only if it fits, so `left`
    // cannot drop below zero.
    void fill(std::vector<Event>& result, Fraction left, int home_octave) {
        while (left > 0) {
            if (pick(8) == 0) {
                const std::vector<Event> group = short_group(left, home_octave);
                for (const Event& event : group) {
                    left -= event.length();
                    result.push_back(event);
                }
                // An empty group did not fit, and control goes on to the other choices. After a
                // group that was added, the loop condition must be checked again, as nothing may
                // be left.
                if (!group.empty()) {
                    continue;
                }
            }
            if (const auto group = tuplet_group(left)) {
                const auto [value, actual, normal] = *group;
                // The second draw happens only if two groups fit. With a half note left, eighths
                // at 3:2 take a quarter for each group, so there may be six events in a row, where
                // the reader has to find the border between the groups itself.
                const int repeats = fraction(value) * normal * 2 <= left && pick(2) == 0 ? 2 : 1;
                for (int event = 0; event < actual * repeats; ++event) {
                    result.push_back(random_event(value, false, home_octave, actual, normal));
                }
                left -= fraction(value) * normal * repeats;
                continue;
            }
            std::vector<std::pair<Duration, bool>> fitting;
            for (const Duration value :
                 {Duration::WHOLE, Duration::HALF, Duration::QUARTER, Duration::EIGHTH}) {
                for (const bool dotted : {false, true}) {
                    const Fraction length = event_length(value, dotted, 1, 1);
                    // A dotted eighth lasts 3/16 and would leave 1/16 of a quarter, shorter than
                    // any plain value offered here. Without it the room left after each choice is
                    // a multiple of an eighth, so a plain eighth fits at least and `fitting` is
                    // not empty when pick() takes its size.
                    const bool dotted_eighth = dotted && value == Duration::EIGHTH;
                    if (!dotted_eighth && length <= left) {
                        fitting.emplace_back(value, dotted);
                    }
                }
            }
            const auto [value, dotted] = fitting[pick(fitting.size())];
            left -= event_length(value, dotted, 1, 1);
            result.push_back(random_event(value, dotted, home_octave, 1, 1));
        }
    }

    std::mt19937 random_;
    // True between two calls of events() when the earlier measure ended with the first half of a
    // sextuplet.
    bool split_sextuplet_ = false;
};

// Compares the first voice of both staves, and then the playing order of the whole piece. Titles
// and authors are left to the tests that need them. The braille text is only printed with a
// failure. A failed ASSERT leaves this function but not the test that called it.
void expect_same_music(const Score& expected, const Score& actual, const std::string& text) {
    ASSERT_EQ(actual.staves.size(), 2U) << text;
    for (std::size_t staff = 0; staff < 2; ++staff) {
        const auto& want = expected.staves[staff].voices[0].measures;
        const auto& got = actual.staves[staff].voices[0].measures;
        // Must stop here on a difference, because the loop below indexes both lists by the
        // expected count.
        ASSERT_EQ(got.size(), want.size()) << text;
        for (std::size_t index = 0; index < want.size(); ++index) {
            // Comparing descriptions covers pitches, values, dots, grace kinds, ties and tuplets
            // at once, and a failure shows both measures in readable form, such as "c4:q@3:2" for
            // a triplet quarter.
            EXPECT_EQ(describe(got[index]), describe(want[index]))
                << "staff " << staff + 1 << ", measure " << index + 1 << "\n"
                << text;
            // Checked apart from the meter, since a pickup has less room than its numerator and
            // denominator say.
            EXPECT_EQ(got[index].capacity(), want[index].capacity()) << text;
            EXPECT_EQ(got[index].numerator, want[index].numerator) << text;
            EXPECT_EQ(got[index].denominator, want[index].denominator) << text;
            EXPECT_EQ(got[index].end_barline, want[index].end_barline)
                << "staff " << staff + 1 << ", measure " << index + 1 << "\n"
                << text;
            EXPECT_EQ(got[index].volta_numbers, want[index].volta_numbers) << text;
            EXPECT_EQ(got[index].navigation_marker, want[index].navigation_marker) << text;
            EXPECT_EQ(got[index].navigation_jump, want[index].navigation_jump) << text;
        }
    }
    EXPECT_EQ(playback_measure_order(actual), playback_measure_order(expected)) << text;
}

TEST(BrailleRoundTrip, KeepsMusicBarlinesAndMeterThroughEverestAlvaAndUnicode) {
    PianoGenerator generator(8);
    for (int round = 0; round < 200; ++round) {
        const Score score = generator.score();
        const std::string everest = score_to_everest(score, {});
        expect_same_music(score, braille_text_to_score(everest, "round.txt"), everest);
        const std::string alva = score_to_alva(score, {});
        const Score from_alva = braille_text_to_score(alva, "round.txt");
        // The file name is the same for all three texts, so the format has to be recognized from
        // the text itself.
        EXPECT_EQ(from_alva.braille_source_format, "alva");
        expect_same_music(score, from_alva, alva);
        // Made from the everest text and not from the score, so this trip tests the conversion
        // together with the reading.
        const std::string unicode = everest_to_unicode(everest);
        const Score from_unicode = braille_text_to_score(unicode, "round.txt");
        EXPECT_EQ(from_unicode.braille_source_format, "unicode");
        expect_same_music(score, from_unicode, unicode);
        // Stops after the first round that fails; the remaining rounds would bury its text under
        // further output.
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

// Builds a score from the right hand's measures, with a whole rest in each measure of the left.
// The list must hold at least one measure, since the last one gets the final barline. The lambda
// runs twice over the same list, so it copies the events and does not move them.
Score two_hands(std::vector<std::vector<Event>> right) {
    const auto staff = [&](bool with_music) {
        CowVector<Measure> measures;
        for (auto& events : right) {
            Measure measure;
            measure.number = static_cast<int>(measures.size()) + 1;
            measure.events = with_music ? events : std::vector<Event>{Rest(Duration::WHOLE)};
            measures.push_back(std::move(measure));
        }
        measures.back().end_barline = "final";
        StaffFields fields;
        fields.voices = {Voice(1, std::move(measures))};
        return Staff(std::move(fields));
    };
    Score score;
    score.staves = {staff(true), staff(false)};
    return score;
}

// Plain music after a group with fewer events than its actual count keeps
// its own length, in the measure of the group and after a barline that cuts
// a group in two.
TEST(BrailleRoundTrip, KeepsGroupsWithFewerEventsThanTheirCount) {
    const Event c4 = Note({Pitch('c', 4)}, Duration::QUARTER);
    const Event d8 = Note({Pitch('d', 4)}, Duration::EIGHTH);
    const Event e2 = Note({Pitch('e', 4)}, Duration::HALF);
    const Event six = in_tuplet(d8, 6, 4);
    // Each measure adds up to a whole note. The first is 1/6 + 1/12 for the short group, then 1/4
    // and 1/2. In the third case the three sextuplet eighths on either side of the barline make
    // 1/4 each.
    const std::vector<std::vector<std::vector<Event>>> cases = {
        {{in_tuplet(c4, 3, 2), in_tuplet(d8, 3, 2), c4, e2}},
        {{in_tuplet(d8, 3, 2), in_tuplet(c4, 3, 2), in_tuplet(e2, 3, 2), in_tuplet(c4, 3, 2), c4}},
        {{e2, c4, six, six, six}, {six, six, six, c4, e2}},
    };
    for (const auto& measures : cases) {
        const Score score = two_hands(measures);
        const std::string text = score_to_everest(score, {});
        expect_same_music(score, braille_text_to_score(text, "short.txt"), text);
    }
}

// Grace notes of both kinds (before an ordinary note, inside a triplet and
// at the end of a measure) and double-dotted notes and rests read back as
// written.
TEST(BrailleRoundTrip, KeepsGraceNotesAndDoubleDots) {
    const auto grace = [](char step, Duration value, std::string_view kind) {
        NoteFields fields;
        fields.pitches = {Pitch(step, 5)};
        fields.duration = value;
        fields.grace = std::string(kind);
        return Event(Note(std::move(fields)));
    };
    // An empty step asks for a rest, any other for a note in octave 4.
    const auto double_dotted = [](std::optional<char> step, Duration value) {
        if (!step) {
            RestFields fields;
            fields.duration = value;
            fields.double_dotted = true;
            return Event(Rest(std::move(fields)));
        }
        NoteFields fields;
        fields.pitches = {Pitch(*step, 4)};
        fields.duration = value;
        fields.double_dotted = true;
        return Event(Note(std::move(fields)));
    };
    const Event c8 = Note({Pitch('c', 4)}, Duration::EIGHTH);
    const Event d16 = Note({Pitch('d', 4)}, Duration::SIXTEENTH);
    const Event e4 = Note({Pitch('e', 4)}, Duration::QUARTER);
    // Grace notes add no length. The double-dotted half is 7/8 and the eighth completes the first
    // measure; the double-dotted quarters are 7/16, completed by a sixteenth to a half note.
    const Score score = two_hands({
        {grace('d', Duration::EIGHTH, ACCIACCATURA), double_dotted('c', Duration::HALF),
         grace('f', Duration::SIXTEENTH, APPOGGIATURA), c8},
        {in_tuplet(c8, 3, 2), grace('g', Duration::SIXTEENTH, ACCIACCATURA), in_tuplet(c8, 3, 2),
         in_tuplet(c8, 3, 2), double_dotted(std::nullopt, Duration::QUARTER), d16, e4},
        {double_dotted('a', Duration::QUARTER), d16, e4, e4,
         grace('b', Duration::QUARTER, APPOGGIATURA)},
    });
    const std::string text = score_to_everest(score, {});
    expect_same_music(score, braille_text_to_score(text, "graces.txt"), text);
    expect_same_music(score, braille_text_to_score(score_to_alva(score, {}), "graces.txt"), text);
    expect_same_music(score, braille_text_to_score(everest_to_unicode(text), "graces.txt"), text);
}

// Voltas of one or several passes, segno, coda and fine and the jumps read
// back into the measures they were written for, and the piece plays in the
// same order.
TEST(BrailleRoundTrip, KeepsVoltasAndNavigation) {
    Score score = two_hands(std::vector<std::vector<Event>>(
        8, std::vector<Event>{Note({Pitch('g', 4)}, Duration::WHOLE)}));
    // The marks go into both staves, as they belong to the measure and are compared in each hand.
    for (Staff& staff : score.staves) {
        auto& measures = staff.voices[0].measures;
        measures[0].navigation_marker = "segno";
        measures[1].end_barline = "repeat_start";
        // Passes 1 to 3 and then 4 test a run of numbers next to a single one; the last measure
        // has 1 and 3, a list with a gap that must not be read as a range.
        measures[2].volta_numbers = {1, 2, 3};
        measures[2].end_barline = "repeat_end";
        measures[3].volta_numbers = {4};
        measures[3].navigation_marker = "fine";
        measures[4].navigation_jump = "to_coda";
        measures[5].navigation_jump = "ds_al_coda";
        measures[6].navigation_marker = "coda";
        measures[7].volta_numbers = {1, 3};
        measures[7].navigation_jump = "dc";
    }
    const std::string text = score_to_everest(score, {});
    expect_same_music(score, braille_text_to_score(text, "marks.txt"), text);
    expect_same_music(score, braille_text_to_score(score_to_alva(score, {}), "marks.txt"), text);
}

TEST(BrailleRoundTrip, LineBreaksInTheHeadingDoNotChangeTheMusic) {
    PianoGenerator generator(3);
    Score score = generator.score();
    // Each break would otherwise start a line that reads as a measure.
    score.title = "Title\n_?:$,'^n' l\n";
    score.authors = "Author\r\n_?:$,'^n'";
    for (const std::string& text : {score_to_everest(score, {}), score_to_alva(score, {})}) {
        const Score read = braille_text_to_score(text, "heading.txt");
        expect_same_music(score, read, text);
        // Only the absence of a break is required of the title, not equality, because a title with
        // breaks cannot come back unchanged on one line.
        EXPECT_EQ(read.title.find('\n'), std::string::npos);
    }
}

// Puts signs that also occur in braille music into the title and authors. If the reader took them
// for music, the meter, the measure count or the notes would differ from those of the score.
TEST(BrailleRoundTrip, HeadingsThatLookLikeMusicChangeNeitherMeterNorNotes) {
    PianoGenerator generator(5);
    const Score music = generator.score();
    const std::vector<std::pair<std::string, std::string>> headings = {
        {"Waltz #c4", ""},
        {"Etude", "#b8 _?:$] ,' l"},
        {"#ab2 <2 <7 ,' #c4", "#d4"},
    };
    for (const auto& [title, authors] : headings) {
        // A fresh copy for each heading, so that all of them are tested with the same music.
        Score score = music;
        score.title = title;
        score.authors = authors;
        for (const std::string& text : {score_to_everest(score, {}), score_to_alva(score, {})}) {
            expect_same_music(score, braille_text_to_score(text, "heading.txt"), text);
        }
    }
}

// Takes one text written by hand and one from the exporter. The hand-written one need not look as
// the exporter would lay it out, so an equal result shows that its own form is kept.
TEST(BrailleRoundTrip, WritesAnUnchangedImportBackByteForByte) {
    PianoGenerator generator(15);
    const std::string hand_written =
        ",karel ,korvelan\nallegro\n#c4\n_?:$,'^n' l\n#b _%?:%$<2,'^n' l\n"
        ",trio\n<7_r','^r'<k'\n";
    std::vector<std::string> texts = {hand_written, score_to_everest(generator.score(), {})};
    for (const std::string& everest : texts) {
        const Score imported = braille_text_to_score(everest, "x.txt");
        EXPECT_EQ(score_to_everest(imported, {}), everest);
        const std::string alva = score_to_alva(imported, {});
        // The import came from an everest text, so there is no alva original to compare with. The
        // first alva export serves as the original, and reading and writing it once more must
        // reproduce it.
        EXPECT_EQ(score_to_alva(braille_text_to_score(alva, "x.txt"), {}), alva);
    }
}

}  // namespace
}  // namespace brevino
