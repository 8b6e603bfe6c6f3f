// The console's views: switching with F2 to F5 and the View menu, the
// braille view, the editable typesetting source and the print view with
// real typesetting by LilyPond in the real web view.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/webview.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "core/settings/user_data_directory.h"
#include "dialog_names.h"
#include "dialog_test_support.h"
#include "frame_test_fixture.h"
#include "ui/dialogs/print_part_dialog.h"
#include "ui/dialogs/print_settings_dialog.h"
#include "ui/main_frame.h"

namespace brevino {
namespace {

// Typesetting and the web view finish their work through the event loop, so tests start an action
// and then wait with events pumped. The print view's text is read from its own field, separately
// from the message field.
class ConsoleViewsTest : public MainFrameTest {
  protected:
    MainFrame* open_printing(std::string language = "en") {
        // Set before the window opens, so that entering notes plays no sound.
        settings.sound.play_on_insert = false;
        MainFrame* window = open(std::move(language));
        return window;
    }
    // Waits (pumping events) until `done` holds, for at most a minute.
    template <typename Done>
    bool wait_for(Done done) {
        // A steady clock keeps the limit right even if the system time is changed meanwhile.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < end) {
            testing::pump_events(50);
        }
        // Asked once more after the loop, so a condition met during the last pump still counts. A
        // timeout returns false, which the callers assert on.
        return done();
    }
    std::string field() const { return frame->print_controls()->GetValue().utf8_string(); }
    // Sets the console's text as typing would (with a text-change event).
    void type_source(const std::string& text) {
        // SetValue sends the text event that ChangeValue would leave out; the window learns of the
        // edit from it.
        frame->console()->SetValue(wxString::FromUTF8(text));
    }
};

TEST_F(ConsoleViewsTest, ViewsNeedAScoreButTheNotationViewAlwaysOpens) {
    open();
    // Without a score each key is refused with the same message and the view stays as it was.
    for (const int key : {WXK_F3, WXK_F4, WXK_F5}) {
        press({.code = key});
        EXPECT_EQ(message(), frame->t()("no_score_loaded"));
        EXPECT_EQ(frame->console_mode(), ConsoleMode::NOTATION);
    }
    press({.code = WXK_F2});
    EXPECT_EQ(message(), "Interactive music entry console.");
}

TEST_F(ConsoleViewsTest, KeysAndMenuSwitchViewsWithTheirLabelsAndNames) {
    struct Case {
        std::string language;
        int key;
        MenuCommand command;
        ConsoleMode mode;
        std::string label;
    };
    // Each case opens its own window, as the language is chosen on opening.
    for (const Case& c :
         {Case{"en", WXK_F3, MenuCommand::BRAILLE_VIEW, ConsoleMode::BRAILLE,
               "Music Braille console"},
          Case{"cs", WXK_F3, MenuCommand::BRAILLE_VIEW, ConsoleMode::BRAILLE, "Braillská konzole"},
          Case{"en", WXK_F4, MenuCommand::LILYPOND_VIEW, ConsoleMode::LILYPOND, "LilyPond console"},
          Case{"cs", WXK_F4, MenuCommand::LILYPOND_VIEW, ConsoleMode::LILYPOND,
               "Konzole LilyPond"}}) {
        open_printing(c.language);
        new_score();
        press({.code = 'C'});
        press({.code = c.key});
        EXPECT_EQ(frame->console_mode(), c.mode);
        EXPECT_EQ(message(), c.label + ".");
        // The name a screen reader gets has no full stop, unlike the message.
        EXPECT_EQ(testing::atk_name(frame->console()), c.label);
        EXPECT_TRUE(frame->console()->IsEditable());
        // Back in the notation view the text is read-only again, and the menu command then has a
        // real switch to make.
        press({.code = WXK_F2});
        EXPECT_EQ(frame->console_mode(), ConsoleMode::NOTATION);
        EXPECT_FALSE(frame->console()->IsEditable());
        EXPECT_EQ(testing::atk_name(frame->console()), frame->t()("notation_console"));
        frame->_run_menu_command(c.command);
        EXPECT_EQ(frame->console_mode(), c.mode);
        frame->Destroy();
        // Destroy only schedules the window for deletion; pumping events lets it go before the
        // next case opens another.
        testing::pump_events(20);
    }
}

TEST_F(ConsoleViewsTest, BrailleViewShowsTheCursorsStaffAndFollowsEdits) {
    open_printing();
    new_score();
    press({.code = WXK_F3});
    press({.code = 'C'});  // a letter is no note here: it is a braille key
    EXPECT_TRUE(frame->editor().voice().measures[0].events.empty());
    // Hands over the finished cell, as a braille keyboard would, in place of single dot keys. It
    // is a quarter note C, shown with its octave sign in front.
    frame->_process_braille_character(U'\u2839');
    EXPECT_NE(console_text().find("\u2810\u2839"), std::string::npos) << console_text();
    // Deleting the note changes the score, and the braille text must be redrawn without its cell.
    press({.code = WXK_BACK});
    EXPECT_EQ(console_text().find("\u2839"), std::string::npos) << console_text();
}

TEST_F(ConsoleViewsTest, EditedSourceSurvivesViewsAndBlankSourceFallsBack) {
    open_printing();
    new_score();
    press({.code = WXK_F4});
    EXPECT_NE(console_text().find("\\version"), std::string::npos) << console_text();
    EXPECT_FALSE(frame->lilypond_custom());
    // Letters reach the text field in this view: the console handler passes them on.
    wxKeyEvent down = key_event(wxEVT_KEY_DOWN, {.code = 'C'}, frame->console());
    // False means that no handler consumed the key, so the native text field receives it and types
    // the letter.
    EXPECT_FALSE(frame->console()->GetEventHandler()->ProcessEvent(down));

    const std::string edited = "\\version \"2.24.1\"\n{ c'4 d'4 }\n";
    type_source(edited);
    // From the first edit on the source belongs to the user and is no longer generated from the
    // score.
    EXPECT_TRUE(frame->lilypond_custom());
    press({.code = WXK_F2});
    press({.code = 'E'});  // the score changes; the edited source does not
    press({.code = WXK_F4});
    EXPECT_EQ(console_text(), edited);
    press({.code = WXK_F3});
    // The edited source is also the one to be typeset when another view is showing.
    EXPECT_EQ(frame->_current_lilypond_source(), edited);

    press({.code = WXK_F4});
    // Text made of blanks alone does not count as an edited source; once the view is left, a
    // generated one with its version line takes its place.
    type_source("  \n");
    press({.code = WXK_F2});
    EXPECT_NE(frame->_current_lilypond_source().find("\\version"), std::string::npos);
    EXPECT_NE(frame->_current_lilypond_source(), "  \n");
}

TEST_F(ConsoleViewsTest, TypingKeysInTheSourceAreTextNotMusicCommands) {
    open_printing();
    new_score();
    // Gives the tie and selection keys notes to act on, so that a key wrongly taken as a command
    // would show in the score or the selection.
    press({.code = 'C'});
    press({.code = 'D'});
    // Looks the key up in the frame's current accelerator table; -1 means that no command is bound
    // to it.
    const auto accelerator = [&](const KeyPress& key) {
        return frame->GetAcceleratorTable()->GetCommand(
            key_event(wxEVT_CHAR_HOOK, key, frame->console()));
    };
    const KeyPress tie{.code = '='};
    ASSERT_NE(accelerator(tie), -1);  // a tie in the notation view

    press({.code = WXK_F4});
    // The keys below are meant for the focused control, so the source field must really have the
    // focus.
    ASSERT_EQ(wxWindow::FindFocus(), frame->console());
    for (const KeyPress& key : {tie, KeyPress{.code = WXK_LEFT, .shift = true},
                                KeyPress{.code = '.'}, KeyPress{.code = 'R'}}) {
        SCOPED_TRACE(key.code);
        wxKeyEvent hook = key_event(wxEVT_CHAR_HOOK, key, frame->console());
        // The hook runs before the control sees the key; a handler that consumed it here would
        // keep the character out of the text.
        EXPECT_FALSE(frame->GetEventHandler()->ProcessEvent(hook));
        EXPECT_EQ(accelerator(key), -1);
        press(key);
    }
    // The event to the left is D, the last note entered; pressing = must not have tied it.
    EXPECT_FALSE(frame->editor().event_to_left()->note().tie_start);
    EXPECT_TRUE(frame->editor().selection().selected_event_ids.empty());
    EXPECT_NE(accelerator({.code = 'S', .ctrl = true}), -1);  // commands keep their keys

    press({.code = WXK_F2});
    // The music keys come back with the notation view, so the table has to be changed on each
    // switch.
    EXPECT_NE(accelerator(tie), -1);
}

TEST_F(ConsoleViewsTest, NewEngravingSettingsReplaceTheEditedSource) {
    open_printing();
    new_score();
    press({.code = WXK_F4});
    type_source("\\version \"2.24.1\"\n{ c'4 }\n");
    ASSERT_TRUE(frame->lilypond_custom());
    // The answer is queued first, because the command does not return until its dialog is closed.
    // The cast to a reference throws if some other dialog turns up.
    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        dynamic_cast<PrintSettingsDialog&>(dialog).staff_size_field()->SetValue(14);
        return confirm(dialog);
    });
    frame->_run_menu_command(MenuCommand::PRINT_SETTINGS);
    // The new staff size can only take effect in a generated source, so the user's edit is given
    // up while the view stays open.
    EXPECT_FALSE(frame->lilypond_custom());
    EXPECT_EQ(frame->console_mode(), ConsoleMode::LILYPOND);
    EXPECT_NE(console_text().find("#(set-global-staff-size 14)"), std::string::npos)
        << console_text();
}

