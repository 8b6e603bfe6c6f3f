// Where a dialog starts and what its standard buttons say: the focus on its
// first input (a screen reader then reads the first question, not "OK"),
// and OK and Cancel in the dialog's language, not the system's.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_names.h"
#include "dialog_test_support.h"
#include "ui/dialogs/announcement_settings_dialog.h"
#include "ui/dialogs/braille_settings_dialog.h"
#include "ui/dialogs/metronome_dialog.h"
#include "ui/dialogs/mixer_dialog.h"
#include "ui/dialogs/print_part_dialog.h"
#include "ui/dialogs/print_settings_dialog.h"
#include "ui/dialogs/sound_settings_dialog.h"
#include "ui/dialogs/staff_setup_dialog.h"
#include "ui/dialogs/voice_insert_dialog.h"
#include "ui/document_prompts.h"

namespace brevino {
namespace {

using Factory = std::function<std::unique_ptr<AccessibleDialog>(const std::string& language)>;

// The name is there for failure messages; `make` builds a new dialog at each call, in the language
// passed to it.
struct DialogCase {
    const char* name;
    Factory make;
};

// The factories capture `this` and use the settings and the score held here, so they and their
// dialogs may be used only while the fixture lives.
class DialogFocusTest : public ::testing::Test {
  protected:
    AppSettings settings;
    Score score = Score::blank();

    // `nothing` fills the callback parameter of the settings dialogs. It is captured by copy
    // because the factories are called after this function has returned. The dialogs get no
    // parent, which leaves the caller's `unique_ptr` as their owner.
    std::vector<DialogCase> dialogs() {
        const auto nothing = [] {};
        return {
            {"staff setup",
             [](const std::string& l) { return std::make_unique<StaffSetupDialog>(nullptr, l); }},
            {"mixer",
             [this](const std::string& l) {
                 return std::make_unique<MixerDialog>(nullptr, score, l);
             }},
            {"voice",
             [](const std::string& l) { return std::make_unique<VoiceInsertDialog>(nullptr, l); }},
            {"announcements",
             [this, nothing](const std::string& l) {
                 return std::make_unique<AnnouncementSettingsDialog>(
                     nullptr, settings.announcements, l, nothing);
             }},
            {"sound",
             [this, nothing](const std::string& l) {
                 return std::make_unique<SoundSettingsDialog>(nullptr, settings.sound, l, nothing);
             }},
            {"braille",
             [this, nothing](const std::string& l) {
                 return std::make_unique<BrailleSettingsDialog>(nullptr, settings.braille, l,
                                                                nothing);
             }},
            {"print",
             [this, nothing](const std::string& l) {
                 return std::make_unique<PrintSettingsDialog>(nullptr, settings.printing, l,
                                                              nothing);
             }},
            {"metronome",
             [this, nothing](const std::string& l) {
                 return std::make_unique<MetronomeDialog>(nullptr, settings.metronome, l, nothing);
             }},
            {"print part",
             [this](const std::string& l) {
                 return std::make_unique<PrintPartDialog>(nullptr, score, l);
             }},
        };
    }
};

// The first control of `dialog` that is no button, in the order a user
// tabs through them.
wxWindow* first_input(wxWindow* dialog) {
    // The list is flattened through panels and book pages in the order of the children, which is
    // also the default tab order. `AcceptsFocus` passes over controls that cannot be tabbed to.
    for (const testing::NamedControl& control : testing::dialog_controls(dialog)) {
        if (dynamic_cast<wxButton*>(control.control) == nullptr &&
            control.control->AcceptsFocus()) {
            return control.control;
        }
    }
    // A dialog with nothing but buttons ends here, and the focus test then fails for it.
    return nullptr;
}

TEST_F(DialogFocusTest, FocusStartsOnTheFirstInput) {
    for (const DialogCase& c : dialogs()) {
        const std::unique_ptr<AccessibleDialog> dialog = c.make("cs");
        // Shown without a modal loop, so control comes back and the test can look at the focus
        // itself. The events pumped next let the focus settle.
        dialog->Show();
        testing::pump_events(60);
        wxWindow* const focus = wxWindow::FindFocus();
        // Has to stop the test here, because the failure text of the next check reads the label
        // through this pointer.
        ASSERT_NE(focus, nullptr) << c.name;
        EXPECT_EQ(dynamic_cast<wxButton*>(focus), nullptr)
            << c.name << ": " << focus->GetLabel().utf8_string();
        wxWindow* const expected = first_input(dialog.get());
        // A control made of several windows may pass the focus to an inner one, so a descendant of
        // the expected control counts as well. The null test protects the call when no input was
        // found.
        EXPECT_TRUE(focus == expected || (expected != nullptr && expected->IsDescendant(focus)))
            << c.name;
        dialog->Hide();
    }
}

TEST_F(DialogFocusTest, OkAndCancelSpeakTheDialogsLanguage) {
    struct Labels {
        const char* language;
        const char* ok;
        const char* cancel;
    };
    // Two languages with nine dialogs make 18 dialogs, each built anew, because the language is
    // fixed when a dialog is made.
    for (const Labels& labels : {Labels{"cs", "OK", "Zrušit"}, Labels{"en", "OK", "Cancel"}}) {
        for (const DialogCase& c : dialogs()) {
            const std::unique_ptr<AccessibleDialog> dialog = c.make(labels.language);
            // The buttons are found by their standard ids, without showing the dialog. The cast
            // gives null both for a missing window and for one that is no button, so the
            // assertions cover both cases.
            const auto* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
            const auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
            ASSERT_NE(cancel, nullptr) << c.name;
            ASSERT_NE(ok, nullptr) << c.name;
            // `GetLabel` keeps a mnemonic marker, so a label such as "&OK" would fail here: the
            // buttons have to carry the bare word.
            EXPECT_EQ(cancel->GetLabel().utf8_string(), labels.cancel) << c.name;
            EXPECT_EQ(ok->GetLabel().utf8_string(), labels.ok) << c.name;
            // The accessible name is checked apart from the label, as it is what a screen reader
            // gets. The cast is needed because `atk_name` takes a window that is not const.
            EXPECT_EQ(testing::atk_name(const_cast<wxButton*>(cancel)), labels.cancel) << c.name;
        }
    }
}

// The prompt dialog the window's questions open, while it runs modally.
AccessibleDialog* open_prompt() {
    // A dialog that is merely shown does not count, so the caller may end the modal loop of what
    // it gets. Null means that no prompt is running.
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<AccessibleDialog*>(window);
        if (dialog != nullptr && dialog->IsModal()) {
            return dialog;
        }
    }
    return nullptr;
}

// Runs `ask` (which shows a modal prompt) with `answer` acting on the
// prompt once it is up; a guard ends a prompt that never closes.
template <typename Ask>
auto answered(Ask ask, std::function<void(AccessibleDialog&)> answer) {
    // Guard and answer are both set up before `ask` is called, since that call returns only when
    // the prompt closes; its modal loop delivers the timer event and the queued call.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        // Null here means the prompt has already gone and there is nothing to end. Otherwise
        // `wxID_ABORT` makes `ask` return, so the test fails on the result and does not hang.
        if (AccessibleDialog* dialog = open_prompt()) {
            dialog->EndModal(wxID_ABORT);
        }
    });
    // 10000 milliseconds, ten seconds, far above the short wait before the answer.
    guard.StartOnce(10000);
    wxTheApp->CallAfter([answer] {
        testing::pump_events(30);
        AccessibleDialog* dialog = open_prompt();
        // A failure leaves this lambda only, not the test; a prompt that turns up later is still
        // ended by the guard.
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
    auto result = ask();
    guard.Stop();
    return result;
}

TEST(PromptDialogs, TextPromptNamesItsFieldAndSpeaksCzech) {
    std::string language = "cs";
    WxDocumentPrompts prompts(language);
    const auto typed = answered(
        [&] { return prompts.ask_text(nullptr, "Tempo", "Tempo přehrávání v BPM:", "120"); },
        [](AccessibleDialog& dialog) {
            // Taking the focused window instead of searching for the field also proves that the
            // prompt starts in it.
            auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
            ASSERT_NE(field, nullptr);
            // The question ends in a colon, the name does not: the punctuation is dropped for the
            // screen reader.
            EXPECT_EQ(testing::atk_name(field), "Tempo přehrávání v BPM");
            EXPECT_EQ(field->GetValue(), "120");
            EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel().utf8_string(), "Zrušit");
            // The whole text is replaced, so "120" becomes "96", and no text event is sent. The
            // prompt has to read the field when it is confirmed.
            field->ChangeValue("96");
            press_in(dialog, ALT_O);
        });
    EXPECT_EQ(typed, "96");
}

