/*
 * Checks how score_events lays a written score out as playback events timed in seconds, and how
 * remaining_events resumes such a list part-way through. Each test builds a small score with the
 * score_builder helpers, runs it, and compares start, duration and MIDI note numbers with values
 * worked out by hand. Where no tempo is passed, the expected numbers count one second to a quarter
 * note. A plain note sounds for 0.9 of its written time, so 0.9 recurs for a quarter, while tied
 * notes and pedals last their full time. The tests share no state and can run in any order.
 */
#include "playback/score_events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "score_builder.h"

namespace brevino {
namespace {

using testing::measure;
using testing::note;
using testing::rest;
using testing::score;
using testing::staff;

// Pulls out the start times in the order score_events returned them, without sorting, so comparing
// the result also checks the order of events.
std::vector<double> starts(const std::vector<PlaybackEvent>& events) {
    std::vector<double> result;
    for (const PlaybackEvent& event : events) {
        result.push_back(event.start);
    }
    return result;
}

// One written note at one tempo, with the sounding length in seconds it must give. The name
// becomes part of the generated test's name, so it has to be unique within the suite and free of
// spaces.
struct TimingCase {
    std::string name;
    int tempo;
    Note written;
    double duration;
};

class NoteTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(NoteTiming, SoundsForItsShareOfTheSlot) {
    const TimingCase& test = GetParam();
    const auto events = score_events(score({measure({test.written})}, test.tempo));
    // Stops the test here if the count is wrong, because the next lines index the first element.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_DOUBLE_EQ(events[0].start, 0.0);
    EXPECT_DOUBLE_EQ(events[0].duration, test.duration);
}

// At 120 a quarter takes 0.5 s and sounds 0.9 of that, 0.45; staccato halves it to 0.225. At 400 a
// sixty-fourth takes 0.15 / 16, about 0.009 s, so the 0.05 floor applies. A tempo of 1000 is held
// to 400, where a whole note takes 0.6 s and sounds 0.54. A tempo of 5 is held to 20, where a
// quarter takes 3 s and sounds 2.7.
INSTANTIATE_TEST_SUITE_P(
    Durations, NoteTiming,
    ::testing::Values(
        TimingCase{"Quarter", 120, note("c4"), 0.45},
        TimingCase{"StaccatoQuarter", 120,
                   note("c4", Duration::QUARTER, {.articulations = {"staccato"}}), 0.225},
        TimingCase{"SixtyFourthHasAFloor", 400, note("c4", Duration::SIXTY_FOURTH), 0.05},
        TimingCase{"TempoClampedTo400", 1000, note("c4", Duration::WHOLE), 0.54},
        TimingCase{"TempoClampedTo20", 5, note("c4"), 2.7}),
    [](const auto& info) { return info.param.name; });

// Gives the staff values that are easy to tell apart, so a field that was dropped or swapped on
// its way into the event shows up.
TEST(ScoreEventsTest, EventCarriesStaffSoundAndSource) {
    Score piece = score(std::vector<Staff>{staff(
        {measure(
            {rest(), testing::chord({"c4", "e4"}, Duration::QUARTER, {.dynamics = {"p", "ff"}})})},
        {.midi_program = 40, .transposition = -2, .volume = 90, .pan = 20})});
    const auto events = score_events(piece);
    ASSERT_EQ(events.size(), 1u);
    // The rest makes no event but still takes one second and one index, hence start 1.0 and
    // event_index 1. Transposing by -2 turns 60 and 64 into 58 and 62. The two dynamics on the
    // chord yield a single velocity of 120.
    const PlaybackEvent expected{.start = 1.0,
                                 .duration = 0.9,
                                 .notes = {58, 62},
                                 .program = 40,
                                 .channel = 0,
                                 .velocity = 120,
                                 .volume = 90,
                                 .pan = 20,
                                 .staff_index = 0,
                                 .voice_index = 0,
                                 .measure_index = 0,
                                 .event_index = 1};
    EXPECT_EQ(events[0], expected);
}

// The measures to play and the events they must give, as two parallel lists: starts[i] and
// durations[i] describe the same event.
struct TieCase {
    std::string name;
    std::vector<Measure> measures;
    std::vector<double> starts;
    std::vector<double> durations;
};

// These helpers name no particular tones, so the tie applies to the whole note. Ties on single
// chord tones also need the tie_start_pitches and tie_stop_pitches lists.
NoteFields tie_start() {
    return {.tie_start = true};
}
NoteFields tie_stop() {
    return {.tie_stop = true};
}
// Marks the middle note of a chain, which ends the tie before it and opens the one after it.
NoteFields tie_both() {
    return {.tie_start = true, .tie_stop = true};
}

class Ties : public ::testing::TestWithParam<TieCase> {};

// Comparing whole lists checks the number of events as well: a tie that failed to merge would add
// an extra start and an extra duration.
TEST_P(Ties, MergeIntoOneSoundingNote) {
    const TieCase& test = GetParam();
    const auto events = score_events(score(test.measures));
    EXPECT_EQ(starts(events), test.starts);
    std::vector<double> durations;
    for (const PlaybackEvent& event : events) {
        durations.push_back(event.duration);
    }
    EXPECT_EQ(durations, test.durations);
}

// A merged tie gives one event lasting the full written time: two quarters give 2.0, not 1.8, and
// a whole tied to a half gives 4 + 2 = 6.0. When the pitch differs or a rest comes between, each
// note is struck again and sounds its usual 0.9. An ornament on the second note also prevents
// merging, and the suspension then fills its whole second. Staccato on the first note does not
// shorten the merged sound.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ties,
    ::testing::Values(TieCase{"TwoQuarters",
                              {measure({note("c4", Duration::QUARTER, tie_start()),
                                        note("c4", Duration::QUARTER, tie_stop())})},
                              {0.0},
                              {2.0}},
                      TieCase{"AcrossTheBarline",
                              {measure({note("c4", Duration::WHOLE, tie_start())}),
                               measure({note("c4", Duration::HALF, tie_stop())})},
                              {0.0},
                              {6.0}},
                      TieCase{"ChainOfThree",
                              {measure({note("c4", Duration::QUARTER, tie_start()),
                                        note("c4", Duration::QUARTER, tie_both()),
                                        note("c4", Duration::QUARTER, tie_stop())})},
                              {0.0},
                              {3.0}},
                      TieCase{"DifferentPitchesSoundTwice",
                              {measure({note("c4", Duration::QUARTER, tie_start()),
                                        note("d4", Duration::QUARTER, tie_stop())})},
                              {0.0, 1.0},
                              {0.9, 0.9}},
                      TieCase{"RestBetweenBreaksTheTie",
                              {measure({note("c4", Duration::QUARTER, tie_start()), rest(),
                                        note("c4", Duration::QUARTER, tie_stop())})},
                              {0.0, 2.0},
                              {0.9, 0.9}},
                      TieCase{
                          "OrnamentBreaksTheTie",
                          {measure({note("c4", Duration::QUARTER, tie_start()),
                                    note("c4", Duration::QUARTER,
                                         {.articulations = {"suspension"}, .tie_stop = true})})},
                          {0.0, 1.0},
                          {0.9, 1.0}},
                      TieCase{"StaccatoFirstNoteStillReachesTheEnd",
                              {measure({note("c4", Duration::QUARTER,
                                             {.articulations = {"staccato"}, .tie_start = true}),
                                        note("c4", Duration::QUARTER, tie_stop())})},
                              {0.0},
                              {2.0}}),
    [](const auto& info) { return info.param.name; });

// A tie on some tones of a chord holds those tones; the others end as
// written and the next chord strikes only its untied tones.
TEST(ScoreEventsTest, TieOnSomeChordTonesHoldsOnlyThem) {
    // The only tone held; c4, g4 and a4 are left out of the tie lists and so must end as written.
    const std::vector<Pitch> e4 = {testing::pitch("e4")};
    // The middle chord both receives and passes on the tie for e4, so that tone runs through three
    // quarters while a4 is struck fresh at 1.0.
    const Score piece =
        score({measure({testing::chord({"c4", "e4", "g4"}, Duration::QUARTER,
                                       {.tie_start = true, .tie_start_pitches = e4}),
                        testing::chord({"e4", "a4"}, Duration::QUARTER,
                                       {.tie_start = true,
                                        .tie_stop = true,
                                        .tie_start_pitches = e4,
                                        .tie_stop_pitches = e4}),
                        note("e4", Duration::QUARTER, tie_stop()), note("f4")})});
    std::vector<std::tuple<double, double, std::vector<int>>> played;
    for (const PlaybackEvent& event : score_events(piece)) {
        played.emplace_back(event.start, event.duration, event.notes);
    }
    // One chord splits into two events when its tones last differently: 60 and 67 stop at 0.9
    // while 64 lasts 3.0. They share a start, and the untied tones come first. The tied e4
    // produces no event at 1.0 or 2.0.
    EXPECT_EQ(played,
              (std::vector<std::tuple<double, double, std::vector<int>>>{
                  {0.0, 0.9, {60, 67}}, {0.0, 3.0, {64}}, {1.0, 0.9, {69}}, {3.0, 0.9, {65}}}));
}

// The notes of a two-note tremolo alternate over the time both take, in
// strokes of the value its beams show: two beams, sixteenths.
TEST(ScoreEventsTest, TwoNoteTremoloAlternatesItsNotes) {
    // Two in the time of one halves each half note, so each takes a quarter and the pair takes two
    // seconds. With the final quarter that fills the 3/4 measure.
    const NoteFields halved{.tuplet_actual = 2, .tuplet_normal = 1};
    NoteFields first = halved;
    // The start carries the number of beams, while the stop on the second note is only a flag.
    first.tremolo_start = 2;
    NoteFields second = halved;
    second.tremolo_stop = true;
    const Score piece = score({measure(
        {note("c4", Duration::HALF, first), note("e4", Duration::HALF, second), note("g4")}, 3,
        4)});
    std::vector<std::tuple<double, double, std::vector<int>>> played;
    for (const PlaybackEvent& event : score_events(piece)) {
        played.emplace_back(event.start, event.duration, event.notes);
    }
    std::vector<std::tuple<double, double, std::vector<int>>> expected;
    // Two seconds in sixteenths of 0.25 s make eight strokes, each sounding 0.9 of that, 0.225.
    // Even strokes play c4 (60) and odd ones e4 (64).
    for (int stroke = 0; stroke < 8; ++stroke) {
        expected.emplace_back(stroke * 0.25, 0.225, std::vector<int>{stroke % 2 == 0 ? 60 : 64});
    }
    // The g4 after the tremolo starts at 2.0, which shows that the strokes use up exactly the time
    // of the written pair.
    expected.emplace_back(2.0, 0.9, std::vector<int>{67});
    // Both lists are indexed together below, so their lengths must agree first.
    ASSERT_EQ(played.size(), expected.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        // Uses a small tolerance because the start and duration may be reached by different
        // floating-point steps than the products here.
        EXPECT_NEAR(std::get<0>(played[i]), std::get<0>(expected[i]), 1e-9) << i;
        EXPECT_NEAR(std::get<1>(played[i]), std::get<1>(expected[i]), 1e-9) << i;
        EXPECT_EQ(std::get<2>(played[i]), std::get<2>(expected[i])) << i;
    }
}

// A tied chain lasts its full time, so there is no gap of a tenth before the next note to absorb
// rounding. At tempos whose beat has no exact binary value, adding up the parts could end the
// chain a hair after the next start, which would overlap on the same key.
TEST(ScoreEventsTest, TiedChainEndsNoLaterThanTheNextNoteStartsAtEveryTempo) {
    const std::vector<Measure> measures = {
        measure({note("c4", Duration::EIGHTH, {.dotted = true, .tie_start = true}),
                 note("c4", Duration::SIXTEENTH, tie_both()),
                 note("c4", Duration::QUARTER, tie_stop()), note("c4"),
                 note("c4", Duration::SIXTEENTH, tie_start()),
                 note("c4", Duration::EIGHTH, {.dotted = true, .tie_stop = true})}),
        measure({note("c4", Duration::QUARTER, tie_start()),
                 note("c4", Duration::HALF, {.dotted = true, .tie_stop = true})})};
    std::vector<int> overlapping;
    for (int tempo = 40; tempo <= 208; ++tempo) {
        const auto events = score_events(score(measures, tempo));
        // Writing i + 1 < size() rather than subtracting from size() keeps the unsigned count from
        // wrapping when the list is empty.
        for (std::size_t i = 0; i + 1 < events.size(); ++i) {
            if (events[i].end() > events[i + 1].start) {
                // Records each tempo at most once, so a failure prints the list of affected tempos
                // instead of stopping at the first.
                overlapping.push_back(tempo);
                break;
            }
        }
    }
    EXPECT_EQ(overlapping, std::vector<int>{});
}

// Two whole-note measures played twice give four events. Joining the last note of the first pass
// to the first of the second would leave three.
TEST(ScoreEventsTest, RepeatBreaksTieContinuity) {
    std::vector<Measure> measures = {measure({note("c4", Duration::WHOLE, {.tie_stop = true})}),
                                     measure({note("c4", Duration::WHOLE, {.tie_start = true})})};
    measures[1].end_barline = "repeat_end";
    // The jump back from the tie's start to measure 0 does not continue it.
    EXPECT_EQ(score_events(score(measures)).size(), 4u);
}

TEST(ScoreEventsTest, RepeatsAndVoltasLayOutInPerformanceOrder) {
    std::vector<Measure> measures = {measure({note("c4", Duration::WHOLE)}),
                                     measure({note("d4", Duration::WHOLE)}),
                                     measure({note("e4", Duration::WHOLE)})};
    // The repeat with first and second endings is played as measures 0, 1, 0, 2. Each lasts four
    // seconds, giving starts 0, 4, 8 and 12.
    measures[1].end_barline = "repeat_end";
    measures[1].volta_numbers = {1};
    measures[2].volta_numbers = {2};
    const auto events = score_events(score(measures));
    EXPECT_EQ(starts(events), (std::vector<double>{0, 4, 8, 12}));
    // measure_index names the written measure, not its place in the performance, so the third
    // event reports 0 again.
    EXPECT_EQ(events[2].measure_index, 0);
    EXPECT_EQ(events[3].notes, std::vector<int>{64});
}

// The first staff's three measures are played twice, so measure 0 comes round again at 3 * 4 = 12
// s. The second staff has nothing in measures 1 and 2, yet that time must still pass for it.
TEST(ScoreEventsTest, ShorterVoiceStaysAligned) {
    Score piece = score(std::vector<Staff>{
        staff({measure({note("c4", Duration::WHOLE)}), measure({note("c4", Duration::WHOLE)}),
               measure({note("c4", Duration::WHOLE)})}),
        staff({measure({note("e4", Duration::WHOLE)})})});
    // The second staff's only measure is played again after the repeat.
    piece.staves[0].voices[0].measures[2].end_barline = "repeat_end";
    // Filtering leaves out the staff that carries the repeat, but its barline still decides the
    // order in which the chosen staff is played.
    const auto events = score_events(piece, {.staff_indices = std::set<int>{1}});
    EXPECT_EQ(starts(events), (std::vector<double>{0, 12}));
}

// The override makes the first measure a quarter long, so the next begins at 1 s. At the full 4/4
// length it would begin at 4.
TEST(ScoreEventsTest, PickupMeasureTakesItsOwnCapacity) {
    Measure pickup = measure({note("g4")});
    pickup.capacity_override_numerator = 1;
    pickup.capacity_override_denominator = 4;
    const auto events = score_events(score({pickup, measure({note("c5", Duration::WHOLE)})}));
    EXPECT_EQ(starts(events), (std::vector<double>{0, 1}));
}

// The position is a fraction of a whole note from the start of the measure, so 1/4 skips d4 and e4
// becomes time 0. The half note follows at 1 and the next measure at 3.
TEST(ScoreEventsTest, StartingInsideAMeasure) {
    const Score piece = score({measure({note("c4", Duration::WHOLE)}),
                               measure({note("d4"), note("e4"), note("f4", Duration::HALF)}),
                               measure({note("g4", Duration::WHOLE)})});
    const auto events =
        score_events(piece, {.start_measure_index = 1, .start_position = Fraction(1, 4)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(starts(events), (std::vector<double>{0, 1, 3}));
    EXPECT_EQ(events[0].notes, std::vector<int>{64});
}

// The whole note sounds for 3.6 s; starting one second in leaves 2.6. It is cut rather than
// dropped, and begins at 0.
TEST(ScoreEventsTest, NoteSoundingAcrossTheStartIsCut) {
    const Score piece = score({measure({note("c4", Duration::WHOLE)})});
    const auto events =
        score_events(piece, {.start_measure_index = 0, .start_position = Fraction(1, 4)});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_DOUBLE_EQ(events[0].start, 0.0);
    EXPECT_DOUBLE_EQ(events[0].duration, 2.6);
}

// The first measure belongs only to a second ending, and with no repeat there is no second pass to
// reach it. Starting there gives an empty list, not an exception.
TEST(ScoreEventsTest, StartMeasureNeverPlayedGivesNothing) {
    Score piece = score({measure({note("c4")}), measure({note("d4")})});
    piece.staves[0].voices[0].measures[0].volta_numbers = {2};
    EXPECT_TRUE(score_events(piece, {.start_measure_index = 0}).empty());
}

// Choosing one measure ignores its repeat barline and moves its start to 0, while measure_index
// still holds its place in the score.
TEST(ScoreEventsTest, SingleMeasurePlaysFromZeroOnce) {
    std::vector<Measure> measures = testing::quarter_measures(3);
    measures[1].end_barline = "repeat_end";
    const auto events = score_events(score(measures), {.measure_index = 1});
    EXPECT_EQ(starts(events), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(events[0].measure_index, 1);
}

// The inner catch checks the message and rethrows, so that EXPECT_THROW still sees the exception
// and checks its type. If nothing is thrown, the outer macro reports it.
TEST(ScoreEventsTest, RefusesContradictoryOptions) {
    const Score piece = score({measure({note("c4")})});
    EXPECT_THROW(
        {
            try {
                // Both options name the same measure and are still refused: it matters that both
                // are set, not whether their values agree.
                score_events(piece, {.measure_index = 0, .start_measure_index = 0});
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(),
                             "A single measure and a playback start cannot be combined");
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(
        {
            try {
                score_events(piece, {.start_measure_index = 0, .start_position = Fraction(-1, 4)});
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Playback start position cannot be negative");
                throw;
            }
        },
        std::invalid_argument);
}

// One entry in staves makes one staff, and heard_staves lists the indices expected to sound, in
// event order.
struct SelectionCase {
    std::string name;
    std::vector<StaffFields> staves;  // each plays one whole note
    ScoreEventsOptions options;
    std::vector<int> heard_staves;
};

class StaffSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(StaffSelection, HearsTheChosenStaves) {
    const SelectionCase& test = GetParam();
    std::vector<Staff> staves;
    for (const StaffFields& fields : test.staves) {
        staves.push_back(staff({measure({note("c4", Duration::WHOLE)})}, fields));
    }
    std::vector<int> heard;
    // Every staff plays a single note at time 0, so each audible staff adds its index exactly
    // once.
    for (const PlaybackEvent& event : score_events(score(staves), test.options)) {
        heard.push_back(event.staff_index);
    }
    EXPECT_EQ(heard, test.heard_staves);
}

// Solo silences the staves without it, and mute also silences a soloed staff. With staff 0 both
// muted and soloed, nothing is heard: staff 0 is muted and staff 1 is shut out by the solo. The
// voice filter asks for index 1, but the notes are in voice 0, so that result is empty too.
INSTANTIATE_TEST_SUITE_P(
    MuteSoloAndFilters, StaffSelection,
    ::testing::Values(
        SelectionCase{"All", {{}, {}, {}}, {}, {0, 1, 2}},
        SelectionCase{"Muted", {{}, {.muted = true}, {}}, {}, {0, 2}},
        SelectionCase{"SoloSilencesTheOthers", {{}, {.solo = true}, {}}, {}, {1}},
        SelectionCase{"MutedSoloIsSilentToo", {{.muted = true, .solo = true}, {}}, {}, {}},
        SelectionCase{"StaffIndices", {{}, {}, {}}, {.staff_indices = std::set<int>{0, 2}}, {0, 2}},
        SelectionCase{"VoiceIndices", {{}, {}}, {.voice_indices = std::set<int>{1}}, {}}),
    [](const auto& info) { return info.param.name; });

// Channel 9 is kept for percussion, leaving 15 for the other staves. Staves 0 to 8 take 0 to 8,
// staves 9 to 14 take 10 to 15, and staff 15 wraps round to 0. The percussion staff at index 16
// gets 9 whatever its position.
TEST(ScoreEventsTest, ChannelsSkipPercussionAndCycle) {
    std::vector<Staff> staves(17, staff({measure({note("c4", Duration::WHOLE)})}));
    staves[16] = staff({measure({note("c4", Duration::WHOLE)})}, {.percussion = true});
    std::vector<int> channels;
    for (const PlaybackEvent& event : score_events(score(staves))) {
        channels.push_back(event.channel);
    }
    EXPECT_EQ(channels,
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 0, 9}));
}

TEST(ScoreEventsTest, PercussionSoundsThroughItsMap) {
    const Note kit =
        testing::chord({"c4", "d4", "e5"}, Duration::QUARTER, {.articulations = {"trill"}});
    // Both staves play the same chord; only the second has a map of its own. The transposition of
    // 5 is there to show that percussion ignores it.
    Score piece = score(std::vector<Staff>{
        staff({measure({kit})}, {.transposition = 5, .percussion = true}),
        staff({measure({kit})},
              {.transposition = 5, .percussion = true, .percussion_map = {{"c4", 35}}})});
    const auto events = score_events(piece);
    ASSERT_EQ(events.size(), 2u);  // the trill is ignored on percussion
    // Without its own map, c4 and d4 sound as 36 and 38, while e5 is not remapped and keeps its
    // number, 76.
    EXPECT_EQ(events[0].notes, (std::vector<int>{36, 38, 76}));
    // A staff's own map replaces the default one rather than adding to it: c4 becomes 35, but d4
    // falls back to its plain number 62 instead of 38.
    EXPECT_EQ(events[1].notes, (std::vector<int>{35, 62, 76}));
}

// Unlike the trill, the tremolo still splits a percussion note into strokes. The last of the eight
// is checked to show that the mapping to 38 reaches every stroke's end of the list, not just the
// first.
TEST(ScoreEventsTest, PercussionKeepsTremolo) {
    Score piece = score(std::vector<Staff>{
        staff({measure({note("d4", Duration::QUARTER, {.articulations = {"tremolo"}})})},
              {.percussion = true})});
    const auto events = score_events(piece);
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[7].notes, std::vector<int>{38});
}

TEST(ScoreEventsTest, OrnamentLeadsToTheNextNoteInPerformanceOrder) {
    std::vector<Measure> measures = {
        measure({note("c4", Duration::HALF),
                 note("c4", Duration::HALF, {.articulations = {"glissando"}})}),
        measure({rest(Duration::WHOLE)}), measure({note("e4", Duration::WHOLE)})};
    const auto events = score_events(score(measures));
    // c4, then the glissando c4..e4 over the following measure's rest.
    ASSERT_EQ(events.size(), 7u);
    // Event 0 is the plain c4, events 1 to 5 are the glissando from 60 to 64, and event 6 is the
    // written e4. Index 5 is therefore the last step of the slide, not the note it leads to.
    EXPECT_EQ(events[1].notes, std::vector<int>{60});
    EXPECT_EQ(events[5].notes, std::vector<int>{64});
}

TEST(ScoreEventsTest, OrnamentUsesTheKeyAtItsMeasure) {
    std::vector<Measure> measures = {
        measure({note("c4", Duration::WHOLE)}),
        measure({note("e4", Duration::WHOLE, {.articulations = {"appoggiatura"}})})};
    // The change to one sharp comes with the second measure, so the ornament must use the key in
    // force there. In the opening key the note above e would be a plain f, 65.
    measures[1].key_signature_change = 1;
    const auto events = score_events(score(measures));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].notes, std::vector<int>{66});  // f sharp above e in G major
}

// At 1.0 the first event has just ended and is dropped. The second is halfway through, so it
// starts at 0 with 0.5 left, and the third moves from 2.0 to 1.0.
TEST(RemainingEventsTest, ResumesAtTheElapsedTime) {
    const std::vector<PlaybackEvent> events = {{.start = 0.0, .duration = 1.0, .notes = {60}},
                                               {.start = 0.5, .duration = 1.0, .notes = {62}},
                                               {.start = 2.0, .duration = 0.5, .notes = {64}}};
    const auto resumed = remaining_events(events, 1.0);
    ASSERT_EQ(resumed.size(), 2u);
    EXPECT_DOUBLE_EQ(resumed[0].start, 0.0);
    EXPECT_DOUBLE_EQ(resumed[0].duration, 0.5);
    EXPECT_DOUBLE_EQ(resumed[1].start, 1.0);
    EXPECT_DOUBLE_EQ(resumed[1].duration, 0.5);
    // Resuming exactly where the last event ends leaves nothing, and a negative time returns the
    // list unchanged instead of delaying it.
    EXPECT_EQ(remaining_events(events, 2.5).size(), 0u);
    EXPECT_EQ(remaining_events(events, -1.0), events);
}

}  // namespace
}  // namespace brevino

