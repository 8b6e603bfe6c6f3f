/*
 * Runs the new score dialog from the main frame: a shortcut or menu command opens it, a queued
 * answer operates it, and the finished score becomes a frame's document. The answer must be queued
 * before the command is sent.
 */
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "core/catalogues/templates.h"
#include "dialog_test_support.h"
#include "ui/dialogs/new_score_dialog.h"

namespace brevino {
namespace {

using NewScoreWizardTest = MainFrameTest;

const KeyPress CTRL_SHIFT_N{.code = 'N', .ctrl = true, .shift = true};

// Fills in the title, picks the string quartet and finishes.
int string_quartet(AccessibleDialog& shown) {
    auto& dialog = dynamic_cast<NewScoreDialog&>(shown);
    dialog.title_field()->ChangeValue("Quartet");
    click(dialog.next_button());
    click(dialog.next_button());
    // Row 3 is the same entry of SCORE_TEMPLATES whose staves the first test counts.
    choose(dialog.template_choice(), 3);
    click(dialog.next_button());
    return dialog.GetReturnCode();
}

TEST_F(NewScoreWizardTest, TheDialogsScoreOpensInTheEmptyWindowThenInANewOne) {
    open();
    dialogs->answers.push_back(string_quartet);
    press(CTRL_SHIFT_N);
    ASSERT_TRUE(frame->document_loaded());
    EXPECT_EQ(dialogs->titles, std::vector<std::string>{"Brevino"});
    EXPECT_EQ(message(), "Score created with the wizard.");
    EXPECT_EQ(frame->editor().score().title, "Quartet");
    EXPECT_EQ(frame->editor().score().staves.size(), SCORE_TEMPLATES[3].staves.size());
    // A score fresh from the dialog has no changes to save yet.
    EXPECT_FALSE(frame->modified());

    // A window holding a score is never replaced: the next goes to a new one.
    dialogs->answers.push_back(string_quartet);
    frame->_run_menu_command(MenuCommand::NEW_WIZARD);
    EXPECT_EQ(MainFrame::_live_frames().size(), 2u);
    // The new frame is the last in the list, while the first keeps its own score.
    EXPECT_EQ(MainFrame::_live_frames().back()->editor().score().title, "Quartet");
}

TEST_F(NewScoreWizardTest, CancellingCreatesNothingAndFocusesTheConsole) {
    open("cs");
    // After Escape the empty frame stays as it was, no second one appears, and focus goes to the
    // console.
    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        press_in(dialog, ESCAPE);
        return dialog.GetReturnCode();
    });
    press(CTRL_SHIFT_N);
    EXPECT_FALSE(frame->document_loaded());
    EXPECT_EQ(MainFrame::_live_frames().size(), 1u);
    EXPECT_EQ(wxWindow::FindFocus(), frame->console());
}

}  // namespace
}  // namespace brevino
