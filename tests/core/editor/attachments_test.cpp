/*
 * Checks the editor operations that attach marks to notes: ties, slurs, dynamics, articulations,
 * ornaments, chord symbols, texts and lyrics. A test builds a small score, places the cursor,
 * calls an operation and reads the outcome from the note, the cursor's focus token or the undo
 * depth. The cursor position decides which note is meant, and the focus token left by one call can
 * steer the next, so the order of calls within a test matters. The parameterized suite at the end
 * runs operations that must throw and compares the editor state with copies taken just before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/editor/editor.h"
#include "editing_test_support.h"

namespace brevino {
namespace {

using testing::at_place;
using testing::describe;
using testing::focused;
using testing::measure_of;
using testing::note;
using testing::note_at;
using testing::quarter;
using testing::rest;
using testing::score_of;
using testing::with_fields;

// Builds the string the cursor's boundary_event must hold while an attachment has the focus. For
// list attachments the kind carries the index as well, as in "dynamic:0" for a note's first
// dynamic.
std::string token(const Note& note, const std::string& kind) {
    return "attachment:" + note.id + ":" + kind;
}

// The tie is stored on both notes, tie_start on the first and tie_stop on the second, so each
// toggle has to change the pair together. The rest between them keeps its place and is skipped in
// the search for the second note.
TEST(EditorTies, ToggleTieReachesTheNextNoteAcrossARestAndBack) {
    Editor editor(score_of({{measure_of({quarter(), rest(Duration::QUARTER), quarter()})}}));
    editor.set_cursor(at_place(0, 1));
    const Note tied = editor.toggle_tie();
    EXPECT_TRUE(tied.tie_start);
    EXPECT_EQ(describe(editor.voice()), "c4q~ rq ~c4q");
    EXPECT_EQ(editor.cursor().boundary_event, token(tied, "tie_start"));
    EXPECT_EQ(editor.undo_depth(), 1U);

    // The cursor still stands after the first note, so this call meets the same tie and removes
    // both halves. The focus must go too, because its token names a tie that no longer exists.
    editor.toggle_tie();
    EXPECT_EQ(describe(editor.voice()), "c4q rq c4q");
    EXPECT_FALSE(editor.cursor().boundary_event);
    EXPECT_EQ(editor.undo_depth(), 2U);
}

// The tie_start is set even though the next note has another pitch, but that note gets no
// tie_stop: the result is "c4q~ d4q", not "c4q~ ~d4q".
TEST(EditorTies, ToggleTieLeavesANoteOfOtherPitchesAlone) {
    Editor editor(score_of({{measure_of({quarter("c"), quarter("d")})}}));
    editor.set_cursor(at_place(0, 1));
    editor.toggle_tie();
    EXPECT_EQ(describe(editor.voice()), "c4q~ d4q");
}

TEST(EditorTies, ToggleTieLooksBackAcrossTheBarline) {
    Editor editor(
        score_of({{measure_of({note(Duration::WHOLE)}), measure_of({note(Duration::WHOLE)})}}));
    // Insertion index 0 has nothing to its left in this measure, so the note to tie is the last
    // one of the measure before.
    editor.set_cursor(at_place(1, 0));
    editor.toggle_tie();
    EXPECT_EQ(describe(editor.voice()), "c4w~ | ~c4w");
}

TEST(EditorTies, TiedContinuationIsOneUndoStep) {
    Editor editor(score_of({{measure_of({note(Duration::HALF)})}}));
    editor.set_cursor(at_place(0, 1));
    editor.set_duration(1);  // the continuation copies the note, not the input state
    const Note inserted = editor.insert_tied_continuation();
    // The two halves fill the 4/4 measure, and the trailing " | " shows an empty measure added
    // after it. That measure belongs to the same undo step, since the single undo below brings
    // back plain "c4h".
    EXPECT_EQ(describe(editor.voice()), "c4h~ ~c4h | ");
    EXPECT_TRUE(inserted.tie_stop);
    // The copy needs its own id, because focus tokens and the pending slur start refer to notes by
    // id.
    EXPECT_NE(inserted.id, note_at(editor, 0, 0).id);
    EXPECT_FALSE(editor.cursor().boundary_event);
    EXPECT_EQ(editor.undo_depth(), 1U);
    editor.undo();
    EXPECT_EQ(describe(editor.voice()), "c4h");
}

TEST(EditorSlurs, SlurFromOneNoteToAnother) {
    Editor editor(score_of({{measure_of({quarter("c"), quarter("d")})}}));
    editor.set_cursor(at_place(0, 0));
    // At index 0 there is no note to the left, so the note to the right of the cursor is used. The
    // first call only marks the start and remembers its id in the input state for the second call
    // to complete.
    const SlurResult start = editor.toggle_slur();
    EXPECT_EQ(start.state, SlurState::START);
    EXPECT_EQ(editor.input().pending_slur_note_id, start.note.id);
    EXPECT_EQ(editor.cursor().boundary_event, token(start.note, "slur_start"));

    editor.set_cursor(at_place(0, 2));  // the note to the left is the focused one
    const SlurResult end = editor.toggle_slur();
    EXPECT_EQ(end.state, SlurState::END);
    EXPECT_TRUE(note_at(editor, 0, 0).slur_start);
    EXPECT_TRUE(note_at(editor, 0, 1).slur_stop);
    EXPECT_FALSE(editor.input().pending_slur_note_id);
    EXPECT_EQ(editor.cursor().boundary_event, token(end.note, "slur_stop"));
    // Start and end are separate history entries, so one undo would take back just the end.
    EXPECT_EQ(editor.undo_depth(), 2U);
}

TEST(EditorSlurs, TwiceOnTheSameNoteRemovesTheSlur) {
    Editor editor(score_of({{measure_of({quarter()})}}));
    // The cursor is never moved here. The second call finds the pending start on the very note it
    // is asked to slur, and cancels it instead of ending a slur where it began.
    EXPECT_EQ(editor.toggle_slur().state, SlurState::START);
    EXPECT_EQ(editor.toggle_slur().state, SlurState::REMOVED);
    EXPECT_FALSE(note_at(editor, 0, 0).slur_start);
    EXPECT_FALSE(editor.input().pending_slur_note_id);
    EXPECT_FALSE(editor.cursor().boundary_event);
}

// The pending id lives in the input state rather than in the score. If undo left it there, the
// next toggle would try to end a slur whose start mark is gone.
TEST(EditorSlurs, UndoForgetsThePendingStart) {
    Editor editor(score_of({{measure_of({quarter()})}}));
    editor.toggle_slur();
    editor.undo();
    EXPECT_FALSE(editor.input().pending_slur_note_id);
}

// Voice 1 holds c d e f quarters, voice 2 g and a halves.
Editor two_voices() {
    return Editor(score_of({{measure_of({quarter("c"), quarter("d"), quarter("e"), quarter("f")})},
                            {measure_of({note(Duration::HALF, "g"), note(Duration::HALF, "a")})}}));
}

TEST(EditorSlurs, OneSlurPerSelectedVoiceThenRemoved) {
    Editor editor = two_voices();
    // Three steps from the start cover c, d and e in voice 1. The selection also takes g and a
    // from voice 2, which sound during those three beats, giving 3 + 2 = 5 events.
    for (int i = 0; i < 3; ++i) {
        editor.extend_selection_by_event(+1);
    }
    ASSERT_EQ(editor.selection().selected_event_ids.size(), 5U);
    const SelectionSlurResult added = editor.toggle_slur_on_selection();
    EXPECT_EQ(added.state, SlurState::SELECTION_ADDED);
    ASSERT_EQ(added.notes.size(), 5U);
    EXPECT_EQ(added.notes[0].id, note_at(editor, 0, 0).id);
    // The last argument of note_at is the voice index, so this is the a of voice 2. The returned
    // notes run from the first selected note of voice 1 to the last one of voice 2.
    EXPECT_EQ(added.notes[4].id, note_at(editor, 0, 1, 1).id);
    EXPECT_TRUE(note_at(editor, 0, 0).slur_start);
    // Only the outer notes of a voice's selected run carry marks: d lies inside the slur, and f
    // below is outside the selection.
    EXPECT_FALSE(note_at(editor, 0, 1).slur_start || note_at(editor, 0, 1).slur_stop);
    EXPECT_TRUE(note_at(editor, 0, 2).slur_stop);
    EXPECT_FALSE(note_at(editor, 0, 3).slur_stop);
    EXPECT_TRUE(note_at(editor, 0, 0, 1).slur_start);
    EXPECT_TRUE(note_at(editor, 0, 1, 1).slur_stop);

    // The selection survives the first call, so the same five notes are examined again and, being
    // slurred already, lose their slurs. Each call is one undo step although it changes two
    // voices.
    EXPECT_EQ(editor.toggle_slur_on_selection().state, SlurState::SELECTION_REMOVED);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(note_at(editor, 0, k).slur_start || note_at(editor, 0, k).slur_stop);
    }
    EXPECT_FALSE(note_at(editor, 0, 0, 1).slur_start || note_at(editor, 0, 1, 1).slur_stop);
    EXPECT_EQ(editor.undo_depth(), 2U);
}

TEST(EditorDynamics, AppendsOnceAndReplacesTheFocusedMark) {
    Editor editor(score_of({{measure_of({quarter()})}}));
    const Note once = editor.add_dynamic("p");
    // The focus is on "dynamic:0" after the first call, and the repeated mark leaves the list with
    // a single "p". The call still counts as an undo step, which is why four calls give a depth of
    // 4 at the end.
    editor.add_dynamic("p");
    EXPECT_EQ(note_at(editor, 0, 0).dynamics, std::vector<std::string>{"p"});
    EXPECT_EQ(editor.cursor().boundary_event, token(once, "dynamic:0"));
    editor.add_dynamic("f");
    EXPECT_EQ(note_at(editor, 0, 0).dynamics, std::vector<std::string>{"f"});
    EXPECT_EQ(editor.cursor().boundary_event, token(once, "dynamic:0"));

    // A cursor from at_place has no focus token. With no mark focused, "sfz" is appended at index
    // 1, whereas "f" above took the place of the focused "p".
    editor.set_cursor(at_place(0, 0));
    editor.add_dynamic("sfz");
    EXPECT_EQ(note_at(editor, 0, 0).dynamics, (std::vector<std::string>{"f", "sfz"}));
    EXPECT_EQ(editor.cursor().boundary_event, token(once, "dynamic:1"));
    EXPECT_EQ(editor.undo_depth(), 4U);
}

TEST(EditorArticulations, ToggleAppendsAndRemoves) {
    Editor editor(score_of(
        {{measure_of({with_fields({.pitches = {Pitch("c")}, .articulations = {"accent"}})})}}));
    const Note added = editor.toggle_articulation("staccato");
    EXPECT_EQ(added.articulations, (std::vector<std::string>{"accent", "staccato"}));
    EXPECT_EQ(editor.cursor().boundary_event, token(added, "articulation:1"));
    // Removing index 0 moves "staccato" from index 1 to 0, so the old token "articulation:1" would
    // point past the end of the list. The focus is cleared instead.
    const Note removed = editor.toggle_articulation("accent");
    EXPECT_EQ(removed.articulations, std::vector<std::string>{"staccato"});
    EXPECT_FALSE(editor.cursor().boundary_event);
}

TEST(EditorOrnaments, OneOrnamentPerNote) {
    Editor editor(score_of(
        {{measure_of({with_fields({.pitches = {Pitch("c")}, .articulations = {"staccato"}})})}}));
    using Items = std::vector<std::string>;
    EXPECT_EQ(editor.toggle_ornament("trill").articulations, (Items{"staccato", "trill"}));
    // Ornaments share the articulations list with ordinary articulations. "mordent" replaces
    // "trill" at index 1, while "staccato" does not count as an ornament and stays.
    const Note mordent = editor.toggle_ornament("mordent");
    EXPECT_EQ(mordent.articulations, (Items{"staccato", "mordent"}));
    EXPECT_EQ(editor.cursor().boundary_event, token(mordent, "articulation:1"));
    EXPECT_EQ(editor.toggle_ornament("mordent").articulations, Items{"staccato"});
    EXPECT_FALSE(editor.cursor().boundary_event);

    const std::size_t depth = editor.undo_depth();
    // A name that is not an ornament raises std::invalid_argument, not the EditorError used for
    // refusals that depend on the score or selection. It must leave no history entry.
    EXPECT_THROW(editor.toggle_ornament("staccato"), std::invalid_argument);
    EXPECT_EQ(editor.undo_depth(), depth);
}

TEST(EditorTexts, ChordSymbolAndTextAreTrimmedAndBlankClears) {
    Editor editor(score_of({{measure_of({quarter()})}}));
    const Note symbol = editor.set_chord_symbol("  C7 ");
    EXPECT_EQ(symbol.chord_symbol, "C7");
    EXPECT_EQ(editor.cursor().boundary_event, token(symbol, "chord_symbol"));
    // Input that is blank after trimming removes the symbol rather than storing an empty one, and
    // the focus on it goes as well.
    EXPECT_FALSE(editor.set_chord_symbol(" \t ").chord_symbol);
    EXPECT_FALSE(editor.cursor().boundary_event);

    EXPECT_EQ(editor.set_text(" dolce ").text, "dolce");
    EXPECT_EQ(editor.cursor().boundary_event, token(symbol, "text"));
    EXPECT_FALSE(editor.set_text("").text);
}

TEST(EditorTexts, LyricGoesToEverySelectedNoteOrTheFocusedOne) {
    Editor editor(score_of({{measure_of({quarter("c"), rest(Duration::QUARTER), quarter("d")})}}));
    // The token names a barline, not an attachment, so the check below shows that set_lyric leaves
    // the focus alone, unlike set_text and set_chord_symbol.
    editor.set_cursor(focused(at_place(0, 0), "barline:final"));
    EXPECT_EQ(editor.set_lyric(" la ").size(), 1U);
    EXPECT_EQ(note_at(editor, 0, 0).lyric, "la");
    EXPECT_EQ(editor.cursor().boundary_event, "barline:final");  // unchanged

    editor.select_voice();
    const std::vector<Note> changed = editor.set_lyric("lu");
    // The selected rest is passed over: three events are selected but two notes change.
    ASSERT_EQ(changed.size(), 2U);
    EXPECT_EQ(note_at(editor, 0, 0).lyric, "lu");
    EXPECT_EQ(note_at(editor, 0, 2).lyric, "lu");
    editor.set_lyric("   ");
    EXPECT_FALSE(note_at(editor, 0, 2).lyric);
    // Three set_lyric calls make three steps. Selecting the voice adds none, and setting both
    // notes at once adds one.
    EXPECT_EQ(editor.undo_depth(), 3U);
}

// Refused operations change nothing: score, cursor, input state, selection
// and history stay as they were.
struct AttachmentRefusal {
    const char* name;
    std::vector<std::vector<Measure>> voices;
    Cursor cursor;
    // Runs before the state is copied, so a selection made here is part of what must survive. It
    // must not add history, as the test expects an undo depth of 0.
    std::function<void(Editor&)> prepare;
    std::function<void(Editor&)> operation;
    const char* key;

    // GoogleTest finds this overload by argument-dependent lookup and prints the case name for a
    // failing parameter instead of its raw bytes.
    friend void PrintTo(const AttachmentRefusal& refusal, std::ostream* out) {
        *out << refusal.name;
    }
};

class EditorAttachmentRefusal : public ::testing::TestWithParam<AttachmentRefusal> {};

TEST_P(EditorAttachmentRefusal, ChangesNothing) {
    const AttachmentRefusal& refusal = GetParam();
    Editor editor(score_of(refusal.voices));
    editor.set_cursor(refusal.cursor);
    refusal.prepare(editor);
    // These are copies, not references. A reference would follow the editor and compare equal to
    // itself whatever the operation did.
    const Score score = editor.score();
    const Cursor cursor = editor.cursor();
    const InputState input = editor.input();
    const Selection selection = editor.selection();
    try {
        refusal.operation(editor);
        // FAIL returns from the test body, so the comparisons below run only after an EditorError
        // has been caught.
        FAIL() << "expected EditorError " << refusal.key;
    } catch (const EditorError& error) {
        EXPECT_EQ(error.key(), refusal.key);
    }
    EXPECT_EQ(editor.score(), score);
    EXPECT_EQ(editor.cursor(), cursor);
    EXPECT_EQ(editor.input(), input);
    EXPECT_EQ(editor.selection(), selection);
    EXPECT_EQ(editor.undo_depth(), 0U);
}

auto nothing = [](Editor&) {};
// Three quarters at 3:2 last 3 × 2/3 = 2 quarters. Together with the half note in
// ContinuationThatDoesNotFit they fill the 4/4 measure, leaving no room for a tied copy.
Event triplet_quarter() {
    return with_fields({.pitches = {Pitch("c")}, .tuplet_actual = 3, .tuplet_normal = 2});
}
// What two steps select depends on the score: a note and a rest in SlurOverARest, but both
// quarters plus the whole note of the second voice in SlurWithOneNoteInAVoice.
auto select_two_events = [](Editor& e) {
    e.extend_selection_by_event(+1);
    e.extend_selection_by_event(+1);
};

// The tie cases fix how far the search to the left goes: it stops at a rest, and at an empty
// measure even when a note lies before it. SlurOverARest selects one note and one rest, so its key
// shows that the rest is reported before the shortage of notes. In SlurWithOneNoteInAVoice the
// first voice alone would qualify, yet the single note in the second refuses the whole operation.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorAttachmentRefusal,
    ::testing::Values(
        AttachmentRefusal{"TieAtTheStart",
                          {{measure_of({quarter()})}},
                          at_place(0, 0),
                          nothing,
                          [](Editor& e) { e.toggle_tie(); },
                          "note_required"},
        AttachmentRefusal{"TieAfterARest",
                          {{measure_of({rest(Duration::QUARTER), quarter()})}},
                          at_place(0, 1),
                          nothing,
                          [](Editor& e) { e.toggle_tie(); },
                          "note_required"},
        AttachmentRefusal{"TieAfterAnEmptyMeasure",
                          {{measure_of({note(Duration::WHOLE)}), measure_of({}), measure_of({})}},
                          at_place(2, 0),
                          nothing,
                          [](Editor& e) { e.toggle_tie(); },
                          "note_required"},
        AttachmentRefusal{"ContinuationAtTheStart",
                          {{measure_of({quarter()})}},
                          at_place(0, 0),
                          nothing,
                          [](Editor& e) { e.insert_tied_continuation(); },
                          "note_required"},
        AttachmentRefusal{"ContinuationThatDoesNotFit",
                          {{measure_of({triplet_quarter(), triplet_quarter(), triplet_quarter(),
                                        note(Duration::HALF)})}},
                          at_place(0, 1),
                          nothing,
                          [](Editor& e) { e.insert_tied_continuation(); },
                          "event_does_not_fit"},
        AttachmentRefusal{"SlurOnARest",
                          {{measure_of({rest(Duration::QUARTER)})}},
                          at_place(0, 0),
                          nothing,
                          [](Editor& e) { e.toggle_slur(); },
                          "note_required"},
        AttachmentRefusal{"DynamicInAnEmptyMeasure",
                          {{measure_of({})}},
                          at_place(0, 0),
                          nothing,
                          [](Editor& e) { e.add_dynamic("p"); },
                          "note_required"},
        AttachmentRefusal{"ArticulationBetweenRests",
                          {{measure_of({rest(Duration::HALF), rest(Duration::HALF)})}},
                          at_place(0, 1),
                          nothing,
                          [](Editor& e) { e.toggle_articulation("accent"); },
                          "note_required"},
        AttachmentRefusal{"OrnamentWithoutANote",
                          {{measure_of({})}},
                          at_place(0, 0),
                          nothing,
                          [](Editor& e) { e.toggle_ornament("trill"); },
                          "note_required"},
        AttachmentRefusal{"ChordSymbolWithoutANote",
                          {{measure_of({})}},
                          at_place(0, 0),
                          nothing,
                          [](Editor& e) { e.set_chord_symbol("C"); },
                          "note_required"},
        AttachmentRefusal{"TextWithoutANote",
                          {{measure_of({})}},
                          at_place(0, 0),
                          nothing,
                          [](Editor& e) { e.set_text("x"); },
                          "note_required"},
        AttachmentRefusal{"LyricOnSelectedRestsOnly",
                          {{measure_of({rest(Duration::HALF), quarter()})}},
                          at_place(0, 0),
                          [](Editor& e) { e.extend_selection_by_event(+1); },
                          [](Editor& e) { e.set_lyric("la"); },
                          "note_required"},
        AttachmentRefusal{"SlurWithoutSelection",
                          {{measure_of({quarter(), quarter()})}},
                          at_place(0, 0),
                          nothing,
                          [](Editor& e) { e.toggle_slur_on_selection(); },
                          "slur_selection_required"},
        AttachmentRefusal{"SlurOverARest",
                          {{measure_of({quarter(), rest(Duration::QUARTER), quarter()})}},
                          at_place(0, 0),
                          select_two_events,
                          [](Editor& e) { e.toggle_slur_on_selection(); },
                          "slur_selection_notes_only"},
        AttachmentRefusal{"SlurOverOneNote",
                          {{measure_of({quarter(), quarter()})}},
                          at_place(0, 0),
                          [](Editor& e) { e.extend_selection_by_event(+1); },
                          [](Editor& e) { e.toggle_slur_on_selection(); },
                          "slur_selection_two_notes"},
        AttachmentRefusal{
            "SlurWithOneNoteInAVoice",
            {{measure_of({quarter(), quarter()})}, {measure_of({note(Duration::WHOLE)})}},
            at_place(0, 0),
            select_two_events,
            [](Editor& e) { e.toggle_slur_on_selection(); },
            "slur_selection_two_notes"}));

}  // namespace
}  // namespace brevino
