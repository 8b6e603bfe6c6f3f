/*
 * Checks how selections grow, shrink and start over, and which events they cover. An extension
 * moves the cursor and selects what lies between it and the place where the range began. A change
 * of unit or scope begins a new range, and whole selections have no starting point to extend from.
 * Selecting is no edit, so it leaves the undo history alone.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/editor/editor.h"
#include "editing_test_support.h"

namespace brevino {
namespace {

using testing::at_place;
using testing::describe;
using testing::measure_of;
using testing::note;
using testing::quarter;
using testing::score_of;
using testing::staves_of;

// Joins the events with single spaces in the order the editor returns them; no selection gives an
// empty string.
std::string selected(const Editor& editor) {
    std::string text;
    for (const Event& event : editor.selected_events()) {
        text += (text.empty() ? "" : " ") + describe(event);
    }
    return text;
}

TEST(EditorSelection, ExtendsByEventBothWays) {
    Editor editor(
        score_of({{measure_of({quarter("a"), quarter("b"), note(Duration::HALF, "c")})}}));
    struct Step {
        int amount;
        int count;
        const char* events;
        int index;
    };
    // The steps run on one editor, so each goes on from the one before. The fourth finds the end
    // of the music and keeps both the count and the cursor.
    const Step steps[] = {{+1, 1, "a4q", 1},
                          {+1, 2, "a4q b4q", 2},
                          {+1, 3, "a4q b4q c4h", 3},
                          {+1, 3, "a4q b4q c4h", 3},
                          {-1, 2, "a4q b4q", 2}};
    for (const Step& step : steps) {
        EXPECT_EQ(editor.extend_selection_by_event(step.amount), step.count);
        EXPECT_EQ(selected(editor), step.events);
        EXPECT_EQ(editor.cursor(), at_place(0, step.index));
    }
    EXPECT_EQ(editor.selection().unit, "event");
    EXPECT_EQ(editor.selection().scope, "staff");
    EXPECT_EQ(editor.undo_depth(), 0U);
}

TEST(EditorSelection, OppositeExtensionsFromOneStartSelectNothingAndGoOn) {
    Editor editor(score_of({{measure_of({quarter("a"), quarter("b")})}}));
    editor.set_cursor(at_place(0, 1));
    EXPECT_EQ(editor.extend_selection_by_event(+1), 1);
    // The range began at index 1, so this step brings the cursor back there and selects nothing.
    // The next one crosses to the other side and selects the a before it.
    EXPECT_EQ(editor.extend_selection_by_event(-1), 0);
    EXPECT_EQ(editor.extend_selection_by_event(-1), 1);
    EXPECT_EQ(selected(editor), "a4q");
}

TEST(EditorSelection, ByMeasureStartsANewRangeAtTheMeasureStart) {
    // Built twice: a copied measure would share its events' identifiers.
    auto full = [] { return measure_of({quarter("c"), quarter("d"), quarter("e"), quarter("f")}); };
    Editor editor(score_of({{full(), full(), measure_of({})}}));
    editor.set_cursor(at_place(0, 2));
    EXPECT_EQ(editor.extend_selection_by_event(+1), 1);
    // The cursor stood inside the first measure, yet all four of its events are selected: the
    // range by event is dropped and the new one begins at the start of the measure.
    EXPECT_EQ(editor.extend_selection_by_measure(+1), 4);
    EXPECT_EQ(editor.selection().anchor, Fraction());
    EXPECT_EQ(editor.cursor(), at_place(1, 0));
    EXPECT_EQ(editor.extend_selection_by_measure(+1), 8);
    EXPECT_EQ(editor.extend_selection_by_measure(+1), 8);  // the end of the voice
    EXPECT_EQ(editor.cursor(), at_place(2, 0));
    // Still 8, because this step gives up just the empty third measure; the next two drop four
    // events each, and at the start of the range nothing is left to drop.
    EXPECT_EQ(editor.extend_selection_by_measure(-1), 8);
    EXPECT_EQ(editor.extend_selection_by_measure(-1), 4);
    EXPECT_EQ(editor.extend_selection_by_measure(-1), 0);
    EXPECT_EQ(editor.extend_selection_by_measure(-1), 0);
    EXPECT_EQ(editor.cursor(), at_place(0, 0));
}

TEST(EditorSelection, AllStavesTakeEventsThatOverlapTheRange) {
    Editor editor(staves_of({{measure_of({quarter("c"), quarter("d"), quarter("e"), quarter("f")})},
                             {measure_of({note(Duration::WHOLE, "g", 3)})}}));
    EXPECT_EQ(editor.extend_selection_by_event(+1), 1);
    // Another scope starts a new range from the cursor.
    EXPECT_EQ(editor.extend_selection_by_event(+1, true), 2);
    EXPECT_EQ(selected(editor), "d4q g3w");
    EXPECT_EQ(editor.selection().scope, "score");

    editor.set_cursor(at_place(0, 0, 0, 1));  // in staff 2 the range is its own
    // A whole note is one event in staff 2, so the range is a full measure and takes the four
    // quarters of staff 1 along: 4 + 1 = 5.
    EXPECT_EQ(editor.extend_selection_by_event(+1, true), 5);
}

TEST(EditorSelection, WholeSelectionsInScoreOrder) {
    Score score =
        staves_of({{measure_of({quarter("c"), quarter("d"), quarter("e"), quarter("f")})},
                   {measure_of({quarter("g"), quarter("a"), quarter("b"), quarter("c", 5)})}});
    for (Staff& staff : score.staves) {
        staff.voices.push_back(Voice(
            2, CowVector<Measure>(std::vector<Measure>{
                   measure_of({note(Duration::HALF, "c", 3), note(Duration::HALF, "d", 3)})})));
    }
    Editor editor(std::move(score));
    editor.set_cursor(at_place(0, 0, 0, 1));
    // Two staves with four quarters and two halves each make 12; the staff under the cursor has 6
    // of them and its first voice 4.
    EXPECT_EQ(editor.select_all(), 12);
    EXPECT_EQ(selected(editor), "c4q d4q e4q f4q c3h d3h g4q a4q b4q c5q c3h d3h");
    EXPECT_EQ(editor.select_staff(), 6);
    EXPECT_EQ(editor.selection().staff, 1);
    EXPECT_EQ(editor.select_voice(), 4);
    EXPECT_EQ(selected(editor), "g4q a4q b4q c5q");
    EXPECT_EQ(editor.selection().scope, "voice");
    EXPECT_FALSE(editor.selection().anchor);
    // A following extension starts a range of its own.
    EXPECT_EQ(editor.extend_selection_by_event(+1), 2);
    editor.clear_selection();
    EXPECT_EQ(editor.selection(), Selection{});
}

TEST(EditorSelection, OnlyOneStepEitherWayIsAnAmount) {
    Editor editor;
    for (const int amount : {0, 2, -2}) {
        EXPECT_THROW(editor.extend_selection_by_event(amount), std::invalid_argument);
        EXPECT_THROW(editor.extend_selection_by_measure(amount), std::invalid_argument);
    }
    try {
        editor.extend_selection_by_event(3);
    } catch (const std::invalid_argument& error) {
        // The message names the refused amount, so its wording is part of what callers can rely on
        // here.
        EXPECT_STREQ(error.what(), "Unsupported selection amount: 3");
    }
}

TEST(EditorSelection, UndoClearsTheSelection) {
    Editor editor(score_of({{measure_of({quarter()})}}));
    // Gives the undo something to take back, since selecting alone adds no undo step.
    editor.add_dynamic("p");
    editor.select_all();
    editor.undo();
    EXPECT_EQ(editor.selection(), Selection{});
}

}  // namespace
}  // namespace brevino