namespace brevino {
namespace {

using testing::measure;
using testing::note;
using testing::score;

// A single-note view of an event, so that the grace note tables can be written as short rows of
// start, duration and MIDI number.
struct Sounding {
    double start;
    double duration;
    int key;
};

// Keeps only the first tone of each event. The notes must not be empty, so this does not suit
// lists with pedal events, which carry none.
std::vector<Sounding> soundings(const std::vector<PlaybackEvent>& events) {
    std::vector<Sounding> out;
    for (const PlaybackEvent& event : events) {
        out.push_back({event.start, event.duration, event.notes.front()});
    }
    return out;
}

// The written sixteenth does not set the sounding length: at tempo 120 it would take 0.125 s, but
// the cases below expect 0.08.
Note grace(const std::string& pitch) {
    return note(pitch, Duration::SIXTEENTH, {.grace = std::string(ACCIACCATURA)});
}

TEST(GraceNotePlayback, SoundsJustBeforeTheBeatWithoutMovingWhatFollows) {
    // At 120 the beats fall every 0.5 s. A grace note before the second beat starts at 0.5 - 0.08
    // = 0.42, and the first note is cut from 0.45 to 0.42. At the very start there is no earlier
    // time to take, so the principal begins at 0.08 but still ends at 0.45. Two grace notes after
    // a rest line up backwards from the beat, at 0.34 and 0.42.
    const struct {
        std::string name;
        std::vector<Event> events;
        std::vector<Sounding> expected;
    } cases[] = {
        {"takes its time from the note before",
         {note("c4"), grace("d4"), note("e4"), note("f4")},
         {{0.0, 0.42, 60}, {0.42, 0.08, 62}, {0.5, 0.45, 64}, {1.0, 0.45, 65}}},
        {"at the very start it delays its principal",
         {grace("d4"), note("e4"), note("f4")},
         {{0.0, 0.08, 62}, {0.08, 0.37, 64}, {0.5, 0.45, 65}}},
        {"after a rest it takes the silence",
         {testing::rest(), grace("d4"), grace("b3"), note("e4")},
         {{0.34, 0.08, 62}, {0.42, 0.08, 59}, {0.5, 0.45, 64}}},
    };
    for (const auto& [name, events, expected] : cases) {
        const auto played = soundings(score_events(score({measure(events)}, 120)));
        // Names the case in the failure message, since all the cases run inside one test.
        ASSERT_EQ(played.size(), expected.size()) << name;
        for (std::size_t i = 0; i < played.size(); ++i) {
            EXPECT_NEAR(played[i].start, expected[i].start, 1e-9) << name << " " << i;
            EXPECT_NEAR(played[i].duration, expected[i].duration, 1e-9) << name << " " << i;
            EXPECT_EQ(played[i].key, expected[i].key) << name << " " << i;
        }
    }
}

// The pedal goes down with its first note and comes up after the note marked
// as its end; a new pedal lifts the one still down, and one left down comes
// up where the played music stops.
TEST(PedalPlayback, HoldsTheSustainPedalFromItsFirstNoteToTheEndOfItsLast) {
    const NoteFields down{.pedal_start = true};
    const NoteFields up{.pedal_stop = true};
    // At 60 the first pedal lasts until 3.0, the end of e4's written time, not 2.9 where its sound
    // stops. In the second case the new pedal ends the first at 2.0 and, never released, lasts
    // until the music ends at 4.0.
    const struct {
        std::string name;
        std::vector<Event> events;
        std::vector<std::pair<double, double>> pedals;  // start, end in seconds
    } cases[] = {
        {"one pedal",
         {note("c4", Duration::QUARTER, down), note("d4"), note("e4", Duration::QUARTER, up),
          note("f4")},
         {{0.0, 3.0}}},
        {"a change of pedal",
         {note("c4", Duration::HALF, down), note("e4", Duration::HALF, down)},
         {{0.0, 2.0}, {2.0, 4.0}}},
        {"an end without a start", {note("c4", Duration::WHOLE, up)}, {}},
    };
    for (const auto& [name, events, pedals] : cases) {
        const auto played = score_events(score({measure(events)}, 60));
        std::vector<std::pair<double, double>> found;
        for (const PlaybackEvent& event : played) {
            // A pedal is an event of its own in the same list: it has a start and an end but no
            // notes, and it still names its staff.
            if (event.sustain_pedal) {
                EXPECT_TRUE(event.notes.empty()) << name;
                EXPECT_EQ(event.staff_index, 0) << name;
                found.emplace_back(event.start, event.end());
            }
        }
        EXPECT_EQ(found, pedals) << name;
        // Pedal events come on top of one event per note, so marking a pedal must neither remove
        // nor merge any notes.
        EXPECT_EQ(played.size(), events.size() + pedals.size()) << name;
    }
}

}  // namespace
}  // namespace brevino