TEST_F(ConsoleViewsTest, PrintViewTypesetsTheEditedSourceAndReturns) {
    open_printing();
    new_score();
    press({.code = WXK_F4});
    // Four notes without the footer line fit on one page, which the page counts below rely on.
    type_source("\\version \"2.24.1\"\n\\header { tagline = ##f }\n{ c'4 d'4 e'4 f'4 }\n");
    press({.code = WXK_F5});
    EXPECT_EQ(frame->console_mode(), ConsoleMode::PRINT);
    EXPECT_FALSE(frame->console()->IsShown());
    EXPECT_TRUE(frame->print_controls()->IsShown());
    EXPECT_EQ(field(), "Print view. Typesetting… Escape: cancel typesetting.");
    EXPECT_EQ(message(), "Typesetting…");
    // Typesetting goes on in the background after the key press returns, so the progress texts
    // above are checked first.
    ASSERT_TRUE(wait_for([&] { return !frame->typesetting(); }));
    EXPECT_EQ(field(),
              "Print view. Pages created: 1. F6: information panel and back. F2: interactive "
              "console.");
    EXPECT_EQ(testing::atk_name(frame->print_controls()), field());
    EXPECT_EQ(message(), "Pages created: 1.");
    // The preview is read from disk to see that it shows the score image and contains the script
    // that posts messages to the window.
    std::ifstream page(user_data_directory() / "preview" / "score-preview.html");
    const std::string html((std::istreambuf_iterator<char>(page)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("score.svg"), std::string::npos);
    EXPECT_NE(html.find("window.brevino.postMessage"), std::string::npos);
    // F5 only shows the pages; nothing may be waiting to be printed.
    EXPECT_FALSE(frame->pending_print());

    // The field speaks the new language at once, with the same page count.
    frame->_run_menu_command(MenuCommand::LANGUAGE_CZECH);
    EXPECT_EQ(field(),
              "Pohled pro tisk. Vytvořeno stran: 1. F6: informační panel a zpět. F2: "
              "interaktivní konzole.");
    EXPECT_EQ(testing::atk_name(frame->print_controls()), field());
    frame->_run_menu_command(MenuCommand::LANGUAGE_ENGLISH);

    // The edited source must come back unchanged by typesetting and by the switches of language.
    press({.code = WXK_F4});
    EXPECT_EQ(frame->console_mode(), ConsoleMode::LILYPOND);
    EXPECT_NE(console_text().find("c'4 d'4"), std::string::npos);
}

TEST_F(ConsoleViewsTest, PageKeysArriveAsScriptMessages) {
    open_printing();
    new_score();
    press({.code = WXK_F5});
    ASSERT_TRUE(wait_for([&] { return !frame->typesetting(); }));
    // The end of typesetting does not mean that the web view has loaded the page; its script must
    // be running before it gets a key.
    testing::pump_events(300);
    // The page's own script posts a key it did not let the browser have.
    wxString result;
    // The trailing 'sent' gives the script a plain value to return. The key itself comes back as a
    // separate message, so the change of view is waited for.
    frame->print_preview()->RunScript(
        "document.dispatchEvent(new KeyboardEvent('keydown', {key: 'F3'})); 'sent'", &result);
    ASSERT_TRUE(wait_for([&] { return frame->console_mode() == ConsoleMode::BRAILLE; }));
    EXPECT_EQ(message(), "Music Braille console.");
}

TEST_F(ConsoleViewsTest, PrintingOpensTheSystemDialogOnceThePageIsLoaded) {
    int dialogs_opened = 0;
    // The system dialog is answered here: it would wait for the user.
    print_page = [&](PrintPages&) { ++dialogs_opened; };
    open_printing();
    new_score();
    press({.code = 'C'});
    press({.code = 'P', .ctrl = true});
    // The request is remembered from the key press until the page is loaded, and cleared when the
    // dialog opens.
    EXPECT_TRUE(frame->pending_print());
    ASSERT_TRUE(wait_for([&] { return dialogs_opened == 1; }));
    EXPECT_FALSE(frame->pending_print());
    // Looked up among the spoken texts, because the message field has already moved on to the next
    // sentence.
    EXPECT_NE(std::find(speech.spoken.begin(), speech.spoken.end(),
                        "Pages created: 1. Preparing the system print dialog."),
              speech.spoken.end());
    EXPECT_EQ(message(), "System print dialog opened.");
}

TEST_F(ConsoleViewsTest, PrintingAPartTypesetsOnlyThatStaffOnce) {
    int dialogs_opened = 0;
    print_page = [&](PrintPages&) { ++dialogs_opened; };
    open_printing();
    Score score = Score::blank();
    // Appending a vector's own element is allowed: the copy is made correctly even if the vector
    // has to grow.
    score.staves.push_back(score.staves[0]);
    score.staves[0].name = "Flute";
    score.staves[1].name = "Cello";
    frame->_set_document(score);
    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        auto& part = dynamic_cast<PrintPartDialog&>(dialog);
        // Labels count from 1 and list positions from 0, so position 1 is "2. Cello".
        EXPECT_EQ(part.staff_choice()->GetString(1), "2. Cello");
        EXPECT_EQ(testing::atk_name(part.staff_choice()), "Instrument / staff");
        part.staff_choice()->SetSelection(1);
        return wxID_OK;
    });
    frame->_print_parts();
    // Checked before any events are pumped, while the score reduced to one staff is still in use;
    // it is dropped once the dialog has opened.
    ASSERT_TRUE(frame->print_preview_score().has_value());
    EXPECT_EQ(frame->print_preview_score()->staves.size(), 1u);
    EXPECT_EQ(frame->print_preview_score()->staves[0].name, "Cello");
    ASSERT_TRUE(wait_for([&] { return dialogs_opened == 1; }));
    EXPECT_FALSE(frame->print_preview_score().has_value());
    EXPECT_NE(std::find(speech.spoken.begin(), speech.spoken.end(),
                        "Pages created: 1. Preparing the system print dialog for the selected "
                        "part."),
              speech.spoken.end());

    // Cancelling the choice of part must leave no print request behind.
    dialogs->answers.push_back([](AccessibleDialog&) { return wxID_CANCEL; });
    frame->_print_parts();
    EXPECT_FALSE(frame->pending_print());
}

