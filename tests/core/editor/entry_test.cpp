/*
 * Enters notes and rests into an Editor and compares the voice with the text that describe() makes
 * of it. There "c4h." gives step, octave, value letter and dot, "rq" is a quarter rest, "~" marks
 * a tie going out or coming in, and " | " separates measures. Two table-driven suites cover reflow
 * over barlines and the automatic tie stop. Cursor and input state have to be set before the entry
 * call, which reads both.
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
using testing::rest;
using testing::score_of;

// The trailing " | " in the second expectation stands for an empty measure 2: the fourth quarter
// completes 4/4, so the editor appends a measure and moves the cursor there. The insertion index
// counts gaps between events, hence 1 after one note.
TEST(EditorEntry, FourQuartersFillTheFirstMeasureAndAdvance) {
    Editor editor;
    const Note first = editor.insert_pitch("c");
    EXPECT_EQ(describe(editor.voice()), "c4q");
    EXPECT_EQ(first.pitches, std::vector<Pitch>{Pitch("c", 4)});
    EXPECT_EQ(editor.cursor(), at_place(0, 1));
    for (int i = 0; i < 3; ++i) {
        editor.insert_pitch("c");
    }
    EXPECT_EQ(describe(editor.voice()), "c4q c4q c4q c4q | ");
    EXPECT_EQ(editor.cursor().measure, 1);
    EXPECT_EQ(editor.cursor().insertion_index, 0);
    EXPECT_TRUE(editor.cursor().auto_advanced_after_insert);
    EXPECT_EQ(editor.display_position(), (DisplayPosition{2, Fraction()}));
}

// Entry at the cursor in insert mode: the voice before, the cursor, what is
// entered (a digit for the value, "." for a dot, a letter or "r"), the voice after.
struct EntryCase {
    const char* name;
    std::vector<Measure> measures;
    Cursor cursor;
    int digit;
    bool dotted;
    const char* entered;
    const char* expected;
    Cursor expected_cursor;

    // GoogleTest finds this by argument-dependent lookup and prints the case name in failures
    // instead of raw bytes.
    friend void PrintTo(const EntryCase& entry, std::ostream* out) { *out << entry.name; }
};

class EditorEntryCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EditorEntryCases, EntersAndReflows) {
    const EntryCase& entry = GetParam();
    Editor editor(score_of({entry.measures}));
    editor.set_cursor(entry.cursor);
    editor.set_duration(entry.digit);
    if (entry.dotted) {
        editor.toggle_dot();
    }
    if (std::string(entry.entered) == "r") {
        editor.insert_rest();
    } else {
        editor.insert_pitch(entry.entered);
    }
    EXPECT_EQ(describe(editor.voice()), entry.expected);
    EXPECT_EQ(editor.cursor().measure, entry.expected_cursor.measure);
    EXPECT_EQ(editor.cursor().insertion_index, entry.expected_cursor.insertion_index);
}

// A value too long for the space left is cut at the barline. After three quarters in 4/4 a half
// finds 1/4 free and becomes two tied quarters, with the cursor after the second at (1, 1). The
// longa fills four measures, and an empty fifth takes the cursor. Rests are cut without ties.
// Rests filling the measure give way to a note entered at its start, but with the cursor at index
// 1 the quarter rests are kept and the last moves on.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorEntryCases,
    ::testing::Values(
        EntryCase{"HalfAfterThreeQuartersIsTiedOver",
                  {measure_of({quarter(), quarter(), quarter()})},
                  at_place(0, 3),
                  6,
                  false,
                  "d",
                  "c4q c4q c4q d4q~ | ~d4q",
                  at_place(1, 1)},
        EntryCase{"DottedHalfAfterHalfIsTiedOver",
                  {measure_of({note(Duration::HALF)})},
                  at_place(0, 1),
                  6,
                  true,
                  "e",
                  "c4h e4h~ | ~e4q",
                  at_place(1, 1)},
        EntryCase{"WholeRestIsReplaced",
                  {measure_of({rest(Duration::WHOLE)})},
                  at_place(0, 0),
                  5,
                  false,
                  "c",
                  "c4q",
                  at_place(0, 1)},
        EntryCase{
            "HiddenRestIsReplacedLikeAnyRest",
            {measure_of({Event(Rest(RestFields{.duration = Duration::HALF, .hidden = true})),
                         Event(Rest(RestFields{.duration = Duration::HALF, .hidden = true}))})},
            at_place(0, 0),
            5,
            false,
            "c",
            "c4q",
            at_place(0, 1)},
        EntryCase{"QuarterRestsAfterTheCursorArePushedOn",
                  {measure_of({rest(Duration::QUARTER), rest(Duration::QUARTER),
                               rest(Duration::QUARTER), rest(Duration::QUARTER)})},
                  at_place(0, 1),
                  5,
                  false,
                  "c",
                  "rq c4q rq rq | rq",
                  at_place(0, 2)},
        EntryCase{"QuarterAtStartOfFullMeasurePushesTheLastOn",
                  {measure_of({quarter("c"), quarter("d"), quarter("e"), quarter("f")})},
                  at_place(0, 0),
                  5,
                  false,
                  "g",
                  "g4q c4q d4q e4q | f4q",
                  at_place(0, 1)},
        EntryCase{"HalfAtStartOfFullMeasurePushesTwoOn",
                  {measure_of({quarter("c"), quarter("d"), quarter("e"), quarter("f")})},
                  at_place(0, 0),
                  6,
                  false,
                  "g",
                  "g4h c4q d4q | e4q f4q",
                  at_place(0, 1)},
        EntryCase{"LongaIsSpreadOverTiedWholes",
                  {measure_of({})},
                  at_place(0, 0),
                  9,
                  false,
                  "c",
                  "c4w~ | ~c4w~ | ~c4w~ | ~c4w | ",
                  at_place(4, 0)},
        EntryCase{"RestIsSplitWithoutTies",
                  {measure_of({note(Duration::HALF, "c", 4, true)})},
                  at_place(0, 1),
                  6,
                  false,
                  "r",
                  "c4h. rq | rq",
                  at_place(1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// The half is cut into two tied quarters. The returned note is the first piece, and its identifier
// is that of event 3 in measure 1, so a caller can find it in the score.
TEST(EditorEntry, SplitNoteKeepsIdentifierAndIsReturned) {
    Editor editor(score_of({{measure_of({quarter(), quarter(), quarter()})}}));
    editor.set_cursor(at_place(0, 3));
    editor.set_duration(6);
    const Note returned = editor.insert_pitch("c");
    EXPECT_EQ(returned.duration, Duration::QUARTER);
    EXPECT_TRUE(returned.tie_start);
    EXPECT_EQ(editor.voice().measures[0].events[3].id(), returned.id);
    EXPECT_EQ(editor.voice().measures.size(), 2U) << "measure 2 is not full: no further measure";
}

// Three in the time of two: 1/8 * 2/3 = 1/12, so the three notes together last 1/4.
TEST(EditorEntry, TripletEighthsHaveATwelfthEach) {
    Editor editor;
    editor.set_duration(4);
    editor.set_tuplet(3, 2);
    for (const char* step : {"c", "d", "e"}) {
        editor.insert_pitch(step);
    }
    const Measure& first = editor.voice().measures[0];
    // Stops on a wrong count, because the loop below would check nothing in an empty measure.
    ASSERT_EQ(first.events.size(), 3U);
    for (const Event& event : first.events) {
        EXPECT_EQ(event.length(), Fraction(1, 12));
    }
}

// Octave 4 is the starting point, so an offset of 7 asks for 11 and the limit of 9 applies.
// Accidental and dot serve one note: insert_pitch() puts them on it, then resets both in the input
// state.
TEST(EditorEntry, PitchUsesOctaveOffsetAccidentalAndClearsThem) {
    Editor editor;
    editor.set_accidental(-1);
    editor.toggle_dot();
    const Note entered = editor.insert_pitch("b", 7);
    EXPECT_EQ(entered.pitches, std::vector<Pitch>{Pitch("b", 9, -1)}) << "octave clamped to 9";
    EXPECT_TRUE(entered.dotted);
    EXPECT_EQ(editor.input().accidental, 0);
    EXPECT_FALSE(editor.input().dotted);
    EXPECT_THROW(editor.insert_pitch("h"), std::invalid_argument);
}

// A pitch uses up the accidental, a rest does not: it stays at 1 for a later pitch. The chord
// anchor, however, is empty after the rest.
TEST(EditorEntry, RestKeepsAccidentalAndForgetsAnchor) {
    Editor editor;
    editor.set_chord_mode(true);
    editor.insert_pitch("c");
    editor.set_accidental(1);
    editor.insert_rest();
    EXPECT_EQ(editor.input().accidental, 1);
    EXPECT_FALSE(editor.input().chord_anchor_id);
}

// Automatic tie continuation: what stands before the cursor and what is entered.
struct TieCase {
    const char* name;
    Event before;
    const char* entered;
    bool tie_stop;

    friend void PrintTo(const TieCase& tie, std::ostream* out) { *out << tie.name; }
};

// The tie start is left open, with no following note to receive it, which is the state that entry
// may complete.
Event tied(std::vector<Pitch> pitches) {
    NoteFields fields;
    fields.pitches = std::move(pitches);
    fields.tie_start = true;
    return Event(Note(std::move(fields)));
}

class EditorTieContinuation : public ::testing::TestWithParam<TieCase> {};

// Entry sets the tie stop by itself when the event before the cursor is a single note with a tie
// start and the same pitch. The tied chord of c and e does not count, although it contains the
// "c".
TEST_P(EditorTieContinuation, ContinuesOnlyTheSameSinglePitch) {
    Editor editor(score_of({{measure_of({GetParam().before})}}));
    editor.set_cursor(at_place(0, 1));
    EXPECT_EQ(editor.insert_pitch(GetParam().entered).tie_stop, GetParam().tie_stop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorTieContinuation,
    ::testing::Values(TieCase{"SamePitch", tied({Pitch("c", 4)}), "c", true},
                      TieCase{"OtherPitch", tied({Pitch("c", 4)}), "d", false},
                      TieCase{"FromAChord", tied({Pitch("c", 4), Pitch("e", 4)}), "c", false},
                      TieCase{"NoTieStart", quarter("c"), "c", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Measure 2 has no event before the cursor, so the editor has to look at the last one of measure
// 1.
TEST(EditorEntry, TieContinuationLooksBackAcrossOneBarline) {
    Editor editor(score_of(
        {{measure_of({quarter(), quarter(), quarter(), tied({Pitch("c", 4)})}), measure_of({})}}));
    editor.set_cursor(at_place(1, 0));
    EXPECT_TRUE(editor.insert_pitch("c").tie_stop);
}

TEST(EditorEntry, EntryFromTheOpeningClefStartsTheMusic) {
    Editor editor(score_of({{measure_of({quarter("d")})}}));
    Cursor on_clef;
    // Puts the cursor on the opening clef instead of between events. Entry has to leave that
    // position and insert at index 0, hence "c" before "d".
    on_clef.metadata_position = 0;
    editor.set_cursor(on_clef);
    editor.insert_pitch("c");
    EXPECT_EQ(describe(editor.voice()), "c4q d4q");
    EXPECT_FALSE(editor.cursor().metadata_position);
}

}  // namespace
}  // namespace brevino
