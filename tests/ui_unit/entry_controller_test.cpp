/*
 * Enters, deletes and reads events through the entry controller, with sound, focus changes and
 * postponed work caught by recorders. Edits reach the editor in the window context, and the tests
 * then look at the score, the logged action names, the focused ids and the last announcement. Most
 * expected texts come from the controller's own announcer or the translator, so they follow the
 * wording in use.
 */
#include "ui/controllers/entry_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../playback/recording_synth.h"
#include "recording_feedback.h"

namespace brevino {
namespace {

struct EntryControllerTest : ::testing::Test {
    AppSettings settings;
    WindowContext context{settings, "settings.json"};
    RecordingFeedback feedback;
    SoundPreview sound{context, std::make_unique<MidiPreview>(
                                    testing::recording_opener(
                                        std::make_shared<testing::SynthRecording>()),
                                    "recorder.sf2")};
    InputModesController input{context, feedback, [] {}};
    // Work the controller puts off until later. Nothing runs it until a test calls it, which makes
    // the delay visible.
    std::vector<std::function<void()>> posted;
    // Ids passed to the window for focus; nullopt means the entry position, where there is no
    // event.
    std::vector<std::optional<std::string>> focused;
    EntryController entry{
        context, feedback, sound, input,
        EntryWindow{[] { return false; },
                    [this](std::function<void()> work) { posted.push_back(std::move(work)); },
                    [this](std::optional<std::string> id) { focused.push_back(std::move(id)); }}};

    EntryControllerTest() {
        settings.sound.play_on_insert = false;
        settings.sound.play_on_navigation = false;
        context.t = Translator("en");
        // Called once the English translator is in place, so the controller does not pick up the
        // earlier one.
        entry.language_changed();
        context.document_loaded = true;
    }
    // Looks at the first measure only and does not check the index. The result refers into the
    // score, so copy it to keep it past an edit.
    const Event& event_at(std::size_t index) const {
        return context.editor->voice().measures[0].events[index];
    }
};

TEST_F(EntryControllerTest, AnEnteredNoteIsHeardWithItsPlaceOnlyWhenThePlaceIsNews) {
    entry.insert_pitch("c", 0);
    const Event first = event_at(0);
    EXPECT_TRUE(context.modified);
    EXPECT_EQ(feedback.renders, 1);
    EXPECT_EQ(feedback.logged, std::vector<std::string>{"insert_note"});
    EXPECT_EQ(feedback.last(), entry.announcer().cursor_event(*context.editor, first, true));
    EXPECT_EQ(focused.back(), first.id());

    entry.insert_pitch("d", 0);
    const std::string second = feedback.last();
    EXPECT_EQ(second, entry.announcer().cursor_event(*context.editor, event_at(1), false));
    // Makes sure the forms with and without the place differ; if they were equal, the check above
    // would prove nothing.
    EXPECT_NE(second, entry.announcer().cursor_event(*context.editor, event_at(1), true));

    // A jump is always heard with where it landed.
    entry.announce_position(event_at(1), {});
    EXPECT_EQ(feedback.last(), entry.announcer().cursor_event(*context.editor, event_at(1), true));

    context.editor->toggle_overwrite_mode();
    // Moves back onto the notes already entered, so the rest replaces one and is logged as
    // overwrite_rest instead of insert_rest.
    context.editor->move_score_start();
    entry.insert_rest();
    EXPECT_EQ(feedback.logged.back(), "overwrite_rest");
}

TEST_F(EntryControllerTest, ARestThatFillsItsMeasureIsHeardAndLogged) {
    for (const char* step : {"c", "d", "e"}) {
        entry.insert_pitch(step, 0);
    }
    entry.insert_rest();
    // The rest completes measure 0, so the cursor already stands in measure 1. What is announced
    // and focused must be the rest left behind, at index 3, not whatever is at the cursor.
    ASSERT_EQ(context.editor->cursor().measure, 1);
    const Event rest = event_at(3);
    ASSERT_TRUE(rest.is_rest());
    EXPECT_EQ(feedback.last(), entry.announcer().cursor_event(*context.editor, rest, false));
    EXPECT_EQ(focused.back(), rest.id());
    EXPECT_EQ(feedback.logged.back(), "insert_rest");
}

TEST_F(EntryControllerTest, WhatWasDeletedIsSaidAfterTheKeyPress) {
    entry.insert_pitch("c", 0);
    entry.insert_pitch("d", 0);
    // Read before the deletion, since the event is gone afterwards.
    const std::string name = entry.event_name(event_at(1));
    const std::size_t said = feedback.announcements.size();
    entry.delete_object(true);
    EXPECT_EQ(context.editor->voice().measures[0].events.size(), 1U);
    // Nothing is said during the call itself; the message waits in posted until it is run below.
    EXPECT_EQ(feedback.announcements.size(), said);
    ASSERT_EQ(posted.size(), 1U);
    posted.front()();
    EXPECT_EQ(feedback.last(), context.t("deleted", {{"object", name}}));
    EXPECT_EQ(feedback.logged.back(), "delete_backward_after");

    // One note is left, hence "1 objects". A deleted selection is announced at once, without
    // running any posted work.
    context.editor->select_all();
    entry.delete_object(false);
    EXPECT_EQ(feedback.last(), context.t("deleted", {{"object", "1 objects"}}));

    // Nothing left before the cursor: the editor's error, and no change.
    context.modified = false;
    // modified was reset by hand because the earlier edits had set it; a delete that fails must
    // not set it again.
    entry.delete_object(true);
    EXPECT_EQ(feedback.last(), context.t("nothing_to_delete"));
    EXPECT_FALSE(context.modified);
}

TEST_F(EntryControllerTest, ReadingToTheEntryPositionSaysItWithTheContextAndLogsTheMove) {
    entry.insert_pitch("c", 0);
    // The cursor stands after the only note, so reading right finds the entry position and reading
    // left finds the note. The logged name is the given prefix plus the direction.
    entry.read_object(false, "read");
    EXPECT_EQ(feedback.logged.back(), "read_right");
    EXPECT_EQ(focused.back(), std::nullopt);
    EXPECT_EQ(feedback.last(), context.t("insertion_point", {{"measure", 1}}) + ", " +
                                   entry.describe_context(false));

    entry.read_object(true, "braille_read");
    EXPECT_EQ(feedback.logged.back(), "braille_read_left");
    EXPECT_EQ(focused.back(), event_at(0).id());
}

}  // namespace
}  // namespace brevino
