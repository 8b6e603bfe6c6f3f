/*
 * Drives the clipboard controller with the window replaced by lambdas that log their calls, so a
 * test can tell whether the controller dealt with music itself or handed the work to the window's
 * text. Music goes from the editor's selection to a clipboard shared by all windows and back into
 * the score as an edit, while the source view's text goes through the window alone.
 */
#include "ui/controllers/clipboard_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_feedback.h"

namespace brevino {
namespace {

struct ClipboardControllerTest : testing::Test {
    AppSettings settings;
    WindowContext context{settings, "settings.json"};
    RecordingFeedback feedback;
    bool source_text = false;
    std::vector<std::string> window_calls;
    // The lambda reads source_text at each call, so a test may switch it after the controller is
    // built. The event namer gives "n" for a note and "r" for anything else, hence the "n r"
    // offered below.
    ClipboardController clipboard{
        context, feedback,
        ClipboardWindow{
            [this] { return source_text; }, [this] { window_calls.push_back("copy text"); },
            [this] { window_calls.push_back("paste text"); },
            [this] { window_calls.push_back("select text"); },
            [this](const std::string& text) { window_calls.push_back("offer " + text); },
            [](const Event& event) { return event.is_note() ? "n" : "r"; }}};

    ClipboardControllerTest() {
        context.t = Translator("en");
        context.document_loaded = true;
        ClipboardController::music().clear();  // shared by every window of a run
    }
};

TEST_F(ClipboardControllerTest, CopiedMusicIsPastedAsOneStepAndOfferedAsNames) {
    clipboard.copy();
    EXPECT_EQ(feedback.last(), context.t("nothing_selected"));
    clipboard.paste();
    EXPECT_EQ(feedback.last(), context.t("nothing_selected"));

    context.editor->insert_pitch("c", 0);
    context.editor->insert_rest();
    clipboard.select(SelectionScope::ALL);
    EXPECT_EQ(feedback.renders, 1);
    EXPECT_EQ(feedback.last(), context.t("selected_objects", {{"count", 2}}) +
                                   " From n in measure 1 to r in measure 1.");
    clipboard.copy();
    EXPECT_EQ(window_calls, std::vector<std::string>{"offer n r"});
    EXPECT_EQ(ClipboardController::music().size(), 2U);
    EXPECT_EQ(feedback.last(), context.t("copied_objects", {{"count", 2}}));

    context.editor->clear_selection();
    // Taken just before the paste: two events pasted as two steps would give steps + 2.
    const std::size_t steps = context.editor->undo_depth();
    clipboard.paste();
    EXPECT_EQ(context.editor->undo_depth(), steps + 1);
    EXPECT_TRUE(context.modified);
    EXPECT_EQ(feedback.last(), context.t("pasted_objects", {{"count", 2}}));
}

TEST_F(ClipboardControllerTest, TheSourceViewsTextTakesCopyPasteAndSelectAll) {
    source_text = true;
    clipboard.copy();
    clipboard.paste();
    clipboard.select(SelectionScope::ALL);
    EXPECT_EQ(window_calls, (std::vector<std::string>{"copy text", "paste text", "select text"}));
    EXPECT_TRUE(feedback.announcements.empty());
    // Voices and staves are music, whatever has the focus.
    clipboard.select(SelectionScope::VOICE);
    // The score is empty here, so the count is 0, but the announcement shows that the music path
    // was taken although source_text is still true.
    EXPECT_EQ(feedback.last(), context.t("selected_objects", {{"count", 0}}));
}

}  // namespace
}  // namespace brevino
