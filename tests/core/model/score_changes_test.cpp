#include "core/model/score_changes.h"

#include <gtest/gtest.h>

#include "core/editor/editor.h"

namespace brevino {
namespace {

std::vector<std::string> ids(const std::vector<Event>& events) {
    std::vector<std::string> result;
    for (const Event& event : events) {
        result.push_back(event.id());
    }
    return result;
}

TEST(ScoreChangesTest, NamesTheEventsAnEditAddedRemovedOrChanged) {
    Editor editor;
    editor.insert_pitch("c");
    // This is a copy, so the editor's next insertion leaves it as the earlier state.
    const Score one_note = editor.score();

    editor.insert_pitch("d");
    ScoreChanges changes = score_changes(one_note, editor.score());
    ASSERT_EQ(changes.added.size(), 1u);
    EXPECT_EQ(changes.added[0].note().pitches[0].step(), 'd');
    EXPECT_TRUE(changes.removed.empty());
    EXPECT_FALSE(changes.other);
    // The other way round, the same note was removed.
    EXPECT_EQ(ids(score_changes(editor.score(), one_note).removed), ids(changes.added));

    const Score two_notes = editor.score();
    // The cursor is brought back onto an existing note, so the toggle edits that note and returns
    // it with its id.
    editor.move_score_start();
    editor.move_right();
    const Note marked = editor.toggle_articulation("staccato");
    changes = score_changes(two_notes, editor.score());
    EXPECT_TRUE(changes.added.empty());
    EXPECT_TRUE(changes.removed.empty());
    EXPECT_EQ(ids(changes.changed), std::vector<std::string>{marked.id});
}

TEST(ScoreChangesTest, AChangeBesideTheEventsIsOtherAndEqualScoresHaveNone) {
    Editor editor;
    const Score blank = editor.score();
    EXPECT_FALSE(score_changes(blank, blank).events_changed());
    EXPECT_FALSE(score_changes(blank, blank).other);
    // The key signature belongs to the staff, so no event differs and only the flag is set.
    editor.set_key_signature(2);
    const ScoreChanges changes = score_changes(blank, editor.score());
    EXPECT_FALSE(changes.events_changed());
    EXPECT_TRUE(changes.other);
}

}  // namespace
}  // namespace brevino

namespace brevino {
namespace {

// Music pushed over a barline is cut into tied pieces and joined again on
// undo: what the user hears changed is only what the edit itself did.
TEST(ScoreChangesTest, NotesCutAtBarlinesCountAsTheNotesTheyAre) {
    // Six halves, then six quarters pasted after the first half.
    Editor editor;
    for (const char* step : {"c", "d", "e", "f", "g", "a"}) {
        editor.insert_pitch(step);
    }
    editor.select_all();
    const std::vector<Event> quarters = editor.selected_events();
    editor.clear_selection();
    Editor halves;
    halves.set_duration(6);
    for (const char* step : {"c", "d", "e", "f", "g", "a"}) {
        halves.insert_pitch(step);
    }
    Cursor cursor = halves.cursor();
    cursor.measure = 0;
    cursor.insertion_index = 1;
    halves.set_cursor(cursor);
    const Score before = halves.score();
    ASSERT_EQ(halves.paste_as_one_step(quarters), 6);
    const Score pasted = halves.score();

    const ScoreChanges undone = score_changes(pasted, before);
    EXPECT_EQ(undone.removed.size(), 6u);
    EXPECT_TRUE(undone.added.empty());
    EXPECT_TRUE(undone.changed.empty());
    const ScoreChanges redone = score_changes(before, pasted);
    EXPECT_EQ(redone.added.size(), 6u);
    EXPECT_TRUE(redone.removed.empty());
    EXPECT_TRUE(redone.changed.empty());

    // A half entered on the last beat of a measure is cut in two: one note.
    Editor full;
    for (const char* step : {"c", "d", "e", "f", "g", "a", "b", "c"}) {
        full.insert_pitch(step);
    }
    cursor = full.cursor();
    cursor.measure = 0;
    cursor.insertion_index = 3;
    full.set_cursor(cursor);
    const Score eight = full.score();
    full.set_duration(6);
    full.insert_pitch("g");
    const ScoreChanges entered = score_changes(eight, full.score());
    ASSERT_EQ(entered.added.size(), 1u);
    EXPECT_EQ(entered.added[0].note().pitches[0].step(), 'g');
    EXPECT_TRUE(entered.removed.empty());
    EXPECT_EQ(score_changes(full.score(), eight).removed.size(), 1u);
}

}  // namespace
}  // namespace brevino