TEST_F(ConsoleViewsTest, FailingTypesetterShowsTheErrorThreeWaysAndPrintsNothing) {
    int dialogs_opened = 0;
    print_page = [&](PrintPages&) { ++dialogs_opened; };
    open_printing("cs");
    new_score();
    press({.code = WXK_F4});
    // The unknown command stands on the second line of the source, the line number expected in the
    // spoken sentence.
    type_source("\\version \"2.24.1\"\n{ c'4 \\nosuchcommand }\n");
    press({.code = 'P', .ctrl = true});
    ASSERT_TRUE(wait_for([&] { return !frame->typesetting(); }));
    // A failure also withdraws the print request, or the error page could end up in the print
    // dialog.
    EXPECT_FALSE(frame->pending_print());
    EXPECT_EQ(field().rfind("Pohled pro tisk. Chyba sazby: Sazba LilyPond selhala", 0), 0u)
        << field();
    // One sentence is spoken, without temporary paths; the message field
    // keeps LilyPond's log after it.
    const auto said = std::find_if(speech.spoken.rbegin(), speech.spoken.rend(),
                                   [](const std::string& text) {
                                       return text.starts_with("Sazba se nezdařila");
                                   });
    ASSERT_NE(said, speech.spoken.rend());
    EXPECT_TRUE(said->ends_with(", řádek 2 zdroje sazby. Podrobnosti: F6.")) << *said;
    // A slash would betray a file path, which is of no use when read aloud.
    EXPECT_EQ(said->find('/'), std::string::npos) << *said;
    EXPECT_EQ(std::count(speech.spoken.begin(), speech.spoken.end(), *said), 1);
    // The field starts with the very sentence that was spoken; the log follows on the next line.
    EXPECT_EQ(message().rfind(*said + "\nSazba LilyPond selhala", 0), 0u) << message();
    // Gives the web view time to load the error page before its heading is read, and a print
    // dialog opened late would be counted by then.
    testing::pump_events(1500);
    wxString heading;
    frame->print_preview()->RunScript("document.querySelector('h1').textContent", &heading);
    EXPECT_EQ(heading, "Chyba sazby");
    EXPECT_EQ(dialogs_opened, 0);
}

TEST_F(ConsoleViewsTest, EscapeCancelsTypesettingAndTheWindowKeepsAnswering) {
    open_printing();
    new_score();
    press({.code = 'P', .ctrl = true});
    ASSERT_TRUE(frame->typesetting());
    press({.code = WXK_F6});  // keys are answered while LilyPond works
    // The focus has just moved with F6, and Escape must still cancel. The state is checked at
    // once, without waiting for LilyPond to end.
    press({.code = WXK_ESCAPE});
    EXPECT_FALSE(frame->typesetting());
    EXPECT_FALSE(frame->pending_print());
    EXPECT_EQ(message(), "Typesetting cancelled.");
    // Leaves time for a late result of the cancelled run to arrive; it must not replace the
    // message.
    testing::pump_events(500);
    EXPECT_EQ(message(), "Typesetting cancelled.");
}

}  // namespace
}  // namespace brevino
