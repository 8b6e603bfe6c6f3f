// The window as a user meets it on a desktop: focus given back after a
// command, the toolkit's own popups and message boxes, commands without a
// score, and sound that cannot be heard.
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <algorithm>

#include "core/announcer/spoken_text.h"
#include "frame_test_fixture.h"

namespace brevino {
namespace {

using DesktopTest = MainFrameTest;

// Focus moved the way the toolkit moves it after a dialog or a new window,
// with no key pressed.
void give_focus(wxWindow* control) {
    // Asking for the focus is not enough: the focus events and what they set off run while events
    // are pumped, so a check made straight after this call already sees any announcement they
    // cause.
    control->SetFocus();
    testing::pump_events(150);
}

// The check is on the last spoken text. A focus handler that announced its pane here would add an
// entry after the command's result and so replace it at the back of the list.
TEST_F(DesktopTest, FocusComingBackAfterACommandNeverCutsOffItsResult) {
    open();
    EXPECT_EQ(speech.spoken.back(), frame->t()("no_score_loaded"));

    new_score();
    // Both panes get the focus in turn, so the handler of either one would show up in the checks
    // below. No F6 is pressed, which is what sets this apart from a user moving between the panes.
    give_focus(frame->messages());
    give_focus(frame->console());
    EXPECT_EQ(speech.spoken.back(), "New blank score.");
    EXPECT_EQ(message(), "New blank score.");

    // A second window announces its score; its console then takes the focus.
    new_score();
    // The first window already holds a score, so the command opens another one, found at the back
    // of the list. The assertion keeps the rest from passing on the first window by mistake.
    MainFrame* second = MainFrame::_live_frames().back();
    ASSERT_NE(second, frame);
    give_focus(second->console());
    EXPECT_EQ(speech.spoken.back(), "New blank score.");
    EXPECT_EQ(second->messages()->GetValue().utf8_string(), "New blank score.");
}

TEST_F(DesktopTest, MovingBetweenThePanesSaysWhereAndKeepsTheLastMessage) {
    open();
    new_score();
    press({.code = 'C'});
    // Text and count are taken after the note and before F6, so that the later checks measure what
    // the two pane changes add and nothing else.
    const std::string note = message();
    const std::size_t before = speech.spoken.size();
    press({.code = WXK_F6});
    testing::pump_events(150);
    ASSERT_EQ(wxWindow::FindFocus(), frame->messages());
    EXPECT_EQ(speech.spoken.back(), frame->t()("messages_focused"));
    EXPECT_EQ(message(), note);  // still there to be read again
    // Position 0 puts the cursor at the start of the message, where reading it again begins.
    EXPECT_EQ(frame->messages()->GetInsertionPoint(), 0);
    press({.code = WXK_F6});
    testing::pump_events(150);
    EXPECT_EQ(speech.spoken.back(), frame->t()("console_focused"));
    // Two moves add exactly two announcements, one pane name each. A message repeated on focus
    // would push the count past `before + 2`.
    EXPECT_EQ(speech.spoken.size(), before + 2);
    EXPECT_EQ(message(), note);
}

TEST_F(DesktopTest, CommandsThatNeedAScoreSaySoInAnEmptyWindow) {
    open("cs");
    for (const KeyPress& key :
         {KeyPress{.code = WXK_F5, .ctrl = true}, KeyPress{.code = WXK_F4, .ctrl = true},
          KeyPress{.code = 'C', .ctrl = true, .alt = true}}) {
        // A different text is put in place before each key. Without it the second and third key
        // would pass on the message left by the first one.
        frame->announce("before");
        press(key);
        EXPECT_EQ(message(), frame->t()("no_score_loaded")) << key.code;
    }
    frame->announce("before");
    // The command is run directly here, without a key. A refused command must leave no trace
    // either: the menu mark, the modified state, the score's own flag and the input octave are all
    // checked after it.
    frame->_run_menu_command(MenuCommand::CONCERT_PITCH);
    EXPECT_EQ(message(), frame->t()("no_score_loaded"));
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(MainFrame::menu_id(MenuCommand::CONCERT_PITCH)));
    EXPECT_FALSE(frame->modified());
    EXPECT_FALSE(frame->editor().score().concert_pitch);
    EXPECT_EQ(frame->editor().input().base_octave, 4);
}

TEST_F(DesktopTest, WithoutAudioOutputTheFirstNoteSaysSoOnce) {
    // The failing opener and the sound setting are in place before the window is opened, so that
    // no working synthesizer can be started first.
    synth_opener = []() -> std::unique_ptr<SynthBackend> {
        throw SynthesizerError("Audio output could not be opened", SynthFailure::no_audio_output);
    };
    settings.sound.play_on_insert = true;
    open("cs");
    new_score();
    testing::pump_events(100);  // the synthesizer opens in the background
    press({.code = 'C'});
    const std::string notice =
        "Přehrávání nelze spustit: nepodařilo se otevřít žádný zvukový výstup";
    // `rfind` with position 0 tests for a beginning, so the message has to start with the note
    // and, by the next check, end with the notice: the result of the key comes before the trouble
    // with the sound.
    EXPECT_EQ(message().rfind("4c4", 0), 0u) << message();
    EXPECT_TRUE(message().ends_with(". " + notice + ".")) << message();
    EXPECT_EQ(speech.spoken.back(), spoken_text(message(), "cs"));
    press({.code = 'D'});
    // The second note still meets the same missing output, but its message must be free of the
    // notice, which was given with the first.
    EXPECT_EQ(message().find(notice), std::string::npos) << message();
}

// Visible popup windows of the toolkit, such as a text field's own menu.
int visible_popups() {
    // GTK hands over the list but not the windows in it, so the list alone is freed at the end. No
    // events run during the walk, so no window can vanish under it.
    int count = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        // The popup type alone is too wide, as tooltips have it too. The child has to be a menu,
        // and a window without a child fails that test because the type check is false for null.
        if (gtk_window_get_window_type(window) == GTK_WINDOW_POPUP &&
            gtk_widget_get_visible(GTK_WIDGET(window)) &&
            GTK_IS_MENU(gtk_bin_get_child(GTK_BIN(window)))) {
            ++count;
        }
    }
    g_list_free(windows);
    return count;
}

