/*
 * Checks how an ornament on a note becomes a row of shorter playback events. The first tests cover
 * the lookups this rests on: the accidental a key gives a step, the neighbouring pitch in that
 * key, the key in force at a measure and the ornament chosen from a note's articulations. The
 * table then runs each ornament through _ornament_playback_events with fixed neighbour notes and
 * compares pitches, start times and durations. The last tests cover events that stay unchanged, a
 * trill with real durations and the shortest stage allowed.
 */
#include "playback/ornament_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score_builder.h"

namespace brevino {
namespace {

using Notes = std::vector<int>;

// Sharps are added in the order f c g d a e b and flats in reverse. One sharp therefore alters f
// but not c, b turns sharp only with the seventh, and one flat alters b but not e. Upper-case
// steps count like lower-case ones.
TEST(KeyAccidentalTest, FollowsTheOrderOfSharpsAndFlats) {
    struct Case {
        char step;
        int fifths;
        int expected;
    };
    for (const Case& test : std::vector<Case>{{'f', 1, 1},
                                              {'c', 1, 0},
                                              {'b', 7, 1},
                                              {'b', -1, -1},
                                              {'e', -1, 0},
                                              {'f', -7, -1},
                                              {'F', 2, 1},
                                              {'f', 0, 0}}) {
        EXPECT_EQ(_key_accidental(test.step, test.fifths), test.expected)
            << test.step << " in " << test.fifths;
    }
}

// The neighbour is the next letter with the key's accidental, not a fixed number of semitones: e4
// upwards in one sharp gives f#4. The note's own accidental plays no part, so f#4 downwards in c
// major gives e4. Passing between b and c changes the octave, except at the limits: below c0 comes
// b0 and above b9 comes c9.
TEST(DiatonicNeighborTest, StepsInTheKey) {
    struct Case {
        std::string pitch;
        int direction;
        int fifths;
        std::string expected;
    };
    for (const Case& test : std::vector<Case>{{"e4", 1, 1, "f#4"},
                                              {"a4", 1, -1, "bb4"},
                                              {"b4", 1, 0, "c5"},
                                              {"c4", -1, 0, "b3"},
                                              {"f#4", -1, 0, "e4"},
                                              {"c0", -1, 0, "b0"},
                                              {"b9", 1, 0, "c9"}}) {
        EXPECT_EQ(_diatonic_neighbor(testing::pitch(test.pitch), test.direction, test.fifths),
                  testing::pitch(test.expected))
            << test.pitch;
    }
}

TEST(ActiveKeySignatureTest, LaterChangesReplaceTheStaffKey) {
    // Indices count from 0, so measure 2 has no change of its own and inherits the 2 set in
    // measure 1.
    std::vector<Measure> measures = testing::quarter_measures(4);
    measures[1].key_signature_change = 2;
    // A change to 0 is a real change to no accidentals and must not be taken for a missing one.
    measures[3].key_signature_change = 0;
    const Staff staff = testing::staff(measures, {.key_signature = -3});
    EXPECT_EQ(_active_key_signature(staff, 0, 0), -3);
    EXPECT_EQ(_active_key_signature(staff, 0, 2), 2);
    EXPECT_EQ(_active_key_signature(staff, 0, 3), 0);
    // The staff has a single voice, so index 5 finds no measures and the staff's own key of -3
    // applies.
    EXPECT_EQ(_active_key_signature(staff, 5, 3), -3);
}

// The order on the note decides: staccato is no ornament and is passed over, then turn comes
// before trill.
TEST(ActiveOrnamentTest, FirstOrnamentArticulation) {
    EXPECT_EQ(_active_ornament(testing::note("c4", Duration::QUARTER,
                                             {.articulations = {"staccato", "turn", "trill"}})),
              "turn");
    EXPECT_EQ(
        _active_ornament(testing::note("c4", Duration::QUARTER, {.articulations = {"accent"}})),
        std::nullopt);
}

// One row of the table: the ornament, the main and following notes, and the expected stages. The
// weights are relative shares of the sounding time and need not add up to 1.
struct OrnamentCase {
    std::string ornament;
    Notes main;
    Notes next;
    std::vector<Notes> notes;
    std::vector<double> weights;  // empty: all equal
};

class OrnamentRealisation : public ::testing::TestWithParam<OrnamentCase> {};

// Main 60 (or the given chord), upper 62, lower 59, next as given; slot 1 s.
TEST_P(OrnamentRealisation, LaysOutItsStages) {
    const OrnamentCase& test = GetParam();
    // The duration of 0.45 differs on purpose from what the 1 s slot yields, so the expected times
    // show that ornaments are measured by the slot and not by the base event.
    const PlaybackEvent base{.start = 2.0, .duration = 0.45, .notes = test.main, .velocity = 80};
    Notes upper;
    Notes lower;
    for (const int note : test.main) {
        upper.push_back(note + 2);
        lower.push_back(note - 1);
    }
    const auto events =
        _ornament_playback_events(base, test.ornament, 1.0, test.next, upper, lower);
    std::vector<Notes> notes;
    for (const PlaybackEvent& event : events) {
        notes.push_back(event.notes);
        EXPECT_EQ(event.velocity, 80);
    }
    EXPECT_EQ(notes, test.notes);
    std::vector<double> weights = test.weights;
    if (weights.empty()) {
        weights.assign(test.notes.size(), 1.0);
    }
    double total = 0.0;
    for (const double weight : weights) {
        total += weight;
    }
    // Stages share nine tenths of the slot, leaving a gap before the next note; a suspension fills
    // it completely.
    const double audible = test.ornament == "suspension" ? 1.0 : 0.9;
    double start = 2.0;
    // The comparison of notes above does not end the test when it fails, so the loop is bounded by
    // both sizes. For the arpeggio, weights 1, 1 and 3 of 0.9 s give 0.18, 0.18 and 0.54 s.
    for (std::size_t i = 0; i < events.size() && i < weights.size(); ++i) {
        EXPECT_NEAR(events[i].start, start, 1e-9) << i;
        EXPECT_NEAR(events[i].duration, audible * weights[i] / total, 1e-9) << i;
        // Advancing by the actual duration requires each stage to begin where the one before it
        // ended.
        start += events[i].duration;
    }
}

// Rows with and without a following note show the fallbacks: an anticipation repeats the main
// note, while a passing tone or glissando shrinks to one stage. A glissando takes each semitone
// towards the first following note. A portamento is limited to twelve stages: from 60 to 76 it
// moves 16/11 of a semitone at a time, so 61.45 becomes 61 and 62.91 becomes 63. From 60 to 63
// four stages are enough. An arpeggio sorts its keys upwards first.
INSTANTIATE_TEST_SUITE_P(
    Table, OrnamentRealisation,
    ::testing::Values(
        OrnamentCase{"appoggiatura", {60}, {}, {{62}, {60}}, {0.35, 0.65}},
        OrnamentCase{"acciaccatura", {60}, {}, {{62}, {60}}, {0.12, 0.88}},
        OrnamentCase{"mordent", {60}, {}, {{60}, {59}, {60}}, {0.15, 0.15, 0.7}},
        OrnamentCase{"turn", {60}, {}, {{62}, {60}, {59}, {60}}, {0.2, 0.2, 0.2, 0.4}},
        OrnamentCase{"trill", {60}, {}, {{60}, {62}, {60}, {62}, {60}, {62}, {60}, {62}}, {}},
        OrnamentCase{"pralltriller", {60}, {}, {{62}, {60}, {62}, {60}}, {0.2, 0.2, 0.2, 0.4}},
        OrnamentCase{"double_mordent",
                     {60},
                     {},
                     {{60}, {59}, {60}, {59}, {60}},
                     {0.2, 0.15, 0.15, 0.15, 0.35}},
        OrnamentCase{"nachschlag", {60}, {}, {{60}, {62}, {59}}, {0.7, 0.15, 0.15}},
        OrnamentCase{"anticipation", {60}, {67}, {{60}, {67}}, {0.8, 0.2}},
        OrnamentCase{"anticipation", {60}, {}, {{60}, {60}}, {0.8, 0.2}},
        OrnamentCase{"passing_tone", {60}, {57}, {{60}, {59}, {57}}, {0.5, 0.25, 0.25}},
        OrnamentCase{"passing_tone", {60}, {}, {{60}}, {}},
        OrnamentCase{"neighbor_tone", {60}, {}, {{60}, {62}, {60}}, {0.55, 0.2, 0.25}},
        OrnamentCase{"suspension", {60}, {}, {{60}}, {}},
        OrnamentCase{"retardation", {60}, {65}, {{60}, {65}}, {0.75, 0.25}},
        OrnamentCase{"retardation", {60}, {55}, {{60}, {62}}, {0.75, 0.25}},
        OrnamentCase{"echappee", {60}, {64}, {{60}, {62}, {64}}, {0.6, 0.2, 0.2}},
        OrnamentCase{"cambiata", {60}, {64}, {{60}, {62}, {58}, {64}}, {0.45, 0.15, 0.2, 0.2}},
        OrnamentCase{"cambiata", {60}, {55}, {{60}, {62}, {62}, {55}}, {0.45, 0.15, 0.2, 0.2}},
        OrnamentCase{"glissando", {60}, {64}, {{60}, {61}, {62}, {63}, {64}}, {}},
        OrnamentCase{"glissando", {62}, {60, 64}, {{62}, {61}, {60}}, {}},
        OrnamentCase{"glissando", {60}, {}, {{60}}, {}},
        OrnamentCase{"portamento",
                     {60},
                     {76},
                     {{60}, {61}, {63}, {64}, {66}, {67}, {69}, {70}, {72}, {73}, {75}, {76}},
                     {}},
        OrnamentCase{"portamento", {60}, {63}, {{60}, {61}, {62}, {63}}, {}},
        OrnamentCase{"arpeggio", {67, 60, 64}, {}, {{60}, {64}, {67}}, {1.0, 1.0, 3.0}},
        OrnamentCase{"arpeggio", {60}, {}, {{60}}, {}},
        OrnamentCase{"tremolo", {60, 64}, {}, std::vector<Notes>(8, Notes{60, 64}), {}},
        OrnamentCase{
            "vibrato", {60}, {}, {{60}, {61}, {60}, {61}, {60}, {61}, {60}, {61}, {60}, {61}}, {}},
        OrnamentCase{"slide", {60}, {}, {{58}, {59}, {60}}, {0.15, 0.15, 0.7}},
        OrnamentCase{"fermata", {60}, {}, {{60}}, {}}),
    [](const auto& info) { return info.param.ornament + "_" + std::to_string(info.index); });

TEST(OrnamentPlaybackEventsTest, NoOrnamentGivesTheBaseEvent) {
    const PlaybackEvent base{.start = 1.0, .duration = 0.225, .notes = {60}};
    EXPECT_EQ(_ornament_playback_events(base, "", 0.5, {}, {62}, {59}),
              std::vector<PlaybackEvent>{base});
    // With no notes there is nothing to ornament, so even a trill hands the event back unchanged.
    const PlaybackEvent silent{.start = 1.0, .duration = 0.225};
    EXPECT_EQ(_ornament_playback_events(silent, "trill", 0.5, {}, {}, {}),
              std::vector<PlaybackEvent>{silent});
}

TEST(OrnamentPlaybackEventsTest, TrillOnAQuarterAtTempo120) {
    const PlaybackEvent base{.start = 0.0, .duration = 0.45, .notes = {64}};
    const auto events = _ornament_playback_events(base, "trill", 0.5, {}, {65}, {62});
    ASSERT_EQ(events.size(), 8u);
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_DOUBLE_EQ(events[i].duration, 0.05625);
        EXPECT_EQ(events[i].notes, Notes{i % 2 == 0 ? 64 : 65});
    }
}

// Nine tenths of 0.02 s over the ten stages of a vibrato would be 0.0018 s each. Every stage is
// raised to 0.01 s, so together they may outlast the slot.
TEST(OrnamentPlaybackEventsTest, StagesHaveAFloor) {
    const PlaybackEvent base{.start = 0.0, .duration = 0.05, .notes = {60}};
    for (const PlaybackEvent& event :
         _ornament_playback_events(base, "vibrato", 0.02, {}, {62}, {59})) {
        EXPECT_DOUBLE_EQ(event.duration, 0.01);
    }
}

}  // namespace
}  // namespace brevino
