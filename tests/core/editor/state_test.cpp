/*
 * Checks the state an editor holds between edits: its blank start, the pending input settings with
 * their limits, and the cursor as a place and as a time. The input tests change settings through
 * the editor and read them back from input(). The position tests first build a score and place the
 * cursor, then compare the answers, where times are fractions of a whole note.
 */
#include <gtest/gtest.h>

#include "core/editor/editor.h"
#include "editor_test_support.h"

namespace brevino {
namespace {

using testing::at_place;
using testing::measure_of;
using testing::note;
using testing::quarter;
using testing::score_of;

TEST(EditorState, NewEditorStartsBlank) {
    const Editor editor;
    EXPECT_EQ(editor.score().staves.size(), 1U);
    EXPECT_EQ(editor.staff().voices.size(), 1U);
    EXPECT_EQ(editor.voice().measures.size(), 1U);
    EXPECT_TRUE(editor.measure().events.empty());
    EXPECT_EQ(editor.input(), InputState{});
    EXPECT_EQ(editor.input().duration, Duration::QUARTER);
    EXPECT_EQ(editor.input().base_octave, 4);
    EXPECT_EQ(editor.cursor(), Cursor{});
    EXPECT_EQ(editor.undo_depth(), 0U);
    EXPECT_EQ(editor.redo_depth(), 0U);
}

TEST(EditorState, ErrorsCarryKeys) {
    const MeasureOverflow overflow;
    EXPECT_EQ(overflow.key(), "event_does_not_fit");
    EXPECT_STREQ(overflow.kind(), "MeasureOverflow");
    // Read through the base type, as a handler that catches EditorError sees it, the key must
    // still be the one of the derived error.
    const EditorError& as_editor_error = overflow;
    EXPECT_EQ(as_editor_error.key(), "event_does_not_fit");
    EXPECT_STREQ(EditorError("no_more_voices").kind(), "EditorError");
}

TEST(EditorInput, ChordAndOverwriteModesExcludeEachOther) {
    Editor editor;
    // Both calls flip their mode and return whether it is now on, so a second set_chord_mode turns
    // chords off again.
    EXPECT_TRUE(editor.set_chord_mode());
    EXPECT_FALSE(editor.set_chord_mode());
    EXPECT_TRUE(editor.toggle_overwrite_mode());
    EXPECT_TRUE(editor.set_chord_mode());
    EXPECT_FALSE(editor.input().overwrite_mode);
    // A pitch entered in chord mode becomes the anchor for further notes. Going over to overwrite
    // mode has to clear it together with the mode, or a stale anchor would remain.
    editor.insert_pitch("c");
    ASSERT_TRUE(editor.input().chord_anchor_id);
    EXPECT_TRUE(editor.toggle_overwrite_mode());
    EXPECT_FALSE(editor.input().chord_mode);
    EXPECT_FALSE(editor.input().chord_anchor_id);
}

TEST(EditorInput, CancelPendingInputReportsWhatWasActive) {
    Editor editor;
    // The base octave does not count as pending input: cancelling reports nothing active and
    // leaves 4 + 2 = 6 alone. The dot, accidental and overwrite mode set below do count and are
    // reset.
    editor.shift_base_octave(2);
    EXPECT_FALSE(editor.cancel_pending_input());
    EXPECT_EQ(editor.input().base_octave, 6);
    editor.toggle_dot();
    editor.set_accidental(2);
    editor.toggle_overwrite_mode();
    EXPECT_TRUE(editor.cancel_pending_input());
    EXPECT_FALSE(editor.input().dotted);
    EXPECT_EQ(editor.input().accidental, 0);
    EXPECT_FALSE(editor.input().overwrite_mode);
}

TEST(EditorInput, BaseOctaveIsClamped) {
    // The octave starts at 4 and stays within 0 to 9: 4 + 4 + 3 = 11 is cut to 9, 4 - 20 is raised
    // to 0, and 4 - 1 = 3 passes unchanged.
    const struct {
        int start_shift;
        int shift;
        int expected;
    } cases[] = {{4, 3, 9}, {0, -20, 0}, {0, -1, 3}};
    for (const auto& c : cases) {
        Editor editor;
        editor.shift_base_octave(c.start_shift);
        editor.shift_base_octave(c.shift);
        EXPECT_EQ(editor.input().base_octave, c.expected) << c.start_shift << " " << c.shift;
    }
}

TEST(EditorInput, ProgrammingErrorsAreInvalidArguments) {
    Editor editor;
    try {
        editor.set_duration(0);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unsupported duration shortcut: 0");
    }
    try {
        editor.set_tuplet(0, 2);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Tuplet values must be positive");
    }
    try {
        // Both values are positive and as large as an int allows or nearly so, so the upper limit
        // alone has to refuse them. 128 itself is still accepted, as the call with 128 and 127
        // shows.
        editor.set_tuplet(2147483647, 2147483646);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Tuplet values must be at most 128");
    }
    editor.set_tuplet(128, 127);
    EXPECT_EQ(editor.input().tuplet_actual, 128);
    EXPECT_THROW(editor.set_accidental(3), std::invalid_argument);
    editor.set_duration(9);
    EXPECT_EQ(editor.input().duration, Duration::LONGA);
}

// display_position: the measures of the voice, the cursor, the expected answer.
TEST(EditorPosition, DisplayPositionNamesAFullMeasuresEndAsTheNextStart) {
    const Measure full = measure_of({quarter(), quarter(), quarter(), quarter()});
    // Four quarters fill the measure, so the place after them reads as measure 2 at 0 if there is
    // a second measure, and as measure 1 at 1 if there is none. A lone half note leaves the
    // measure unfilled, so its end stays at 1/2.
    const struct {
        std::vector<Measure> measures;
        Cursor cursor;
        DisplayPosition expected;
    } cases[] = {
        {{full, measure_of({})}, at_place(0, 4), {2, Fraction()}},
        {{full}, at_place(0, 4), {1, Fraction(1)}},
        {{measure_of({note(Duration::HALF)})}, at_place(0, 1), {1, Fraction(1, 2)}},
        {{full, measure_of({})}, at_place(0, 2), {1, Fraction(1, 2)}},
    };
    for (const auto& c : cases) {
        Editor editor(score_of({c.measures}));
        editor.set_cursor(c.cursor);
        EXPECT_EQ(editor.display_position(), c.expected) << "index " << c.cursor.insertion_index;
    }
}

TEST(EditorPosition, BoundariesMapTimesToPlaces) {
    Editor editor(score_of({{measure_of({note(Duration::HALF)}), measure_of({})}}));
    // The half note ends at 1/2 but the next measure starts at 1, as time counts the full measure
    // and not just its events. Time 2 is the end of the empty second measure, whose one place is
    // index 0.
    const std::map<Fraction, CursorPlace> expected = {{Fraction(0), {0, 0}},
                                                      {Fraction(1, 2), {0, 1}},
                                                      {Fraction(1), {1, 0}},
                                                      {Fraction(2), {1, 0}}};
    EXPECT_EQ(editor._cursor_boundaries(), expected);
    // A focus is set first, so the comparison after the jump also covers what happens to
    // boundary_event.
    Cursor focused = at_place(0, 0);
    focused.boundary_event = "insertion_point";
    editor.set_cursor(focused);
    editor._set_cursor_at_boundary(Fraction(1));
    EXPECT_EQ(editor.cursor(), at_place(1, 0));
    editor._set_cursor_at_boundary(Fraction(3, 4));
    EXPECT_EQ(editor.cursor(), at_place(0, 1)) << "a time inside a gap: the place before it";
}

TEST(EditorPosition, EventsAroundTheCursorAndClamping) {
    Editor editor(score_of({{measure_of({quarter("c"), quarter("d")}), measure_of({})}}));
    editor.set_cursor(at_place(0, 1));
    EXPECT_EQ(editor.event_to_left()->note().pitches[0], Pitch("c"));
    EXPECT_EQ(editor.event_to_right()->note().pitches[0], Pitch("d"));
    EXPECT_EQ(editor.position_in_measure(), Fraction(1, 4));
    EXPECT_EQ(editor._cursor_position(), Fraction(1, 4));
    // At the start of a measure event_to_left finds nothing, while
    // _event_immediately_before_cursor looks back across the barline to d. The position from the
    // start of the voice is 1, although the first measure holds just two quarters.
    editor.set_cursor(at_place(1, 0));
    EXPECT_FALSE(editor.event_to_left());
    EXPECT_EQ(editor._event_immediately_before_cursor()->note().pitches[0], Pitch("d"));
    EXPECT_EQ(editor._cursor_position(), Fraction(1));
    // Neither index exists, so the cursor lands in the last measure, at the single place of an
    // empty one.
    editor.set_cursor(at_place(7, 9));
    EXPECT_EQ(editor.cursor(), at_place(1, 0));
}

}  // namespace
}  // namespace brevino