TEST(PromptDialogs, ChoicePromptsNameTheirListAndKeepTheTickedEntries) {
    std::string language = "en";
    WxDocumentPrompts prompts(language);
    const auto one = answered(
        [&] {
            return prompts.choose_one(nullptr, "Clef", "Choose a clef:", {"Treble", "Bass"});
        },
        [](AccessibleDialog& dialog) {
            auto* list = dynamic_cast<wxListBox*>(wxWindow::FindFocus());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(testing::atk_name(list), "Choose a clef");
            EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel().utf8_string(), "Cancel");
            // Entries count from 0, so 1 is "Bass". Selecting from code sends no event, so the
            // result has to come from the list's state at the time of Alt+O.
            list->SetSelection(1);
            press_in(dialog, ALT_O);
        });
    EXPECT_EQ(one, 1);
    const auto many = answered(
        [&] {
            return prompts.choose_many(nullptr, "Part",
                                       "Select staves for the part:", {"Violin", "Viola", "Cello"},
                                       {0, 2});
        },
        [](AccessibleDialog& dialog) {
            auto* list = dynamic_cast<wxCheckListBox*>(wxWindow::FindFocus());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(testing::atk_name(list), "Select staves for the part");
            // Entries 0 and 2 start out ticked. Clearing 0 and ticking 1 leaves 1 and 2, and the 2
            // in the result is there only if the initial ticks were really set.
            list->Check(0, false);
            list->Check(1);
            press_in(dialog, ALT_O);
        });
    EXPECT_EQ(many, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace brevino
