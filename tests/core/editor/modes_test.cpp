/*
 * Checks the two modes that change what insert_pitch does: overwrite mode replaces music from the
 * cursor on, and chord mode adds pitches to one chord or takes them out. Mode, duration, dot and
 * accidental are input state kept by the editor, so the tests set them before entering the pitch.
 * Results are read as the voice's compact text, the cursor and the undo depth. A refused entry
 * must leave score and undo depth as they were.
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

// Fills the measure exactly: quarters at beats 1 and 2, a half from beat 3.
Score quarter_quarter_half() {
    return score_of({{measure_of({quarter("a"), quarter("b"), note(Duration::HALF, "c", 5)})}});
}

// The eighth g takes the place of the quarter a, and an eighth rest fills what is left so that b
// keeps its beat. Replacement and rest count as one undo step.
TEST(EditorOverwrite, ReplacesTheSpanAndFillsTheRestWithRests) {
    Editor editor(quarter_quarter_half());
    editor.toggle_overwrite_mode();
    editor.set_duration(4);
    editor.insert_pitch("g");
    EXPECT_EQ(describe(editor.voice()), "g4e re b4q c5h | ");
    EXPECT_EQ(editor.cursor(), at_place(0, 1));
    EXPECT_EQ(editor.undo_depth(), 1U);
}

// The whole note covers 1 + 1 + 2 quarters and so replaces all three events. The empty measure is
// appended, but the cursor stays at the end of the filled one.
TEST(EditorOverwrite, FillingTheLastMeasureAppendsOne) {
    Editor editor(score_of({{measure_of({quarter("a"), quarter("b"), note(Duration::HALF)})}}));
    editor.toggle_overwrite_mode();
    editor.set_duration(7);
    editor.insert_pitch("d");
    EXPECT_EQ(describe(editor.voice()), "d4w | ");
    EXPECT_EQ(editor.cursor(), at_place(0, 1));
}

// From index 2 only two quarters remain, and the whole note needs four. Overwriting does not carry
// the excess over the barline.
TEST(EditorOverwrite, TooLongForTheRoomIsRefusedUnchanged) {
    Editor editor(quarter_quarter_half());
    editor.toggle_overwrite_mode();
    editor.set_cursor(at_place(0, 2));
    editor.set_duration(7);
    const Score before = editor.score();
    try {
        editor.insert_pitch("c");
        FAIL() << "expected MeasureOverflow";
    } catch (const MeasureOverflow& error) {
        EXPECT_EQ(error.key(), "event_does_not_fit");
    }
    EXPECT_EQ(editor.score(), before);
    EXPECT_EQ(editor.cursor(), at_place(0, 2));
    EXPECT_EQ(editor.undo_depth(), 0U);
}

// Nothing lies to the right of the cursor to replace, so the note is added as in normal entry.
TEST(EditorOverwrite, AtTheEndOfTheMusicInserts) {
    Editor editor(score_of({{measure_of({quarter("a")})}}));
    editor.toggle_overwrite_mode();
    editor.set_cursor(at_place(0, 1));
    editor.insert_pitch("b");
    EXPECT_EQ(describe(editor.voice()), "a4q b4q");
}

// Entering a pitch the chord already has removes it. The last pitch cannot go this way, as that
// would leave a note without pitches.
TEST(EditorChordMode, BuildsAndUnbuildsAChord) {
    Editor editor;
    editor.set_chord_mode(true);
    for (const char* step : {"c", "e", "g"}) {
        editor.insert_pitch(step);
    }
    EXPECT_EQ(describe(editor.voice()), "c4+e4+g4q");
    editor.insert_pitch("e");
    EXPECT_EQ(describe(editor.voice()), "c4+g4q");
    editor.insert_pitch("c");
    EXPECT_EQ(describe(editor.voice()), "g4q");
    const std::size_t steps = editor.undo_depth();
    try {
        editor.insert_pitch("g");
        FAIL() << "expected EditorError";
    } catch (const EditorError& error) {
        EXPECT_EQ(error.key(), "chord_needs_one_pitch");
    }
    EXPECT_EQ(describe(editor.voice()), "g4q");
    EXPECT_EQ(editor.undo_depth(), steps);
}

TEST(EditorChordMode, OrdersByOctaveThenLetterIgnoringAccidentals) {
    Editor editor;
    editor.set_chord_mode(true);
    editor.insert_pitch("c");
    editor.insert_pitch("e");
    // The -1 shifts the octave, so a3 sorts below c4 although it is entered last.
    editor.insert_pitch("a", -1);
    EXPECT_EQ(describe(editor.voice()), "a3+c4+e4q");
    editor.set_accidental(1);
    // The sharp makes this a different pitch from c4, so it is added instead of removing c4.
    editor.insert_pitch("c");
    EXPECT_EQ(describe(editor.voice()), "a3+c4+c#4+e4q") << "same letter keeps entry order";
}

// With no chord begun, the pitch joins the note the cursor stands before, d, and not the c just
// passed. That note becomes the anchor for later pitches.
TEST(EditorChordMode, FirstPitchJoinsTheNoteToTheRight) {
    Editor editor(score_of({{measure_of({quarter("c"), quarter("d")})}}));
    editor.set_cursor(at_place(0, 1));
    editor.set_chord_mode(true);
    const Note changed = editor.insert_pitch("f");
    EXPECT_EQ(describe(editor.voice()), "c4q d4+f4q");
    EXPECT_EQ(editor.input().chord_anchor_id, changed.id);
    EXPECT_EQ(editor.cursor(), at_place(0, 1)) << "a chord pitch does not move the cursor";
}

// The accidental holds for one pitch only, while the dot stays set until changed.
TEST(EditorChordMode, ChordPitchKeepsTheDotAndClearsTheAccidental) {
    Editor editor(score_of({{measure_of({quarter("c")})}}));
    editor.set_cursor(at_place(0, 1));
    editor.set_chord_mode(true);
    editor.toggle_dot();
    editor.set_accidental(-1);
    editor.insert_pitch("e");
    EXPECT_TRUE(editor.input().dotted);
    EXPECT_EQ(editor.input().accidental, 0);
}

}  // namespace
}  // namespace brevino
