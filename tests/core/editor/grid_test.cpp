/*
 * Checks that an Editor keeps the voices and staves of a score on one grid of measures, with equal
 * counts, time signatures, barlines and marks. Most tests build voices that disagree, let the
 * constructor or a note entry reconcile them, and read the result back. Others look up the clef
 * and key in force at a measure and complete scores that lack staves, voices or measures.
 */
#include <gtest/gtest.h>

#include "core/editor/editor.h"
#include "editor_test_support.h"

namespace brevino {
namespace {

using testing::at_place;
using testing::describe;
using testing::measure_of;
using testing::quarter;
using testing::score_of;

// Takes the measure by value, so the caller's measure keeps its own barline.
Measure with_barline(Measure measure, const std::string& barline) {
    measure.end_barline = barline;
    return measure;
}

// The lower voice has one measure against three and is extended by two. The copies take over
// number, signature, clef change and volta but no events, so describe() gives three empty
// measures.
TEST(EditorGrid, ShorterVoiceGetsEmptyCopiesOfTheReference) {
    Measure second = measure_of({quarter()}, 3, 4);
    second.time_signature_explicit = true;
    second.clef_change = "bass";
    Measure third = measure_of({quarter()}, 3, 4);
    third.volta_numbers = {1};
    Editor editor(score_of({{measure_of({quarter()}), second, third}, {measure_of({})}}));
    const Voice& lower = editor.staff().voices[1];
    ASSERT_EQ(lower.measures.size(), 3U);
    EXPECT_EQ(describe(lower), " |  | ");
    EXPECT_EQ(lower.measures[1].number, 2);
    EXPECT_EQ(lower.measures[2].number, 3);
    EXPECT_EQ(lower.measures[1].clef_change, "bass");
    EXPECT_TRUE(lower.measures[1].time_signature_explicit);
    EXPECT_EQ(lower.measures[2].volta_numbers, std::vector<int>{1});
    EXPECT_EQ(editor.undo_depth(), 0U) << "construction records no undo step";
}

// Where voices disagree, no voice wins by its position: "repeat_end" from the second replaces
// "final" from the first, its explicit 3/4 replaces the plain 4/4, and the marker comes from the
// third.
TEST(EditorGrid, ReconcilesBarlinesAndTimeSignatures) {
    Measure explicit_three = measure_of({}, 3, 4);
    explicit_three.time_signature_explicit = true;
    Measure marked = measure_of({});
    marked.navigation_marker = "segno";
    Editor editor(score_of({{with_barline(measure_of({quarter()}), "final"), measure_of({})},
                            {with_barline(measure_of({}), "repeat_end"), explicit_three},
                            {measure_of({}), marked}}));
    for (const Voice& voice : editor.staff().voices) {
        EXPECT_EQ(voice.measures[0].end_barline, "repeat_end");
        EXPECT_EQ(voice.measures[1].numerator, 3);
        EXPECT_TRUE(voice.measures[1].time_signature_explicit);
        EXPECT_EQ(voice.measures[1].navigation_marker, "segno");
    }
}

// The final barline belongs to the last measure with music. It moves back from the empty measure 2
// to measure 1 on construction, then on to measure 4 when a note is entered there, even though
// measures 2 and 3 stay empty.
TEST(EditorGrid, FinalBarlineFollowsTheMusic) {
    Editor editor(
        score_of({{measure_of({quarter(), quarter(), quarter(), quarter()}),
                   with_barline(measure_of({}), "final"), measure_of({}), measure_of({})}}));
    EXPECT_EQ(editor.voice().measures[0].end_barline, "final") << "moved on construction";
    editor.set_cursor(at_place(3, 0));
    editor.insert_pitch("c");
    const CowVector<Measure>& measures = editor.voice().measures;
    for (std::size_t i = 0; i < measures.size(); ++i) {
        EXPECT_EQ(measures[i].end_barline, i == 3 ? "final" : "normal") << "measure " << i + 1;
    }
}

TEST(EditorGrid, ActiveClefAndKeyFollowChangesIncludingZero) {
    Measure third = measure_of({});
    // Zero is a real change, to no sharps or flats, and must not be taken for "no change": measure
    // 2 still has the staff's 2, measures 3 and 4 have 0.
    third.key_signature_change = 0;
    third.clef_change = "alto";
    Score score = score_of({{measure_of({}), measure_of({}), third, measure_of({})}});
    score.staves[0].key_signature = 2;
    Editor editor(std::move(score));
    EXPECT_EQ(editor.active_key_signature(1), 2);
    EXPECT_EQ(editor.active_key_signature(2), 0);
    EXPECT_EQ(editor.active_key_signature(3), 0);
    // Without an argument the clef is looked up at the cursor, here still in the first measure.
    EXPECT_EQ(editor.active_clef(), "treble");
    EXPECT_EQ(editor.active_clef(3), "alto");
}

TEST(EditorGrid, NewMeasuresReachEveryVoice) {
    Score score = score_of({{measure_of({quarter(), quarter(), quarter()})}, {measure_of({})}});
    score.staves.push_back(Staff());
    Editor editor(std::move(score));
    editor.set_cursor(at_place(0, 3));
    // The fourth quarter fills the measure, so a second one is needed, and the other voice and the
    // other staff have to gain it too.
    editor.insert_pitch("c");
    for (const Staff& staff : editor.score().staves) {
        for (const Voice& voice : staff.voices) {
            EXPECT_EQ(voice.measures.size(), 2U);
        }
    }
}

// Scores read from files may lack voices or measures; the editor completes them.
TEST(EditorCompletion, StaffWithoutVoicesAndVoiceWithoutMeasures) {
    Score score = score_of({{measure_of({quarter()}), measure_of({})}, {}});
    Staff bare;
    // Removes the voice that a new Staff brings, leaving a staff with none.
    bare.voices.clear();
    score.staves.push_back(bare);
    Editor editor(std::move(score));
    const Score& completed = editor.score();
    EXPECT_EQ(completed.staves[0].voices[1].measures.size(), 2U);
    ASSERT_EQ(completed.staves[1].voices.size(), 1U);
    EXPECT_EQ(completed.staves[1].voices[0].measures.size(), 2U);
}

TEST(EditorCompletion, ScoreWithoutAnyMeasureOrStaff) {
    Score no_measures = score_of({{}, {}});
    // Completes the score directly, without an Editor: two voices with no measures get one each.
    ensure_editable(no_measures);
    for (const Voice& voice : std::as_const(no_measures).staves[0].voices) {
        EXPECT_EQ(voice.measures.size(), 1U);
    }
    Score no_staves;
    no_staves.staves.clear();
    Editor editor(std::move(no_staves));
    // Even a score without staves ends up with a measure to write in, of capacity 1, a whole note.
    EXPECT_EQ(editor.measure().capacity(), Fraction(1));
}

}  // namespace
}  // namespace brevino
