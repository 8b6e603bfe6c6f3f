/*
 * Checks the metronome and count-in clicks that score_events mixes into a performance, and the
 * arpeggio played for one position of the score. Most tests build a small score, ask for its
 * events and reduce them to a short form of start, note, click flag and velocity, so that whole
 * timelines can be compared at once. Unless a tempo is given, a quarter note lasts one second
 * here, so start times can be read as beats. One test adds the clicks to a finished timeline by
 * hand and expects the same events as asking for them directly.
 */
#include "playback/metronome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playback/measure_order.h"
#include "playback/score_events.h"
#include "score_builder.h"

namespace brevino {
namespace {

using testing::measure;
using testing::note;
using testing::score;

// A timeline in brief: start, note and whether it is a click.
struct Heard {
    double start;
    int note;
    bool click;
    int velocity;

    friend bool operator==(const Heard&, const Heard&) = default;
};

// GoogleTest finds this by its name and argument type and uses it to print a readable timeline
// when a comparison fails.
void PrintTo(const Heard& heard, std::ostream* out) {
    *out << (heard.click ? "click " : "note ") << heard.note << " at " << heard.start << " v"
         << heard.velocity;
}

std::vector<Heard> heard(const std::vector<PlaybackEvent>& events) {
    std::vector<Heard> result;
    for (const PlaybackEvent& event : events) {
        // Only the first note of an event is kept, so each event needs at least one. Clicks are
        // recognised by staff index -1, as they belong to no staff.
        result.push_back(
            {event.start, event.notes.front(), event.staff_index == -1, event.velocity});
    }
    return result;
}

constexpr int ACCENT = ACCENTED_CLICK_NOTE;
constexpr int BEAT = CLICK_NOTE;

TEST(MetronomeTest, CountInOfTwoMeasuresInThreeFour) {
    const Score piece = score({measure({note("c4", Duration::HALF, {}), note("c4")}, 3, 4)});
    // Two bars of three beats fill seconds 0 to 5, so the first half note starts at 6 and the
    // second at 8. The metronome itself is off, so no clicks accompany the notes.
    const auto events = score_events(piece, {.count_in_measures = 2});
    EXPECT_EQ(heard(events), (std::vector<Heard>{{0, ACCENT, true, 120},
                                                 {1, BEAT, true, 92},
                                                 {2, BEAT, true, 92},
                                                 {3, ACCENT, true, 120},
                                                 {4, BEAT, true, 92},
                                                 {5, BEAT, true, 92},
                                                 {6, 60, false, 110},
                                                 {8, 60, false, 110}}));
}

TEST(MetronomeTest, ClickSoundsBeforeANoteAtTheSameTime) {
    const Score piece =
        score({measure({note("c4", Duration::HALF), note("e4", Duration::HALF)}, 2, 4)});
    const auto events = score_events(piece, {.metronome = true, .accent_first_beat = false});
    // The notes fill four quarters, but the clicks follow the 2/4 signature and stop after two
    // beats, which leaves the note at 2 s without one.
    EXPECT_EQ(
        heard(events),
        (std::vector<Heard>{
            {0, BEAT, true, 92}, {0, 60, false, 110}, {1, BEAT, true, 92}, {2, 64, false, 110}}));
    const PlaybackEvent& click = events[0];
    EXPECT_EQ(click.channel, PERCUSSION_CHANNEL);
    EXPECT_EQ(click.volume, 115);
    EXPECT_DOUBLE_EQ(click.duration, 0.08);
}

TEST(MetronomeTest, StartingInsideAMeasureDropsEarlierBeats) {
    const Score piece =
        score({measure({note("c4", Duration::WHOLE)}), measure({note("d4", Duration::WHOLE)})});
    // An eighth is 0.5 s, so times shift back by that much. The beat at 0 s is dropped, the beat
    // at 1 s moves to 0.5, and the next bar's accent moves from 4 s to 3.5, after one note and
    // three clicks.
    const auto events = score_events(
        piece, {.start_measure_index = 0, .start_position = Fraction(1, 8), .metronome = true});
    ASSERT_FALSE(events.empty());
    const std::vector<Heard> timeline = heard(events);
    EXPECT_EQ(timeline[0], (Heard{0.0, 60, false, 110}));
    EXPECT_EQ(timeline[1], (Heard{0.5, BEAT, true, 92}));
    EXPECT_EQ(timeline[4], (Heard{3.5, ACCENT, true, 120}));
}

TEST(MetronomeTest, PickupClicksOnlyItsBeatsAndCountInUsesTheFullBar) {
    Measure pickup = measure({note("g4")});
    // The override shortens the bar to one quarter and leaves its time signature alone, and the
    // count-in takes its four beats from the signature.
    pickup.capacity_override_numerator = 1;
    pickup.capacity_override_denominator = 4;
    const Score piece = score({pickup, measure({note("c5", Duration::WHOLE)})});
    const auto events = score_events(piece, {.metronome = true, .count_in_measures = 1});
    std::vector<double> clicks;
    for (const Heard& item : heard(events)) {
        if (item.click) {
            clicks.push_back(item.start);
        }
    }
    // Four count-in beats, the pickup's one beat at 4 s, then four beats.
    EXPECT_EQ(clicks, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(heard(events)[4], (Heard{4, ACCENT, true, 120}));
}

TEST(MetronomeTest, CountInIsClampedAndNeedsAReferenceMeasure) {
    const Score piece = score({measure({note("c4", Duration::WHOLE)}, 1, 4)});
    // A 1/4 bar has one beat, so 17 events are 16 clicks and the note: the 40 bars asked for are
    // cut to 16.
    EXPECT_EQ(score_events(piece, {.count_in_measures = 40}).size(), 17u);
    // The order names index 3 in a score of one measure, so there is no bar to take the beats from
    // and nothing is added.
    EXPECT_EQ(_add_metronome(piece, {}, {3}, true, true, 2, Fraction(0)).size(), 0u);
}

TEST(MetronomeTest, AddingClicksToATimelineMatchesAskingForThem) {
    std::vector<Measure> measures = {
        measure({note("c4"), note("d4", Duration::HALF, {}), note("e4")}),
        measure({note("f4", Duration::WHOLE)}, 3, 4)};
    measures[1].capacity_override_numerator = 3;
    measures[1].capacity_override_denominator = 4;
    measures[1].end_barline = "repeat_end";
    const Score piece = score(measures, 90);
    // The clicks must follow the same order as the events. With the repeat, both measures are
    // played twice, so the second pass needs its clicks too.
    const auto order = playback_measure_order(piece);
    EXPECT_EQ(_add_metronome(piece, score_events(piece), order, true, true, 1, Fraction(0)),
              score_events(piece, {.metronome = true, .count_in_measures = 1}));
}

TEST(ArpeggioEventsTest, PlaysEveryPitchAtThePositionInTurn) {
    Score piece = score(std::vector<Staff>{
        testing::staff({measure({note("d4"), testing::chord({"c4", "e4", "g4"}, Duration::QUARTER,
                                                            {.dynamics = {"pp"}})})},
                       {.midi_program = 40, .muted = true}),
        testing::staff({measure({testing::rest(), note("c4")})}, {.percussion = true}),
        testing::staff({measure({note("a4", Duration::HALF)})})});
    // A quarter into the bar, the chord and the percussion note begin. The half note a4 began
    // earlier and is left out, while the muted staff is still heard: three chord pitches and one
    // drum note make four events.
    const auto events = arpeggio_events(piece, 0, Fraction(1, 4));
    ASSERT_EQ(events.size(), 4u);
    const std::vector<double> starts = {events[0].start, events[1].start, events[2].start,
                                        events[3].start};
    EXPECT_EQ(events[0].notes, std::vector<int>{60});
    EXPECT_EQ(events[2].notes, std::vector<int>{67});
    EXPECT_EQ(events[3].notes, std::vector<int>{36});
    // The fourth note comes three steps of 0.1 s after the first; the long literal is 3 x 0.1 in
    // double arithmetic.
    EXPECT_DOUBLE_EQ(starts[3], 0.30000000000000004);
    EXPECT_DOUBLE_EQ(events[0].duration, 0.55);
    // The chord's pp does not soften the arpeggio.
    EXPECT_EQ(events[0].velocity, 114);
    EXPECT_EQ(events[3].channel, PERCUSSION_CHANNEL);
    EXPECT_EQ(events[0].event_index, 1);
    // Measure index 4 lies past the end of the score and gives no events.
    EXPECT_TRUE(arpeggio_events(piece, 4, Fraction(0)).empty());
}

}  // namespace
}  // namespace brevino
