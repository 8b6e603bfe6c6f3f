/*
 * Exercises deletion and pasting on small scores and compares the voices as text, where "c4q" is a
 * quarter note, a bar separates measures and nothing between bars is an empty measure. The tests
 * share one pattern: build a score, place the cursor or selection, run an operation, then compare
 * the music, the cursor and the undo depth. Later music closes the gap of a deletion and makes
 * room for a paste. Operations that fail are checked for what they leave behind, which is nothing
 * except for paste_events.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/editor/editor.h"
#include "editing_test_support.h"

namespace brevino {
namespace {

using testing::at_place;
using testing::describe;
using testing::measure_of;
using testing::note;
using testing::quarter;
using testing::rest;
using testing::score_of;
using testing::staves_of;
using testing::with_fields;

// Makes one quarter note per character, so "cde" gives three and fills 3/4 of a measure. The
// string must end in a null character; an empty one gives an empty measure.
Measure quarters(const char* steps) {
    std::vector<Event> events;
    for (const char* step = steps; *step != '\0'; ++step) {
        events.push_back(quarter(std::string(1, *step)));
    }
    return measure_of(std::move(events));
}

TEST(EditorDeleteSelected, PullsLaterMusicIntoTheGap) {
    Editor editor(score_of({{quarters("cccc"), quarters("dddd"),
                             measure_of({note(Duration::HALF, "e"), note(Duration::HALF, "e")})}}));
    editor.set_cursor(at_place(1, 0));
    // From the start of the second measure this selects the four d notes.
    editor.extend_selection_by_measure(+1);
    const std::vector<Event> deleted = editor.delete_selected();
    ASSERT_EQ(deleted.size(), 4U);
    EXPECT_EQ(describe(deleted[0]), "d4q");
    // The two half notes move up into the second measure, and the emptied third measure stays in
    // the voice.
    EXPECT_EQ(describe(editor.voice()), "c4q c4q c4q c4q | e4h e4h | ");
    EXPECT_EQ(editor.selection(), Selection{});
    EXPECT_EQ(editor.undo_depth(), 1U);
    editor.undo();
    EXPECT_EQ(describe(editor.voice()), "c4q c4q c4q c4q | d4q d4q d4q d4q | e4h e4h");
}

TEST(EditorDeleteSelected, AcrossStavesAndVoicesInScoreOrder) {
    Score score =
        staves_of({{quarters("cdef"), quarters("gabc")}, {quarters("defg"), quarters("abcd")}});
    // The second voice is handed over with one measure while the staves have two; the text
    // expected of it below shows two empty measures.
    score.staves[0].voices.push_back(Voice(
        2, CowVector<Measure>(std::vector<Measure>{measure_of({note(Duration::WHOLE, "c", 3)})})));
    Editor editor(std::move(score));
    editor.set_cursor(at_place(0, 2));
    // The range spans the third quarter of the first measure in all staves. The whole note of the
    // second voice starts earlier but overlaps the range, so it is deleted entirely.
    editor.extend_selection_by_event(+1, true);
    std::string deleted;
    for (const Event& event : editor.delete_selected()) {
        deleted += describe(event) + " ";
    }
    // Score order means staff by staff and, within a staff, voice by voice.
    EXPECT_EQ(deleted, "e4q c3w f4q ");
    const Score& after = editor.score();
    // Each voice closes its own gap: without the e, the g of the second measure moves up to fill
    // the first.
    EXPECT_EQ(describe(after.staves[0].voices[0]), "c4q d4q f4q g4q | a4q b4q c4q");
    EXPECT_EQ(describe(after.staves[0].voices[1]), " | ");
    EXPECT_EQ(describe(after.staves[1].voices[0]), "d4q e4q g4q a4q | b4q c4q d4q");
    EXPECT_EQ(editor.undo_depth(), 1U);
}

// An empty selection gives an empty result and no undo step, unlike delete_back and
// delete_forward, which throw when there is nothing to delete.
TEST(EditorDeleteSelected, WithoutSelectionChangesNothing) {
    Editor editor(score_of({{quarters("cc")}}));
    EXPECT_TRUE(editor.delete_selected().empty());
    EXPECT_EQ(editor.undo_depth(), 0U);
}

// delete_back / delete_forward: the voice before, the cursor, the voice and
// cursor after, and the deleted event.
struct EventDeletion {
    const char* name;
    std::vector<Measure> measures;
    Cursor cursor;
    bool forward;
    const char* expected;
    Cursor expected_cursor;
    const char* deleted;

    // GoogleTest finds this function by argument-dependent lookup and prints the name of the case
    // instead of its raw bytes.
    friend void PrintTo(const EventDeletion& deletion, std::ostream* out) { *out << deletion.name; }
};

class EditorEventDeletion : public ::testing::TestWithParam<EventDeletion> {};

// Both directions share the checks, with the flag choosing the call. After the undo the whole
// score is compared, which covers more than the text of the voice shows.
TEST_P(EditorEventDeletion, DeletesAndCompacts) {
    const EventDeletion& deletion = GetParam();
    Editor editor(score_of({deletion.measures}));
    editor.set_cursor(deletion.cursor);
    const Score before = editor.score();
    const Event deleted = deletion.forward ? editor.delete_forward() : editor.delete_back();
    EXPECT_EQ(describe(deleted), deletion.deleted);
    EXPECT_EQ(describe(editor.voice()), deletion.expected);
    EXPECT_EQ(editor.cursor(), deletion.expected_cursor);
    EXPECT_EQ(editor.undo_depth(), 1U);
    editor.undo();
    EXPECT_EQ(editor.score(), before);
}

// Cases for gaps closed within a measure, over a barline and over empty measures. In
// BackPullsTheNextMeasureOver, deleting c leaves d, e and f, which take 3/4; just a quarter of the
// half note g fits behind them, so it is split into two tied quarters, written "g4q~ | ~g4q". In
// BackAcrossAnEmptyMeasure the cursor steps over the empty measure to the half note e, and the
// whole note f then splits into two tied halves, one for each of the first two measures.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorEventDeletion,
    ::testing::Values(
        EventDeletion{"BackInsideAMeasure",
                      {quarters("cde")},
                      at_place(0, 2),
                      false,
                      "c4q e4q",
                      at_place(0, 1),
                      "d4q"},
        EventDeletion{"BackAcrossAnEmptyMeasure",
                      {measure_of({quarter("c"), quarter("d"), note(Duration::HALF, "e")}),
                       measure_of({}), measure_of({note(Duration::WHOLE, "f")})},
                      at_place(2, 0),
                      false,
                      "c4q d4q f4h~ | ~f4h | ",
                      at_place(0, 2),
                      "e4h"},
        EventDeletion{"BackPullsTheNextMeasureOver",
                      {quarters("cdef"), measure_of({note(Duration::HALF, "g"), quarter("a")})},
                      at_place(0, 1),
                      false,
                      "d4q e4q f4q g4q~ | ~g4q a4q",
                      at_place(0, 0),
                      "c4q"},
        EventDeletion{
            "ForwardClosesTheMeasure",
            {measure_of({note(Duration::HALF, "c"), quarter("d"), quarter("e")}), quarters("fgab")},
            at_place(0, 0),
            true,
            "d4q e4q f4q g4q | a4q b4q",
            at_place(0, 0),
            "c4h"},
        EventDeletion{"ForwardAcrossEmptyMeasuresClosesTheRoomToo",
                      {quarters("c"), measure_of({}), quarters("de")},
                      at_place(0, 1),
                      true,
                      "c4q e4q |  | ",
                      at_place(0, 1),
                      "d4q"},
        EventDeletion{"ForwardDeletesARest",
                      {measure_of({quarter("c"), rest(Duration::QUARTER), quarter("d")})},
                      at_place(0, 1),
                      true,
                      "c4q d4q",
                      at_place(0, 1),
                      "rq"}));

// Has no expected music or cursor, because a refusal must leave both as they were.
struct DeletionRefusal {
    const char* name;
    std::vector<Measure> measures;
    Cursor cursor;
    bool forward;
};

TEST(EditorEventDeletion, NothingToDeleteChangesNothing) {
    // Differs from the first case in metadata_position alone, so the refusal is also checked with
    // that field set.
    Cursor on_clef = at_place(0, 0);
    on_clef.metadata_position = 0;
    const DeletionRefusal refusals[] = {
        {"BackAtTheStart", {quarters("cd")}, at_place(0, 0), false},
        {"BackOnTheOpeningClef", {quarters("cd")}, on_clef, false},
        {"BackAfterEmptyMeasures", {measure_of({}), measure_of({})}, at_place(1, 0), false},
        {"ForwardAfterTheLastEvent", {quarters("cd"), measure_of({})}, at_place(0, 2), true},
        {"ForwardInAnEmptyVoice", {measure_of({})}, at_place(0, 0), true},
    };
    for (const DeletionRefusal& refusal : refusals) {
        Editor editor(score_of({refusal.measures}));
        editor.set_cursor(refusal.cursor);
        const Score before = editor.score();
        // Read back from the editor, so the later comparison is with the cursor as the editor
        // holds it.
        const Cursor cursor = editor.cursor();
        // Caught by hand because the key of the error is checked as well as its type. The line
        // after the call is reached when nothing was thrown, and it fails the test by the name of
        // the case.
        try {
            refusal.forward ? editor.delete_forward() : editor.delete_back();
            ADD_FAILURE() << refusal.name;
        } catch (const EditorError& error) {
            EXPECT_EQ(error.key(), "nothing_to_delete") << refusal.name;
        }
        EXPECT_EQ(editor.score(), before) << refusal.name;
        EXPECT_EQ(editor.cursor(), cursor) << refusal.name;
        EXPECT_EQ(editor.undo_depth(), 0U) << refusal.name;
    }
}

TEST(EditorEventDeletion, CompactionThatCannotPlaceTheMusicRefusesTheDeletion) {
    // A triplet breve (4/3) is longer than any 4/4 measure: pulled back, it
    // can be placed nowhere.
    const Event triplet_breve = with_fields({.pitches = {Pitch("c")},
                                             .duration = Duration::BREVE,
                                             .tuplet_actual = 3,
                                             .tuplet_normal = 2});
    Editor editor(score_of({{measure_of({quarter()}), measure_of({triplet_breve})}}));
    editor.set_cursor(at_place(0, 1));
    const Score before = editor.score();
    // The error arises from moving the later music, not from the deletion itself, so the quarter
    // must be back in place afterwards, along with the cursor and an empty undo history.
    EXPECT_THROW(editor.delete_back(), MeasureOverflow);
    EXPECT_EQ(editor.score(), before);
    EXPECT_EQ(editor.cursor(), at_place(0, 1));
    EXPECT_EQ(editor.undo_depth(), 0U);
}

TEST(EditorPaste, PastedCopiesPushTheMusicOnOneUndoStepEach) {
    Editor source(score_of({{measure_of(
        {with_fields({.pitches = {Pitch("g")}, .lyric = "la"}), quarter("a"), quarter("b")})}}));
    source.select_all();
    const std::vector<Event> clipboard = source.selected_events();

    Editor editor(score_of({{quarters("cdef"), measure_of({})}}));
    // The selected music is not replaced: the paste enters its events at the cursor, pushes c, d,
    // e and f along and clears the selection.
    editor.select_all();
    EXPECT_EQ(editor.paste_events(clipboard), 3);
    EXPECT_EQ(describe(editor.voice()), "g4q a4q b4q c4q | d4q e4q f4q");
    EXPECT_EQ(editor.selection(), Selection{});
    EXPECT_EQ(editor.cursor(), at_place(0, 3));
    const Note& pasted = testing::note_at(editor, 0, 0);
    // A pasted note gets an identifier of its own, since the same clipboard can be pasted again,
    // while its other content, such as the lyric, is kept.
    EXPECT_NE(pasted.id, clipboard[0].id());
    EXPECT_EQ(pasted.lyric, "la");
    EXPECT_EQ(editor.undo_depth(), 3U);
    // The undo steps come off in reverse order of entry: first b, then a, then g.
    const char* undone[] = {"g4q a4q c4q d4q | e4q f4q", "g4q c4q d4q e4q | f4q",
                            "c4q d4q e4q f4q | "};
    for (const char* expected : undone) {
        editor.undo();
        EXPECT_EQ(describe(editor.voice()), expected);
    }
}

TEST(EditorPaste, StopsAtTheFirstEventThatDoesNotFit) {
    // Lasts 1/8 times 2/3, or 1/12. Entered after the first quarter it would end at 1/3, and the
    // pushed quarters would meet the barline 1/6 into one of them.
    const Event triplet_eighth = with_fields({.pitches = {Pitch("d")},
                                              .duration = Duration::EIGHTH,
                                              .tuplet_actual = 3,
                                              .tuplet_normal = 2});
    Editor editor(score_of({{quarters("cccc"), quarters("cccc")}}));
    EXPECT_THROW(editor.paste_events({quarter("e"), triplet_eighth, quarter("f")}),
                 MeasureOverflow);
    // The e entered before the failure stays and pushes the last c into a new third measure: nine
    // quarters make 4 + 4 + 1. The f after the failing event is never entered.
    EXPECT_EQ(describe(editor.voice()), "e4q c4q c4q c4q | c4q c4q c4q c4q | c4q");
    EXPECT_EQ(editor.undo_depth(), 1U);
}

// The counterpart of paste_events: two events share a single undo step, and a failure takes back
// the events entered before it as well.
TEST(EditorPaste, AsOneStepUndoesTogetherAndFailsWithoutAChange) {
    Editor editor(score_of({{quarters("cdef"), measure_of({})}}));
    EXPECT_EQ(editor.paste_as_one_step({quarter("g"), quarter("a")}), 2);
    EXPECT_EQ(describe(editor.voice()), "g4q a4q c4q d4q | e4q f4q");
    EXPECT_EQ(editor.undo_depth(), 1U);
    editor.undo();
    EXPECT_EQ(describe(editor.voice()), "c4q d4q e4q f4q | ");
    editor.redo();
    EXPECT_EQ(describe(editor.voice()), "g4q a4q c4q d4q | e4q f4q");

    const Event triplet_eighth = with_fields({.pitches = {Pitch("d")},
                                              .duration = Duration::EIGHTH,
                                              .tuplet_actual = 3,
                                              .tuplet_normal = 2});
    Editor full(score_of({{quarters("cccc"), quarters("cccc")}}));
    EXPECT_THROW(full.paste_as_one_step({quarter("e"), triplet_eighth}), MeasureOverflow);
    // Unlike the paste above, the e that did fit is gone too, and no third measure is left.
    EXPECT_EQ(describe(full.voice()), "c4q c4q c4q c4q | c4q c4q c4q c4q");
    EXPECT_EQ(full.undo_depth(), 0U);
}

TEST(EditorPaste, OverwriteModeReplacesWhatFollows) {
    Editor editor(score_of({{quarters("cdef")}}));
    editor.toggle_overwrite_mode();
    EXPECT_EQ(editor.paste_events({quarter("g"), quarter("a")}), 2);
    // The two new quarters take the place of c and d, while e and f keep their positions. The text
    // ends in a bar, so an empty second measure follows.
    EXPECT_EQ(describe(editor.voice()), "g4q a4q e4q f4q | ");
}

}  // namespace
}  // namespace brevino
