/*
 * Checks how Editor fits music into measures: it breaks lengths into note values, fills a measure
 * with rests, cuts an event into tied fragments, and pulls later music into room left earlier. The
 * first three are static helpers that need no score. Compaction runs on a Voice copied from the
 * editor and changes that copy in place, so the results are read from the copy.
 */
#include <gtest/gtest.h>

#include "core/editor/editor.h"
#include "editor_test_support.h"

namespace brevino {
namespace {

using testing::at_place;
using testing::describe;
using testing::measure_of;
using testing::note;
using testing::quarter;
using testing::score_of;

TEST(EditorDecomposition, GreedyLongestFirst) {
    using D = Duration;
    // Each part is a value and whether it is dotted, largest first. For 15/16 a dotted half takes
    // 3/4, and the 3/16 left is exactly a dotted eighth. A zero length gives no parts.
    const struct {
        Fraction length;
        std::vector<DurationPart> parts;
    } cases[] = {
        {Fraction(3, 4), {{D::HALF, true}}},
        {Fraction(5, 8), {{D::HALF, false}, {D::EIGHTH, false}}},
        {Fraction(7, 8), {{D::HALF, true}, {D::EIGHTH, false}}},
        {Fraction(15, 16), {{D::HALF, true}, {D::EIGHTH, true}}},
        {Fraction(5, 4), {{D::WHOLE, false}, {D::QUARTER, false}}},
        {Fraction(7), {{D::LONGA, true}, {D::WHOLE, false}}},
        {Fraction(0), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Editor::_duration_parts(c.length), c.parts) << c.length;
    }
    // Plain and dotted values have only powers of two in their denominators, so no sum of them
    // makes a twelfth or a sixth; such lengths throw and are not rounded.
    for (const Fraction& impossible : {Fraction(1, 12), Fraction(1, 6)}) {
        EXPECT_THROW(Editor::_duration_parts(impossible), MeasureOverflow) << impossible;
    }
}

TEST(EditorDecomposition, MeasureRests) {
    const std::vector<Event> rests = Editor::_measure_rests(Fraction(3, 8));
    ASSERT_EQ(rests.size(), 1U);
    EXPECT_EQ(describe(rests[0]), "rq.");
    try {
        Editor::_measure_rests(Fraction(1, 3));
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Cannot represent measure capacity 1/3 with rests");
    }
}

TEST(EditorDecomposition, FragmentsShareAttachmentsAndTies) {
    NoteFields fields;
    fields.pitches = {Pitch("e", 4)};
    fields.duration = Duration::WHOLE;
    fields.dotted = true;
    fields.lyric = "la";
    fields.articulations = {"accent"};
    fields.slur_start = true;
    fields.slur_stop = true;
    fields.tie_stop = true;
    fields.clef_before = "bass";
    const Event whole(Note(std::move(fields)));
    // A dotted whole lasts 6/4. Cut at 1/4, it leaves one quarter on the left and 5/4 on the
    // right, which becomes a whole and a quarter.
    const auto [left, right] = Editor::_split_event(whole, Fraction(1, 4));
    ASSERT_EQ(left.size(), 1U);
    ASSERT_EQ(right.size(), 2U);
    EXPECT_EQ(describe(left[0]) + " " + describe(right[0]) + " " + describe(right[1]),
              "~e4q~ ~e4w~ ~e4q");
    const Note& first = left[0].note();
    EXPECT_EQ(first.id, whole.id());
    EXPECT_EQ(first.lyric, "la");
    EXPECT_TRUE(first.slur_start);
    EXPECT_FALSE(first.slur_stop);
    // A clef change stands before the first fragment only.
    EXPECT_EQ(first.clef_before, "bass");
    EXPECT_FALSE(right[0].note().clef_before);
    const Note& last = right[1].note();
    // Only the first fragment keeps the original id; later ones get fresh ids, so no two events
    // share one.
    EXPECT_NE(last.id, whole.id());
    EXPECT_NE(last.id, right[0].id());
    EXPECT_TRUE(last.articulations.empty());
    EXPECT_FALSE(last.lyric);
    EXPECT_FALSE(last.slur_start);
    // The slur starts on the first fragment and stops on the last, so it still spans the full
    // length.
    EXPECT_TRUE(last.slur_stop);
}

TEST(EditorCompaction, PullsMusicBackAndTiesAcrossTheBarline) {
    // The first quarter of a full measure has just been deleted.
    Editor editor(
        score_of({{measure_of({quarter("d"), quarter("e"), quarter("f")}),
                   measure_of({note(Duration::HALF, "g"), quarter("a")}), measure_of({})}}));
    Voice voice = editor.voice();
    // Measure 1 has a quarter free, so the half g is split: one quarter fills the gap, the other
    // stays in measure 2, tied to it.
    editor._compact_from_measure(0, voice);
    EXPECT_EQ(describe(voice), "d4q e4q f4q g4q~ | ~g4q a4q | ");
}

TEST(EditorCompaction, TupletThatCannotFitLeavesTheRoomEmpty) {
    Event triplet_half(Note({Pitch("c")}, Duration::HALF));
    NoteFields fields = triplet_half.note();
    fields.tuplet_actual = 3;
    fields.tuplet_normal = 2;
    triplet_half = Event(Note(std::move(fields)));
    Editor editor(score_of(
        {{measure_of({note(Duration::HALF, "d"), quarter("e")}), measure_of({triplet_half})}}));
    Voice voice = editor.voice();
    // A half in 3:2 lasts 1/2 x 2/3 = 1/3, more than the 1/4 free. It is neither split nor moved,
    // and measure 1 stays short.
    editor._compact_from_measure(0, voice);
    EXPECT_EQ(describe(voice), "d4h e4q | c4h/3:2");
}

}  // namespace
}  // namespace brevino
