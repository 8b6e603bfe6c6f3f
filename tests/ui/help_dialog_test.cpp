/*
 * Opens the help and about dialogs from a live window and checks what a user would read in them.
 * Dialogs are modal to the test, so each test first queues a callback in dialogs->answers, then
 * triggers the dialog; the callback inspects it, closes it with Escape and hands back its return
 * code. What it saw is copied into locals that the test compares afterwards. An emptied queue is
 * the proof that the dialog really opened.
 */
#include "ui/dialogs/help_dialog.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "dialog_names.h"
#include "dialog_test_support.h"
#include "frame_test_fixture.h"
#include "help_shortcut_check.h"
#include "ui/dialogs/about_dialog.h"

namespace brevino {
namespace {

using HelpTest = MainFrameTest;
using testing::atk_name;

const KeyPress F1{.code = WXK_F1};

// The user choosing entry `index` of the topic list.
void choose_topic(HelpDialog& dialog, int index) {
    // SetSelection moves the selection without sending an event in wxWidgets, so the event a real
    // choice would cause is built and delivered by hand.
    wxListBox* list = dialog.topic_list();
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetInt(index);
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
}

std::string contents(const HelpDialog& dialog) {
    return dialog.contents()->GetValue().utf8_string();
}

// What the help showed: each topic's text as the user chose it.
struct ShownHelp {
    std::string title;
    std::vector<std::string> texts;
};

// Answers the next dialog as a user reading every topic and closing with
// Escape; checks that each topic is read from its start and names only
// shortcuts of `shortcuts`.
DialogAnswer read_every_topic(ShownHelp& shown, const ShortcutMap& shortcuts) {
    // Both arguments are captured by reference, so they must outlive the queued answer, which runs
    // only when the dialog opens.
    return [&shown, &shortcuts](AccessibleDialog& base) {
        auto& dialog = dynamic_cast<HelpDialog&>(base);
        shown.title = dialog.GetTitle().utf8_string();
        // Checked before any choice is made: the first topic must already be selected and shown on
        // opening.
        EXPECT_EQ(dialog.topic_list()->GetSelection(), 0);
        EXPECT_EQ(contents(dialog), dialog.topics().front().body);
        for (int index = 0; index < static_cast<int>(dialog.topics().size()); ++index) {
            choose_topic(dialog, index);
            const std::string text = contents(dialog);
            EXPECT_EQ(text, dialog.topics()[static_cast<std::size_t>(index)].body);
            // A caret left further down would make reading start in the middle of the topic.
            EXPECT_EQ(dialog.contents()->GetInsertionPoint(), 0) << index;
            EXPECT_EQ(testing::stale_shortcuts(text, shortcuts), std::vector<std::string>{})
                << dialog.topics()[static_cast<std::size_t>(index)].title;
            shown.texts.push_back(text);
        }
        // Closing comes last, since the return code is read after Escape has been handled.
        press_in(dialog, ESCAPE);
        return dialog.GetReturnCode();
    };
}

TEST_F(HelpTest, F1OpensEveryTopicReadFromItsStartWithNamedControls) {
    struct Case {
        const char* language;
        const char* title;
        const char* contents_name;
        std::size_t topics;
    };
    for (const Case& c : {Case{"en", "Help topics", "Topic contents", 12},
                          Case{"cs", "Témata nápovědy", "Obsah tématu", 22}}) {
        open(c.language);
        ShownHelp shown;
        const DialogAnswer read = read_every_topic(shown, settings.shortcuts);
        // The names and styles are checked before calling read, because read ends by closing the
        // dialog.
        dialogs->answers.push_back([&c, read](AccessibleDialog& dialog) {
            auto& help = dynamic_cast<HelpDialog&>(dialog);
            EXPECT_EQ(atk_name(help.topic_list()), c.title);
            EXPECT_EQ(atk_name(help.contents()), c.contents_name);
            EXPECT_TRUE(help.contents()->IsMultiLine());
            EXPECT_FALSE(help.contents()->IsEditable());
            return read(dialog);
        });
        press(F1);
        testing::pump_events(50);
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.texts.size(), c.topics);
        EXPECT_TRUE(dialogs->answers.empty());
        // Closing the help must give the keyboard focus back to the console.
        EXPECT_EQ(wxWindow::FindFocus(), frame->console());
    }
}

// The shortcut settings change the table and rebuild the menus; the help
// opened next lists the new keys, and its own new key opens it.
TEST_F(HelpTest, AChangedShortcutIsListedTheNextTimeHelpOpens) {
    open("en");
    new_score();
    set_shortcut(settings.shortcuts, "play_all", "Ctrl+F12");
    set_shortcut(settings.shortcuts, "help_topics", "Shift+F1");
    // Has to follow both set_shortcut calls, as key_down takes commands from the accelerator table
    // built from the menu bar.
    frame->_build_menu();
    struct Case {
        MenuCommand language;
        const char* list_title;
        const char* list_line;
        const char* playback_title;
        const char* sentence;
    };
    for (const Case& c : {
             Case{MenuCommand::LANGUAGE_ENGLISH, "Main shortcuts", "play_all: Ctrl+F12",
                  "FluidSynth and playback focus", "Ctrl+F12 plays from the cursor"},
             Case{MenuCommand::LANGUAGE_CZECH, "Přehled hlavních zkratek",
                  "Play or resume all: Ctrl+F12", "Přehrávání, nástroje a zvuk",
                  "Ctrl+F12 přehraje partituru od kurzoru"},
         }) {
        // Switches the language within the same window, so the second pass also shows that the
        // changed keys survive the switch.
        frame->_run_menu_command(c.language);
        ShownHelp shown;
        dialogs->answers.push_back(read_every_topic(shown, settings.shortcuts));
        press({.code = WXK_F1, .shift = true});
        testing::pump_events(50);
        // Stops the test here, because without an opened dialog shown.texts would be empty and
        // indexing it below would be out of range.
        ASSERT_TRUE(dialogs->answers.empty()) << c.list_title;
        // ShownHelp keeps no topic titles, so the topics are built again from the same settings;
        // index n here matches shown.texts[n], which was filled in topic order.
        const auto titles =
            help_topics(settings.language, settings.shortcuts, directory / "settings.json");
        const std::string* list = nullptr;
        const std::string* playback = nullptr;
        for (std::size_t index = 0; index < titles.size(); ++index) {
            if (titles[index].title == c.list_title) {
                list = &shown.texts[index];
            }
            if (titles[index].title == c.playback_title) {
                playback = &shown.texts[index];
            }
        }
        ASSERT_NE(list, nullptr);
        ASSERT_NE(playback, nullptr);
        EXPECT_NE(list->find(c.list_line), std::string::npos) << *list;
        EXPECT_NE(playback->find(c.sentence), std::string::npos);
        // Finding the Ctrl+F12 sentence does not rule out Ctrl+F9 elsewhere in the topic, hence
        // the separate check.
        EXPECT_EQ(playback->find("Ctrl+F9"), std::string::npos);
    }
    // F1 is no longer the help's key: no dialog opens (an unexpected one
    // would fail the test).
    const std::size_t opened = dialogs->titles.size();
    press(F1);
    EXPECT_EQ(dialogs->titles.size(), opened);
}

TEST_F(HelpTest, AboutOpensFromTheHelpMenu) {
    open("en");
    std::string information;
    dialogs->answers.push_back([&](AccessibleDialog& dialog) {
        auto& about = dynamic_cast<AboutDialog&>(dialog);
        // Copied out while the dialog is still open.
        information = about.information()->GetValue().utf8_string();
        press_in(dialog, ESCAPE);
        return dialog.GetReturnCode();
    });
    frame->_run_menu_command(MenuCommand::ABOUT);
    testing::pump_events(50);
    EXPECT_EQ(dialogs->titles, std::vector<std::string>{"About"});
    // The newline ends the version, so 0.8.210 would not pass; the literal must change along with
    // the program's version.
    EXPECT_TRUE(information.starts_with("Brevino 0.8.21\n"));
    EXPECT_EQ(wxWindow::FindFocus(), frame->console());
}

}  // namespace
}  // namespace brevino
