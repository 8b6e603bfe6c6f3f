/*
 * Tests the attachments controller without opening a window: lambdas answer in place of the
 * dialogs, and a recording feedback object collects announcements, renders and focus returns.
 * Notes are entered straight into the context's editor, so what the feedback records comes from
 * the controller's calls alone.
 */
#include "ui/controllers/attachments_controller.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "recording_feedback.h"

namespace brevino {
namespace {

struct AttachmentsControllerTest : testing::Test {
    AppSettings settings;
    WindowContext context{settings, "settings.json"};
    RecordingFeedback feedback;
    std::deque<std::optional<std::string>> texts;
    std::vector<std::string> asked;
    // Members are initialised in the order of their declaration, so the context and the feedback
    // have to stand above the controller that is built from them.
    AttachmentsController attachments{
        context, feedback,
        AttachmentsWindow{[this](std::string_view caption, std::string_view prompt) {
                              asked.push_back(std::string(caption) + " / " + std::string(prompt));
                              // Each prompt uses up one queued answer, and an empty queue has no
                              // front, so a test must queue an answer for every prompt it causes.
                              // An empty optional stands for a cancelled dialog.
                              std::optional<std::string> answer = texts.front();
                              texts.pop_front();
                              return answer;
                          },
                          [] { return std::optional<std::string>("trill"); },
                          [](const Event& event) { return "note " + event.id(); }}};

    AttachmentsControllerTest() {
        context.t = Translator("en");
        context.document_loaded = true;
    }
    Note note_at(int index) const {
        return context.editor->voice()
            .measures.front()
            .events.at(static_cast<std::size_t>(index))
            .note();
    }
};

TEST_F(AttachmentsControllerTest, ATieAndASlurAreAnnouncedWithTheChangedNote) {
    context.editor->insert_pitch("c", 0);
    attachments.insert_tie();
    EXPECT_TRUE(note_at(0).tie_start);
    EXPECT_TRUE(note_at(1).tie_stop);
    // The announcement names the continuation, the note entered.
    EXPECT_EQ(feedback.last(), "Tie inserted., note " + note_at(1).id);
    EXPECT_TRUE(context.modified);
    EXPECT_EQ(feedback.renders, 1);
    EXPECT_EQ(feedback.focus_returns, 1);

    attachments.insert_slur();
    EXPECT_EQ(feedback.last().rfind(
                  "Slur start inserted; move to the ending note and press Ctrl+L., ", 0),
              0U)
        << feedback.last();
}

TEST_F(AttachmentsControllerTest, ARefusedChangeIsAnnouncedAndChangesNothing) {
    std::string expected;
    try {
        // A fresh editor has no note to tie, so it throws the same refusal, and its translated key
        // gives the expected wording. If nothing were thrown, the text would stay empty and the
        // assertion below would stop the test.
        Editor().insert_tied_continuation();
    } catch (const EditorError& error) {
        expected = context.t(error.key());
    }
    ASSERT_FALSE(expected.empty());
    attachments.insert_tie();
    EXPECT_EQ(feedback.last(), expected);
    EXPECT_FALSE(context.modified);
    EXPECT_EQ(feedback.renders, 0);
    EXPECT_EQ(context.editor->undo_depth(), 0U);
}

TEST_F(AttachmentsControllerTest, TextsAreAskedForAndACancelGivesTheFocusBack) {
    context.editor->insert_pitch("e", 0);
    texts = {std::nullopt, std::string("Am7")};
    attachments.insert_guitar_chord();
    EXPECT_EQ(feedback.focus_returns, 1);
    EXPECT_TRUE(feedback.announcements.empty());
    attachments.insert_guitar_chord();
    // Two equal entries: the cancelled call asked the same question as the one answered with Am7.
    EXPECT_EQ(asked, (std::vector<std::string>(2, "Guitar chord / Enter a chord symbol:")));
    EXPECT_EQ(feedback.last(), "Chord Am7, note " + note_at(0).id);
}

TEST_F(AttachmentsControllerTest, EveryCommandIsRegisteredOnce) {
    CommandRegistry registry;
    attachments.register_commands(registry);
    EXPECT_EQ(registry.commands().size(), 9U);
    const Command* tie = registry.find_key({}, "=", KeyStage::SCORE);
    ASSERT_NE(tie, nullptr);
    EXPECT_EQ(tie->menu, MenuCommand::INSERT_TIE);
    context.editor->insert_pitch("g", 0);
    // Runs the command through the registry with its argument given, which shows that the
    // registered entry reaches this controller.
    registry.find(MenuCommand::INSERT_DYNAMIC)->run({.argument = "pp"});
    EXPECT_EQ(feedback.last(), "Dynamics pp, note " + note_at(0).id);
}

}  // namespace
}  // namespace brevino
