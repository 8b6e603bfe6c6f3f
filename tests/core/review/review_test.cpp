/*
 * Checks the findings reported for a score: missing titles and names, navigation marks, parts,
 * measure lengths, tuplets, ties and slurs. Small helpers build notes and a score that is
 * otherwise complete, so a test compares the list of finding codes with just the ones it provokes.
 * The order of the codes is part of the expectation. Messages are checked in Czech, the default,
 * and in English, and locations as zero-based staff, voice and measure.
 */
#include "core/review/review.h"

#include <gtest/gtest.h>

namespace brevino {
namespace {

Note quarter(const char* step = "c") {
    return Note({Pitch(step)}, Duration::QUARTER);
}

// Lasts 1/8 * 2/3 = 1/12 of a whole note, so three of them fill one quarter.
Note triplet_eighth() {
    return Note(NoteFields{.pitches = {Pitch("c")},
                           .duration = Duration::EIGHTH,
                           .tuplet_actual = 3,
                           .tuplet_normal = 2});
}

// Takes the note by value and returns the changed copy, so the caller's note stays as it was and
// one expression can build a variant.
Note with(Note note, auto change) {
    change(note);
    return note;
}

// A titled score with one named staff whose voice holds `measures` (each a
// list of events in 4/4), so that only the findings under test appear.
Score score_of(std::vector<std::vector<Event>> measures) {
    Score score;
    score.title = "T";
    score.authors = "A";
    CowVector<Measure> voice_measures;
    int number = 1;
    for (auto& events : measures) {
        // Measures are numbered from 1 for the messages, while locations count from 0.
        voice_measures.push_back(Measure{.number = number++, .events = std::move(events)});
    }
    score.staves[0].name = "Flute";
    score.staves[0].voices[0].measures = voice_measures;
    return score;
}

// Keeps the order and any repeats of the findings, so tests can compare the whole list.
std::vector<std::string> codes(const std::vector<ReviewIssue>& issues) {
    std::vector<std::string> result;
    for (const auto& issue : issues) {
        result.push_back(issue.code);
    }
    return result;
}

using Codes = std::vector<std::string>;

TEST(ReviewTest, BlankScoreInBothLanguages) {
    const auto czech = review_score(Score::blank());
    ASSERT_EQ(codes(czech), (Codes{"missing_title", "missing_author", "unnamed_staff"}));
    EXPECT_EQ(czech[0].severity, "info");
    EXPECT_EQ(czech[0].message, "Partitura nemá název.");
    // A finding about the score as a whole has no place to go to, while one about a staff points
    // at its first voice and measure.
    EXPECT_EQ(czech[0].location(), std::nullopt);
    EXPECT_EQ(czech[2].message, "Osnova 1 nemá název nástroje.");
    EXPECT_EQ(czech[2].location(), (std::tuple{0, 0, 0}));

    const auto english = review_score(Score::blank(), "en");
    EXPECT_EQ(codes(english), codes(czech));
    EXPECT_EQ(english[1].message, "The score has no author.");
    EXPECT_EQ(english[2].message, "Staff 1 has no instrument name.");
}

TEST(ReviewTest, NavigationJumpsNeedTheirMarkers) {
    // A jump to the coda needs both the coda marker and a to_coda mark: the first case has the
    // marker but lacks to_coda. The ds jumps need a segno, dc_al_coda does not, and one jump can
    // give two findings, as in the fourth case.
    const struct {
        std::vector<std::pair<std::string, std::string>> marks;  // marker, jump per measure
        Codes expected;
    } cases[] = {
        {{{"segno", ""}, {"coda", "ds_al_coda"}}, {"incomplete_coda"}},
        {{{"", "to_coda"}, {"coda", "dc_al_coda"}}, {}},
        {{{"", "ds"}}, {"missing_segno"}},
        {{{"", "ds_al_coda"}}, {"missing_segno", "incomplete_coda"}},
        {{{"segno", "ds_al_fine"}}, {}},
    };
    for (const auto& c : cases) {
        // One empty measure for each pair of marks; empty measures give no findings of their own.
        Score score = score_of(std::vector<std::vector<Event>>(c.marks.size()));
        for (std::size_t i = 0; i < c.marks.size(); ++i) {
            auto& measure = score.staves[0].voices[0].measures[i];
            measure.navigation_marker = c.marks[i].first;
            measure.navigation_jump = c.marks[i].second;
        }
        EXPECT_EQ(codes(review_score(score)), c.expected);
    }
}

TEST(ReviewTest, PartsPointingAtMissingStaves) {
    Score score = score_of({{}});
    score.staves.push_back(Staff(StaffFields{.number = 2, .name = "Bass"}));
    // Staves 1 and 2 exist, so both 3 and 0 are wrong in Winds, yet the part is reported once.
    score.parts = {PartDefinition("Ok", {1, 2}), PartDefinition("Winds", {2, 3, 0})};
    const auto issues = review_score(score, "en");
    ASSERT_EQ(codes(issues), Codes{"invalid_part"});
    EXPECT_EQ(issues[0].message, "Part Winds refers to a missing staff.");
    EXPECT_EQ(issues[0].location(), std::nullopt);
}

TEST(ReviewTest, MeasureFillAndAmounts) {
    // Three quarters fill 3/4 of a 4/4 measure, leaving 1/4. It is reported because another
    // measure follows; the same three quarters in the last measure are accepted below, as is an
    // empty measure before them.
    const auto underfull = review_score(score_of({{quarter(), quarter(), quarter()}, {}}));
    ASSERT_EQ(codes(underfull), Codes{"incomplete_measure"});
    EXPECT_EQ(underfull[0].message,
              "Osnova 1, hlas 1, takt 1: chybí rytmická hodnota 1/4 celé noty.");
    EXPECT_EQ(underfull[0].location(), (std::tuple{0, 0, 0}));
    EXPECT_TRUE(review_score(score_of({{}, {quarter(), quarter(), quarter()}})).empty());

    // Five quarters make 5/4, which is 1/4 over. Unlike a short measure, an overfull one is
    // reported even when it is the last.
    const auto overfull =
        review_score(score_of({{quarter(), quarter(), quarter(), quarter(), quarter()}}), "en");
    ASSERT_EQ(codes(overfull), Codes{"overfull_measure"});
    EXPECT_EQ(overfull[0].message, "Staff 1, voice 1, measure 1: overfull by 1/4 whole notes.");
}

TEST(ReviewTest, GraceNotesTakeNoTimeFromTheMeasure) {
    const Note grace = with(quarter("d"), [](Note& n) { n.grace = std::string(APPOGGIATURA); });
    const Note half_note = Note({Pitch("c")}, Duration::HALF);
    // Without the grace notes the second measure adds up to 3 * 1/12 + 1/2 + 1/4 = 1, and the
    // grace note inside the triplet must not break the group.
    const Event t = triplet_eighth();
    // Full measures with grace notes before a note, at the end and inside a tuplet.
    EXPECT_TRUE(review_score(score_of({{grace, grace, half_note, half_note, grace},
                                       {t, grace, t, t, half_note, quarter()}}))
                    .empty());
}

TEST(ReviewTest, GridBreaksAcrossVoices) {
    Score score = score_of({{}, {}});
    auto& voices = score.staves[0].voices;
    // The second voice has one measure of 3/4 beside two of 4/4, so both its count and its
    // capacity differ. The count is reported first, at the start of the voice concerned.
    voices.push_back(Voice(2, {Measure{.number = 1, .numerator = 3}}));
    const auto issues = review_score(score, "en");
    ASSERT_EQ(codes(issues), (Codes{"measure_count_mismatch", "measure_capacity_mismatch"}));
    EXPECT_EQ(issues[0].message, "Staff 1, voice 2: 1 measures, expected 2.");
    EXPECT_EQ(issues[0].location(), (std::tuple{0, 1, 0}));
    EXPECT_EQ(issues[1].message, "Staff 1, voice 2, measure 1: measure capacity differs.");
}

TEST(ReviewTest, TupletsAreCountedByEvents) {
    const Event t = triplet_eighth();
    // Two triplet eighths followed by a plain quarter leave the group one short. The measure is
    // short too, but as the last one it adds no finding.
    EXPECT_EQ(codes(review_score(score_of({{t, t, quarter()}}))), Codes{"incomplete_tuplet"});
    EXPECT_TRUE(review_score(score_of({{t, t, t}})).empty());
    // With no event after it, the open group is found when the voice ends, and the message says so
    // instead of naming a measure.
    const auto at_end = review_score(score_of({{quarter(), t, t}}), "en");
    ASSERT_EQ(codes(at_end), Codes{"incomplete_tuplet"});
    EXPECT_EQ(at_end[0].message, "An incomplete tuplet 3:2 remains at the end of the voice.");
    const auto inside = review_score(score_of({{t, t, quarter()}}));
    EXPECT_EQ(inside[0].message, "Takt 1: neúplný tuplet 3:2.");
}

// A group is judged by the sum of its written values, not by how many notes it has. A quarter and
// an eighth make 2 + 1 = 3 eighths and are complete with two notes, while a dotted eighth and a
// sixteenth make 1.5 + 0.5 = 2 and are not.
TEST(ReviewTest, TupletsAreCompleteByTheirTimeWhateverTheirValues) {
    const auto triplet = [](Duration duration, bool dotted = false) {
        return Note(NoteFields{.pitches = {Pitch("c")},
                               .duration = duration,
                               .dotted = dotted,
                               .tuplet_actual = 3,
                               .tuplet_normal = 2});
    };
    const Event quarter_3 = triplet(Duration::QUARTER);
    const Event eighth_3 = triplet(Duration::EIGHTH);
    const Event sixteenth_3 = triplet(Duration::SIXTEENTH);
    struct Case {
        const char* name;
        std::vector<Event> group;
        bool complete;
    };
    for (const Case& c : {
             Case{"quarter and eighth: three eighths", {quarter_3, eighth_3}, true},
             Case{"eighth, eighth, two sixteenths",
                  {eighth_3, eighth_3, sixteenth_3, sixteenth_3},
                  true},
             Case{"six eighths: two groups",
                  {eighth_3, eighth_3, eighth_3, eighth_3, eighth_3, eighth_3},
                  true},
             Case{"quarter, eighth, eighth: four eighths", {quarter_3, eighth_3, eighth_3}, false},
             Case{"dotted eighth and sixteenth: two eighths",
                  {triplet(Duration::EIGHTH, true), sixteenth_3},
                  false},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<Event> events = c.group;
        events.push_back(quarter());  // the group ends inside the measure
        // The short measure gives no finding because it is the last one, so the tuplet alone
        // decides the result.
        EXPECT_EQ(codes(review_score(score_of({events}))),
                  c.complete ? Codes{} : Codes{"incomplete_tuplet"});
    }
}

TEST(ReviewTest, TiesAndSlurs) {
    const Note tie_start = with(quarter(), [](Note& n) { n.tie_start = true; });
    const Note tie_stop_d = with(quarter("d"), [](Note& n) { n.tie_stop = true; });
    const Note slur_start = with(quarter(), [](Note& n) { n.slur_start = true; });
    const Note slur_stop = with(quarter(), [](Note& n) { n.slur_stop = true; });
    const Note both = with(quarter(), [](Note& n) { n.slur_start = n.slur_stop = true; });
    // A tie must reach the same pitch in the very next event: a rest breaks it, and c tied to d is
    // reported at both ends, the orphaned stop first. Ties and slurs may cross a barline; those
    // cases expect incomplete_measure just because their first measure holds one quarter. A tie or
    // slur with nothing after it to close it is reported as open, not broken.
    const struct {
        std::vector<std::vector<Event>> measures;
        Codes expected;
    } cases[] = {
        {{{tie_start, Rest(Duration::QUARTER)}}, {"broken_tie"}},
        {{{tie_start, tie_stop_d}}, {"orphan_tie_stop", "broken_tie"}},
        {{{tie_start}, {with(quarter(), [](Note& n) { n.tie_stop = true; })}},
         {"incomplete_measure"}},
        {{{quarter(), tie_start}}, {"open_tie"}},
        {{{slur_start, quarter()}}, {"open_slur"}},
        {{{slur_stop}}, {"orphan_slur_stop"}},
        {{{both}}, {}},
        {{{slur_start}, {slur_stop}}, {"incomplete_measure"}},
        // A note with both ends closes the open slur and starts the next.
        {{{slur_start, both, slur_stop}}, {}},
        {{{slur_start, both, quarter()}}, {"open_slur"}},
        // A tie on one tone of a chord reaches that tone of the next chord.
        {{{Note(NoteFields{.pitches = {Pitch("c"), Pitch("e")},
                           .tie_start = true,
                           .tie_start_pitches = {Pitch("e")}}),
           Note(NoteFields{.pitches = {Pitch("e"), Pitch("a")},
                           .tie_stop = true,
                           .tie_stop_pitches = {Pitch("e")}})}},
         {}},
        {{{Note(NoteFields{.pitches = {Pitch("c"), Pitch("e")},
                           .tie_start = true,
                           .tie_start_pitches = {Pitch("e")}}),
           Note(NoteFields{.pitches = {Pitch("c"), Pitch("a")},
                           .tie_stop = true,
                           .tie_stop_pitches = {Pitch("c")}})}},
         {"orphan_tie_stop", "broken_tie"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codes(review_score(score_of(c.measures))), c.expected);
    }
    // The first measure is full and the second is the last, so no length finding mixes in. The
    // slur starts before the tie, yet the open tie is listed first. Its location has measure index
    // 1, the second measure.
    const auto open = review_score(
        score_of({{quarter(), quarter(), quarter(), quarter()}, {slur_start, tie_start}}), "en");
    ASSERT_EQ(codes(open), (Codes{"open_tie", "open_slur"}));
    EXPECT_EQ(open[0].location(), (std::tuple{0, 0, 1}));
    EXPECT_EQ(open[1].message, "A slur remains open at the end of the voice.");
}

}  // namespace
}  // namespace brevino
