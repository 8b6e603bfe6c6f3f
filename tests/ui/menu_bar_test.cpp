/*
 * Drives the main window's menu bar and checks labels, accelerators, enabled state, check marks,
 * language switching and accessible names. Each test calls open first, then works on the frame,
 * settings and directory it shares with the fixture. Commands arrive by press, by a direct
 * _run_menu_command, or as simulated desktop keys, and the results are read back from the bar,
 * from message() or from the document state. Tests that edit a shortcut call _build_menu before
 * they look at the bar. After a rebuild the bar is fetched from the frame again instead of being
 * kept.
 */
#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "frame_test_fixture.h"
#include "io/native/native_format.h"
#include "ui/menu_accelerators.h"

namespace brevino {
namespace {

using MenuBarTest = MainFrameTest;

// Every item of the bar (submenu entries included), depth first.
void collect_items(const wxMenu& menu, std::vector<wxMenuItem*>& items) {
    for (wxMenuItem* item : menu.GetMenuItems()) {
        // The recursion comes before the push, so a submenu's entries land in the list ahead of
        // the item that opens it. That item is added as well.
        if (item->IsSubMenu()) {
            collect_items(*item->GetSubMenu(), items);
        }
        // Separators stay out because the accessibility test demands a non-empty name from each
        // collected item.
        if (!item->IsSeparator()) {
            items.push_back(item);
        }
    }
}

// The menus own the items, so the pointers hold only as long as this bar does. The top-level
// titles are not items and are missing from the result.
std::vector<wxMenuItem*> all_items(const wxMenuBar& bar) {
    std::vector<wxMenuItem*> items;
    for (std::size_t index = 0; index < bar.GetMenuCount(); ++index) {
        collect_items(*bar.GetMenu(index), items);
    }
    return items;
}

// Returns the raw label, with the "&" mnemonic and the tab before the shortcut. FindItem also
// searches submenus, and an unknown id yields "(none)", so a missing item fails a comparison with
// readable text instead of a null dereference.
std::string label_of(const wxMenuBar& bar, MenuCommand command) {
    const wxMenuItem* item = bar.FindItem(MainFrame::menu_id(command));
    return item == nullptr ? "(none)" : item->GetItemLabel().utf8_string();
}

TEST_F(MenuBarTest, LabelsCarryTheConfiguredShortcutsInTheWindowsLanguage) {
    open("cs");
    const wxMenuBar& bar = *frame->GetMenuBar();
    // Compared as a whole and in order, so a moved, added or missing menu fails. Other tests rely
    // on this order when they use index 0 for the File menu or a list of nine states.
    std::vector<std::string> tops;
    for (std::size_t index = 0; index < bar.GetMenuCount(); ++index) {
        tops.push_back(bar.GetMenuLabel(index).utf8_string());
    }
    EXPECT_EQ(tops,
              (std::vector<std::string>{"&Soubor", "Ú&pravy", "&Vložit", "&Zobrazit", "Pře&hrávání",
                                        "&Nastavení", "S&kripty", "&Okno", "Nápově&da"}));
    struct Case {
        MenuCommand command;
        std::string label;
    };
    // Rows without a tab, such as PLAY_ON_INSERT and ABOUT, check that a command with no shortcut
    // gets no trailing tab. "English" keeps its own spelling although the window is Czech.
    for (const Case& c :
         {Case{MenuCommand::NEW_BLANK, "&Prázdná stránka\tCtrl+N"},
          Case{MenuCommand::NEW_WIZARD, "Průvodce &novou partiturou…\tCtrl+Shift+N"},
          Case{MenuCommand::SAVE, "&Uložit\tCtrl+S"},
          Case{MenuCommand::SAVE_AS, "Uložit &jako…\tCtrl+Shift+S"},
          Case{MenuCommand::EXIT, "&Konec\tAlt+F4"},
          Case{MenuCommand::DELETE_FORWARD, "&Smazat\tDelete"},
          Case{MenuCommand::ACCIDENTAL_FLAT, "Béčko\tCtrl+Alt+F"},
          Case{MenuCommand::PLAY_ON_INSERT, "Přehrávat tóny při &vložení"},
          Case{MenuCommand::LANGUAGE_ENGLISH, "English"},
          Case{MenuCommand::USER_SCRIPTS, "Uživatelské skripty…\tCtrl+F3"},
          Case{MenuCommand::REPEAT_SCRIPT, "Zopakovat skript\tCtrl+R"},
          Case{MenuCommand::HELP_TOPICS, "Témata nápovědy\tF1"},
          Case{MenuCommand::ABOUT, "O programu"}}) {
        EXPECT_EQ(label_of(bar, c.command), c.label);
    }
}

TEST_F(MenuBarTest, ChangedShortcutShowsInTheMenuAndOnlyItWorks) {
    open("cs");
    // Nothing has been written here yet, so the existence of the file tells whether the save
    // command ran.
    const std::filesystem::path path = directory / "song.brv.json";
    frame->_set_document(Score::blank(), path);
    set_shortcut(settings.shortcuts, "save", "F12");
    frame->_build_menu();
    EXPECT_EQ(label_of(*frame->GetMenuBar(), MenuCommand::SAVE), "&Uložit\tF12");

    // The old key has to come before F12: once F12 has saved, the file exists and could no longer
    // show that Ctrl+S does nothing.
    press({.code = 'S', .ctrl = true});
    EXPECT_FALSE(std::filesystem::exists(path));
    press({.code = WXK_F12});
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(message(), "song.brv.json");
}

TEST_F(MenuBarTest, AcceleratorsComeFromTheLabelsAndBadTextsAreSkipped) {
    open();
    // A text that does not parse leaves the command without a key; the Ctrl+Z row below checks
    // that nothing else steps in for it.
    set_shortcut(settings.shortcuts, "undo", "Ctrl+Nonsense");
    // Texts the key dispatch would never match give no accelerator at all,
    // never one the toolkit makes up (a bare Q for "Hyper+Q").
    set_shortcut(settings.shortcuts, "redo", "ctrl+y");
    set_shortcut(settings.shortcuts, "select_all", "Hyper+Q");
    frame->_build_menu();
    // Asks the table which command a key would start, without running it; -1 means no entry
    // matches. The table is fetched on each call, so the answer comes from the bar just rebuilt.
    const auto command_of = [&](const KeyPress& key) {
        const wxKeyEvent event = key_event(wxEVT_KEY_DOWN, key, frame->console());
        return frame->GetAcceleratorTable()->GetCommand(event);
    };
    struct Case {
        KeyPress key;
        int id;
    };
    // Both the plain and the Ctrl form of Q must miss: the rejected "Hyper+Q" may neither lose its
    // unknown modifier nor fall back to another one. The Tab and F4 rows show that valid shortcuts
    // survive next to the rejected ones.
    for (const Case& c : {
             Case{{.code = 'Y', .ctrl = true}, -1}, Case{{.code = 'Q'}, -1},
             Case{{.code = 'Q', .ctrl = true}, -1},
             Case{{.code = WXK_TAB, .ctrl = true}, MainFrame::menu_id(MenuCommand::NEXT_WINDOW)},
             Case{{.code = WXK_TAB, .ctrl = true, .shift = true},
                  MainFrame::menu_id(MenuCommand::PREVIOUS_WINDOW)},
             Case{{.code = WXK_F4, .alt = true}, MainFrame::menu_id(MenuCommand::EXIT)},
             Case{{.code = '1', .ctrl = true}, MainFrame::FIRST_WINDOW_ITEM_ID},
             Case{{.code = 'Z', .ctrl = true}, -1},  // its text did not parse
         }) {
        EXPECT_EQ(command_of(c.key), c.id) << c.key.code;
    }
    // A rejected text is not shown either: the label ends without a tab, so the menu never
    // promises a key that does not work.
    EXPECT_EQ(label_of(*frame->GetMenuBar(), MenuCommand::SELECT_ALL), "Select &all");
    EXPECT_EQ(label_of(*frame->GetMenuBar(), MenuCommand::REDO), "&Redo");
    // GTK cannot show Ctrl+Tab in a label and drops it from the item; the
    // table is built from the labels as the window made them.
    const wxMenuItem* next =
        frame->GetMenuBar()->FindItem(MainFrame::menu_id(MenuCommand::NEXT_WINDOW));
    EXPECT_EQ(next->GetItemLabel(), "&Next window");
}

TEST_F(MenuBarTest, EditInsertAndPlaybackNeedADocument) {
    open();
    // Reads the state of the top-level menus in bar order, fetching the bar anew on each call.
    const auto enabled = [&] {
        const wxMenuBar& bar = *frame->GetMenuBar();
        std::vector<bool> states;
        for (std::size_t index = 0; index < bar.GetMenuCount(); ++index) {
            states.push_back(bar.IsEnabledTop(index));
        }
        return states;
    };
    // The false entries at indexes 1, 2 and 4 are Edit, Insert and Playback.
    const std::vector<bool> without{true, false, false, true, false, true, true, true, true};
    const std::vector<bool> with(9, true);
    EXPECT_EQ(enabled(), without);
    // Plants a known message, so that finding it unchanged after the key press shows that the
    // disabled command announced nothing.
    frame->announce("before");
    press({.code = 'F', .ctrl = true, .alt = true});  // flat, in Insert > Accidentals
    EXPECT_EQ(message(), "before");

    new_score();
    EXPECT_EQ(enabled(), with);
    // Closing the score must take the menus back to the first state, not just leave them as they
    // were while it was open.
    press({.code = 'W', .ctrl = true});
    EXPECT_EQ(enabled(), without);
}

TEST_F(MenuBarTest, LanguageChangeRebuildsTheBarWithTheSameMarks) {
    open();
    new_score();
    // Chord mode gets switched on and playing on insert off, so the rebuilt bar has to carry over
    // one mark that is set and one that is cleared.
    press({.code = 'A', .ctrl = true, .shift = true});  // chord mode
    frame->_run_menu_command(MenuCommand::PLAY_ON_INSERT);
    EXPECT_FALSE(settings.sound.play_on_insert);

    frame->_run_menu_command(MenuCommand::LANGUAGE_CZECH);
    // Fetched after the language command, since a reference taken earlier could point to the bar
    // that the rebuild replaced.
    const wxMenuBar& bar = *frame->GetMenuBar();
    EXPECT_EQ(bar.GetMenuLabel(0).utf8_string(), "&Soubor");
    EXPECT_TRUE(bar.IsChecked(MainFrame::menu_id(MenuCommand::CHORD_MODE)));
    EXPECT_FALSE(bar.IsChecked(MainFrame::menu_id(MenuCommand::PLAY_ON_INSERT)));
    EXPECT_TRUE(bar.IsChecked(MainFrame::menu_id(MenuCommand::LANGUAGE_CZECH)));
    // t() is read after the switch, so the expected announcement is the one in the new language.
    EXPECT_EQ(message(), frame->t()("language_changed"));
    // Loads the settings from disk instead of looking at the ones in memory, which proves that the
    // choice was saved at once.
    EXPECT_EQ(AppSettings::load(directory / "settings.json").language, "cs");

    press({.code = WXK_ESCAPE});  // cancels chord mode and its mark
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(MainFrame::menu_id(MenuCommand::CHORD_MODE)));
}

TEST_F(MenuBarTest, LanguageChangeRenamesThePanesAndTheConsoleAtOnce) {
    open();
    // Collects the static texts among the console's siblings. The comparison expects exactly two,
    // so a label left over from the old language fails just like a missing one.
    const auto label_texts = [&] {
        std::vector<std::string> texts;
        for (const wxWindow* child : frame->console()->GetParent()->GetChildren()) {
            if (const auto* label = dynamic_cast<const wxStaticText*>(child)) {
                texts.push_back(label->GetLabel().utf8_string());
            }
        }
        return texts;
    };
    frame->_run_menu_command(MenuCommand::LANGUAGE_CZECH);
    const std::vector<std::string> czech{"Interaktivní konzole pro zápis not",
                                         "Oznámení programu a chyby, pouze pro čtení"};
    EXPECT_EQ(label_texts(), czech);
    EXPECT_EQ(console_text(), frame->t()("no_score_loaded"));
    EXPECT_EQ(frame->console()->GetName().utf8_string(), czech[0]);

    // With a score open the console shows its content instead of the hint, and that text must
    // follow the language too. Going to English and back covers both directions.
    new_score();
    frame->_run_menu_command(MenuCommand::LANGUAGE_ENGLISH);
    EXPECT_NE(console_text().find("Measure 1, 4/4: empty"), std::string::npos);
    frame->_run_menu_command(MenuCommand::LANGUAGE_CZECH);
    EXPECT_NE(console_text().find("Takt 1, 4/4: prázdný"), std::string::npos);
    // Closing the score after the switches checks that the hint comes back in the current language
    // and that no label was duplicated.
    press({.code = 'W', .ctrl = true});
    EXPECT_EQ(label_texts(), czech);
    EXPECT_EQ(console_text(), frame->t()("no_score_loaded"));
}

// The hint of an empty window names menu items the user can find.
TEST_F(MenuBarTest, TheNoScoreHintNamesItemsOfTheFileMenu) {
    for (const std::string language : {"cs", "en"}) {
        open(language);
        const wxMenuBar& bar = *frame->GetMenuBar();
        const wxMenu* file = bar.GetMenu(0);
        // Reduces a label to the words a sentence would use. GetLabelText drops the "&" and the
        // shortcut, then the ellipsis goes by its byte length, as it takes three bytes in UTF-8:
        // "Průvodce &novou partiturou…\tCtrl+Shift+N" becomes "Průvodce novou partiturou".
        const auto plain = [](const wxString& label) {
            std::string text = wxMenuItem::GetLabelText(label).utf8_string();
            const std::string ellipsis = "…";
            if (text.ends_with(ellipsis)) {
                text.erase(text.size() - ellipsis.size());
            }
            return text;
        };
        // Items are found by position, so the first File item must be a submenu; otherwise
        // GetSubMenu below returns null.
        const wxMenuItem* new_menu = file->FindItemByPosition(0);
        const std::string path_new =
            plain(bar.GetMenuLabel(0)) + ", " + plain(new_menu->GetItemLabel()) + ", " +
            plain(new_menu->GetSubMenu()->FindItemByPosition(0)->GetItemLabel());
        const std::string path_open =
            plain(bar.GetMenuLabel(0)) + ", " + plain(file->FindItemByPosition(1)->GetItemLabel());
        const std::string hint = frame->t()("no_score_loaded");
        EXPECT_NE(hint.find(path_new), std::string::npos) << hint << " / " << path_new;
        EXPECT_NE(hint.find(path_open), std::string::npos) << hint << " / " << path_open;
        // Destroy defers the deletion of a frame, so events are pumped to let it happen before the
        // next language opens a new one.
        frame->Destroy();
        testing::pump_events(20);
    }
}

// Real key presses through the X server: the toolkit, not the test, finds
// the command in the accelerator table, whichever control has the focus.
TEST_F(MenuBarTest, RealKeysReachMenuCommandsFromEitherField) {
    open();
    new_score();
    for (wxTextCtrl* field : {frame->console(), frame->messages()}) {
        frame->_focus_console();
        field->SetFocus();
        testing::pump_events(150);
        // Simulated keys go to whatever has the focus, so the test stops here if the field did not
        // get it.
        ASSERT_EQ(wxWindow::FindFocus(), field);
        wxUIActionSimulator keys;
        keys.Char('F', wxMOD_CONTROL | wxMOD_ALT);  // Insert > Accidentals > Flat
        testing::pump_events(200);
        EXPECT_EQ(frame->editor().input().accidental, -1);
        // Besides testing a second key, this resets the accidental to 0, so the next field's check
        // for -1 cannot pass on a leftover value.
        keys.Char('N', wxMOD_CONTROL | wxMOD_ALT);  // Natural
        testing::pump_events(200);
        EXPECT_EQ(frame->editor().input().accidental, 0);
    }
}

// What a screen reader gets for each menu item: its name, and the shortcut
// the label shows as the item's key binding.
TEST_F(MenuBarTest, EveryItemHasAnAccessibleNameAndItsShortcut) {
    open();
    new_score();
    for (wxMenuItem* item : all_items(*frame->GetMenuBar())) {
        const std::string label = item->GetItemLabel().utf8_string();
        AtkObject* accessible = gtk_widget_get_accessible(item->GetMenuItem());
        const char* name = atk_object_get_name(accessible);
        // Must stop the test on null, because the std::string built from the name below needs a
        // valid pointer.
        ASSERT_NE(name, nullptr) << label;
        EXPECT_EQ(std::string(name), item->GetItemLabelText().utf8_string()) << label;
        EXPECT_FALSE(std::string(name).empty()) << label;
        if (label.find('\t') != std::string::npos && !item->IsSubMenu()) {
            ASSERT_TRUE(ATK_IS_ACTION(accessible)) << label;
            const char* binding = atk_action_get_keybinding(ATK_ACTION(accessible), 0);
            ASSERT_NE(binding, nullptr) << label;
            // "mnemonic;path;accelerator": the accelerator part is set.
            const std::string text = binding;
            // Takes what follows the last semicolon: in "a;b;c" rfind gives 3 and substr(4) is
            // "c". An empty rest means that the item has no accelerator.
            EXPECT_NE(text.substr(text.rfind(';') + 1), "") << label << ": " << text;
        }
    }
    // Items whose shortcut GTK cannot show in the label describe it instead.
    for (const auto& [command, shortcut] :
         {std::pair{MenuCommand::NEXT_WINDOW, "Ctrl+Tab"},
          std::pair{MenuCommand::PREVIOUS_WINDOW, "Ctrl+Shift+Tab"}}) {
        const wxMenuItem* item = frame->GetMenuBar()->FindItem(MainFrame::menu_id(command));
        const char* description =
            atk_object_get_description(gtk_widget_get_accessible(item->GetMenuItem()));
        ASSERT_NE(description, nullptr);
        // Compares the characters; both sides are C strings, and EXPECT_EQ would compare their
        // addresses.
        EXPECT_STREQ(description, shortcut);
    }
}

}  // namespace
}  // namespace brevino
