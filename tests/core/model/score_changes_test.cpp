/*
 * Compares two scores taken around an edit and checks how the difference is sorted into added,
 * removed and changed events, with a flag for everything else. Events are matched by id, so an
 * edited note counts as changed and not as one removed and one added.
 */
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