TEST_F(DesktopTest, TheTextFieldsOpenNoNativePopup) {
    open();
    new_score();
    // Shift+F10 opens the program's own staff menu instead, dismissed here.
    dialogs->popup_choices = {"", ""};
    for (wxTextCtrl* field : {frame->console(), frame->messages()}) {
        // The signal stops at the first handler that returns TRUE, so `handled` being TRUE means
        // that the field's own default menu was not reached from here.
        gboolean handled = FALSE;
        g_signal_emit_by_name(field->GetConnectWidget(), "popup-menu", &handled);
        EXPECT_TRUE(handled);
        // Simulated keys go to whatever holds the focus, so the field needs it before they are
        // sent.
        give_focus(field);
        wxUIActionSimulator keys;
        keys.Char(WXK_F10, wxMOD_SHIFT);
        keys.Char(WXK_MENU);
        testing::pump_events(300);
        EXPECT_EQ(visible_popups(), 0);
    }
    // Two fields with two keys each make four key presses, yet two menus are expected, as many as
    // there are answers queued above.
    EXPECT_EQ(dialogs->popups.size(), 2U);
}

// The toolkit's dialog, answered with real keys once it is up.
template <typename Answer>
SaveChangesAnswer ask_and_answer(const std::string& language, Answer answer) {
    // The copy is declared before `prompts` and so outlives it.
    std::string text_language = language;
    WxDocumentPrompts prompts(text_language);
    // Queued before the question is asked, because the modal call below blocks until someone
    // answers. The dialog's own event loop then runs this, and the pumping gives it time to appear
    // and take the focus.
    wxTheApp->CallAfter([answer] {
        testing::pump_events(300);
        answer();
    });
    return prompts.ask_save_changes(nullptr, "Save the changes?", "Brevino");
}

wxDialog* open_dialog() {
    // The main window is in this list as well; being a modal dialog is what picks out the
    // question. The result is null while none is running.
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<wxDialog*>(window);
            dialog != nullptr && dialog->IsModal()) {
            return dialog;
        }
    }
    return nullptr;
}

std::vector<std::string> button_labels(const wxDialog& dialog) {
    std::vector<std::string> labels;
    // Labels come in the order of the dialog's direct children, so a test can compare their
    // sequence too. `GetLabelText` drops the mnemonic marker, which `GetLabel` would keep.
    for (const wxWindow* child : dialog.GetChildren()) {
        if (const auto* button = dynamic_cast<const wxButton*>(child)) {
            labels.push_back(button->GetLabelText().utf8_string());
        }
    }
    return labels;
}

TEST_F(DesktopTest, TheSaveQuestionDefaultsToSavingAndSpeaksTheInterfaceLanguage) {
    std::vector<std::string> labels;
    std::string focused;
    SaveChangesAnswer answer = ask_and_answer("cs", [&] {
        wxDialog* dialog = open_dialog();
        ASSERT_NE(dialog, nullptr);
        labels = button_labels(*dialog);
        // Read before Return is sent, since the focus leaves the dialog when it closes.
        if (const auto* button = dynamic_cast<const wxButton*>(wxWindow::FindFocus())) {
            focused = button->GetLabelText().utf8_string();
        }
        // No button is chosen first, so the answer `save` shows what the dialog does by default.
        wxUIActionSimulator().Char(WXK_RETURN);
    });
    EXPECT_EQ(labels, (std::vector<std::string>{"Uložit", "Neukládat", "Zrušit"}));
    EXPECT_EQ(focused, "Uložit");
    EXPECT_EQ(answer, SaveChangesAnswer::save);

    // Tab goes from button to button, never onto the question.
    answer = ask_and_answer("en", [&] {
        wxUIActionSimulator keys;
        keys.Char(WXK_TAB);
        testing::pump_events(150);
        const auto* button = dynamic_cast<const wxButton*>(wxWindow::FindFocus());
        // Anything but a button gives an empty text, so the label stored by the first half cannot
        // stand in for a missing one.
        focused = button != nullptr ? button->GetLabelText().utf8_string() : "";
        keys.Char(WXK_ESCAPE);
    });
    // One Tab from the first button reaches the second. Escape still gives `cancel` there,
    // whichever button has the focus.
    EXPECT_EQ(focused, "Don't save");
    EXPECT_EQ(answer, SaveChangesAnswer::cancel);
}

}  // namespace
}  // namespace brevino
