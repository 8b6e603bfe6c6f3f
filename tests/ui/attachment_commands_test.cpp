// The attachment commands as the user reaches them: keys, Insert menu items
// and the dialogs that ask for a value.
#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "core/catalogues/ornaments.h"
#include "dialog_test_support.h"
#include "frame_test_fixture.h"
#include "ui/dialogs/ornament_choice_dialog.h"
#include "ui/dialogs/text_entry_dialog.h"

namespace brevino {
namespace {

// Letter keys carry the upper-case code, with the modifiers held apart. SLUR and LYRICS share code
// and Ctrl, so Shift alone tells them apart.
const KeyPress TIE{.code = '='};
const KeyPress SLUR{.code = 'L', .ctrl = true};
const KeyPress ORNAMENT_CHOICE{.code = 'O', .ctrl = true, .alt = true};
const KeyPress GUITAR_CHORD{.code = 'A', .alt = true, .shift = true};
const KeyPress LYRICS{.code = 'L', .ctrl = true, .shift = true};
const KeyPress RIGHT{.code = WXK_RIGHT};
const KeyPress SELECT_LEFT{.code = WXK_LEFT, .shift = true};

// A text typed into the text-entry dialog and confirmed.
DialogAnswer type_text(const std::string& text) {
    // The text is captured by value because the answer runs later, when the command opens its
    // dialog.
    return [text](AccessibleDialog& dialog) {
        // The cast to a reference throws if another kind of dialog was opened, so a wrong dialog
        // cannot pass unnoticed.
        auto& entry = dynamic_cast<TextEntryDialog&>(dialog);
        entry.field()->ChangeValue(wxString::FromUTF8(text));
        return confirm(dialog);
    };
}

// The user moving to entry `index` of the ornament list.
void select_ornament(OrnamentChoiceDialog& dialog, int index) {
    dialog.list()->SetSelection(index);
    // SetSelection() from code sends no event, so the one a user's move would cause is built by
    // hand. Without it the dialog would not learn of the new entry.
    wxCommandEvent event(wxEVT_LISTBOX, dialog.list()->GetId());
    event.SetInt(index);
    event.SetEventObject(dialog.list());
    dialog.list()->GetEventHandler()->ProcessEvent(event);
}

DialogAnswer pick_ornament(int index) {
    return [index](AccessibleDialog& dialog) {
        // The index counts list rows from 0 in catalogue order; index 2 is the mordent in the
        // table below.
        select_ornament(dynamic_cast<OrnamentChoiceDialog&>(dialog), index);
        return confirm(dialog);
    };
}

// Leaves a dialog by Escape, as the counterpart of confirm, so that a command can be seen to
// change nothing when its dialog is given up.
int cancel(AccessibleDialog& dialog) {
    press_in(dialog, ESCAPE);
    return dialog.GetReturnCode();
}

class AttachmentCommandsTest : public MainFrameTest {
  public:
    // For the tables' preparations.
    using MainFrameTest::new_score;
    using MainFrameTest::open;
    using MainFrameTest::press;
    using MainFrameTest::settings;

    // A blank score holding the quarters c, d and e, the cursor after e.
    void open_with_notes(const std::string& language) {
        // Each call opens a new frame, so the table tests destroy the old one before they go round
        // again. The notes are entered by key, which makes each of them a step on the undo stack.
        open(language);
        new_score();
        for (const int letter : {'C', 'D', 'E'}) {
            press({.code = letter});
        }
    }
    // Chooses the Insert menu item labelled `label` (in a submenu or not).
    void insert_menu(const std::string& label) {
        wxMenuBar* bar = frame->GetMenuBar();
        // The menu is found by its title in the frame's current language, so the label passed in
        // must be in that language too.
        const int position = bar->FindMenu(wxString::FromUTF8(frame->t()("insert")));
        // A failed ASSERT returns from this helper only; the calling test goes on and its later
        // checks fail as well.
        ASSERT_NE(position, wxNOT_FOUND);
        wxMenu* insert = bar->GetMenu(static_cast<std::size_t>(position));
        const int id = insert->FindItem(wxString::FromUTF8(label));
        ASSERT_NE(id, wxNOT_FOUND) << label;
        wxCommandEvent event(wxEVT_MENU, id);
        // The event goes straight to the frame's handler, so the menu need not be opened on
        // screen.
        frame->GetEventHandler()->ProcessEvent(event);
    }
    // The index counts events in the first measure of the current voice, rests included, and must
    // name a note. Callers ask again after each command, since an edit may replace what an earlier
    // reference pointed to.
    const Note& note(int index) const {
        return frame->editor().voice().measures[0].events[static_cast<std::size_t>(index)].note();
    }
};

// How one command is reached: a key, or an Insert menu item by its label.
struct Reach {
    // A key code of 0 means the command has no key here and is reached by its menu label.
    KeyPress key{};
    std::string english_item{};
    std::string czech_item{};
};

// One row of the table. An empty answer means that no dialog is expected, and the two texts are
// the whole message: the command's own phrase followed by the description of the note.
struct CommandCase {
    std::string name;
    Reach reach;
    // What the user types or picks in the dialog the command opens.
    DialogAnswer answer{};
    // What the note e carries afterwards.
    std::function<void(const Note&)> check;
    std::string english;
    std::string czech;
};

// The cursor stands after e with nothing to its right, so the commands act on e, which is note(2).
// The message names it as 4e4, followed by what it now carries.
TEST_F(AttachmentCommandsTest, EachCommandChangesTheNoteInOneStepAndNamesIt) {
    const std::vector<CommandCase> cases = {
        {"slur",
         {.key = SLUR},
         {},
         [](const Note& n) { EXPECT_TRUE(n.slur_start); },
         "Slur start inserted; move to the ending note and press Ctrl+L., 4e4, slur start",
         "Začátek legata vložen; přejděte na koncovou notu a stiskněte Ctrl+L., 4e4, začátek "
         "legata"},
        {"dynamic",
         {.english_item = "mf", .czech_item = "mf"},
         {},
         [](const Note& n) { EXPECT_EQ(n.dynamics, std::vector<std::string>{"mf"}); },
         "Dynamics mf, 4e4, mf",
         "Dynamika mf, 4e4, mf"},
        {"staccato",
         {.english_item = "Staccato", .czech_item = "Staccato"},
         {},
         [](const Note& n) { EXPECT_EQ(n.articulations, std::vector<std::string>{"staccato"}); },
         "staccato, 4e4, staccato",
         "staccato, 4e4, staccato"},
        {"open string",
         {.english_item = "Open string", .czech_item = "Prázdná struna"},
         {},
         [](const Note& n) { EXPECT_EQ(n.articulations, std::vector<std::string>{"open_string"}); },
         "open_string, 4e4, open string",
         "open_string, 4e4, prázdná struna"},
        {"fermata",
         {.english_item = "Fermata", .czech_item = "Koruna (fermata)"},
         {},
         [](const Note& n) { EXPECT_EQ(n.articulations, std::vector<std::string>{"fermata"}); },
         "Fermata inserted., 4e4, fermata",
         "Koruna vložena., 4e4, koruna"},
        {"ornament item",
         {.english_item = "Trill / trillo", .czech_item = "Trylek – trill / trillo"},
         {},
         [](const Note& n) { EXPECT_EQ(n.articulations, std::vector<std::string>{"trill"}); },
         "Trill / trillo inserted., 4e4, Trill / trillo",
         "Trylek – trill / trillo vložena., 4e4, Trylek – trill / trillo"},
        {"ornament chooser",
         {.key = ORNAMENT_CHOICE},
         pick_ornament(2),
         [](const Note& n) { EXPECT_EQ(n.articulations, std::vector<std::string>{"mordent"}); },
         "Mordent inserted., 4e4, Mordent",
         "Nátryl – mordent vložena., 4e4, Nátryl – mordent"},
        {"chord symbol",
         {.key = GUITAR_CHORD},
         type_text(" Am7 "),
         [](const Note& n) { EXPECT_EQ(n.chord_symbol, "Am7"); },
         "Chord  Am7 , 4e4, chord Am7",
         "Akord  Am7 , 4e4, akord Am7"},
        {"plain text",
         {.english_item = "Plain text", .czech_item = "Prostý text"},
         type_text("dolce"),
         [](const Note& n) { EXPECT_EQ(n.text, "dolce"); },
         "dolce, 4e4, dolce",
         "dolce, 4e4, dolce"},
    };
    for (const std::string language : {"en", "cs"}) {
        for (const CommandCase& c : cases) {
            SCOPED_TRACE(c.name + " " + language);
            open_with_notes(language);
            // The id is kept to show that the command changed the note in place and did not put a
            // new one there.
            const std::string id = note(2).id;
            const std::size_t depth = frame->editor().undo_depth();
            if (c.answer) {
                // The answer has to be queued first, because the dialog opens and closes while the
                // key press or menu choice is still being handled.
                dialogs->answers.push_back(c.answer);
            }
            if (c.reach.key.code != 0) {
                press(c.reach.key);
            } else {
                insert_menu(language == "cs" ? c.reach.czech_item : c.reach.english_item);
            }
            // An empty queue shows that the dialog really opened and used its answer.
            EXPECT_TRUE(dialogs->answers.empty());
            EXPECT_EQ(note(2).id, id);
            c.check(note(2));
            // Exactly one more undo step, so a single undo takes the whole command back.
            EXPECT_EQ(frame->editor().undo_depth(), depth + 1);
            EXPECT_TRUE(frame->modified());
            EXPECT_EQ(message(), language == "cs" ? c.czech : c.english);
            frame->Destroy();
            // Lets the destroyed frame go before the next round opens its own.
            testing::pump_events(20);
        }
    }
}

TEST_F(AttachmentCommandsTest, TheEqualsKeyEntersATiedCopyOfTheNoteBeforeTheCursor) {
    open_with_notes("en");
    const std::size_t depth = frame->editor().undo_depth();
    press(TIE);
    EXPECT_TRUE(note(2).tie_start);
    // Note 3 is new: the key adds a fourth event with the pitches of e and marks both ends of the
    // tie.
    EXPECT_TRUE(note(3).tie_stop);
    EXPECT_EQ(note(3).pitches, note(2).pitches);
    EXPECT_EQ(frame->editor().undo_depth(), depth + 1);
    // The message keeps its full stop before the comma.
    EXPECT_EQ(message(), "Tie inserted., 4e4, tie from previous");
    press({.code = 'Z', .ctrl = true});
    // The copy and the mark on e were one step, so one undo takes back both: four events become
    // three and tie_start is cleared.
    EXPECT_EQ(frame->editor().voice().measures[0].events.size(), 3U);
    EXPECT_FALSE(note(2).tie_start);
}

TEST_F(AttachmentCommandsTest, TogglesAnnounceWhatTheNoteNowCarries) {
    open_with_notes("en");
    insert_menu("Fermata");
    // The same item works as a switch: the second choice takes the fermata off, and the message
    // then names a note that carries nothing more.
    insert_menu("Fermata");
    EXPECT_TRUE(note(2).articulations.empty());
    EXPECT_EQ(message(), "Fermata removed., 4e4");
    insert_menu("Staccato");
    insert_menu("Trill / trillo");
    insert_menu("Mordent");
    // A new ornament takes the place of the old one, so the trill is gone, while the staccato is
    // no ornament and stays.
    EXPECT_EQ(note(2).articulations, (std::vector<std::string>{"staccato", "mordent"}));
    insert_menu("Mordent");
    EXPECT_EQ(note(2).articulations, std::vector<std::string>{"staccato"});
    EXPECT_EQ(message(), "Mordent removed., 4e4, staccato");
    insert_menu("mf");
    insert_menu("mf");
    // A dynamic is not a switch: choosing mf again leaves one mf, neither removed nor doubled.
    EXPECT_EQ(note(2).dynamics, std::vector<std::string>{"mf"});
}

TEST_F(AttachmentCommandsTest, SlurStartsOnOneNoteAndEndsOnALaterOne) {
    open_with_notes("cs");
    // With the cursor at the start the command takes the note on its right, here c, and not the
    // one on the left as at the end of the notes.
    press({.code = WXK_HOME, .ctrl = true});
    press(SLUR);
    EXPECT_TRUE(note(0).slur_start);
    // A second press on the note where the slur starts removes it again, so the next press has to
    // start it afresh.
    press(SLUR);
    EXPECT_FALSE(note(0).slur_start);
    // The text is cut at the first comma, which leaves the command's phrase without the
    // description of the note.
    EXPECT_EQ(message().substr(0, message().find(',')), "Legato odstraněno.");
    press(SLUR);
    press(RIGHT);
    // Stops with the cursor just before e, so that the next press ends the slur there.
    while (frame->editor().event_to_right()->id() != note(2).id) {
        press(RIGHT);
    }
    press(SLUR);
    EXPECT_TRUE(note(0).slur_start);
    EXPECT_TRUE(note(2).slur_stop);
    EXPECT_EQ(message().substr(0, message().find(',')), "Legato uzavřeno.");
}

TEST_F(AttachmentCommandsTest, SlurOverASelectionCountsTheChangedNotes) {
    open_with_notes("en");
    // From the end of the notes, three steps to the left select e, d and c.
    press(SELECT_LEFT);
    press(SELECT_LEFT);
    press(SELECT_LEFT);
    const std::size_t depth = frame->editor().undo_depth();
    press(SLUR);
    EXPECT_EQ(message(), "Slur inserted over selected notes: 3.");
    EXPECT_TRUE(note(0).slur_start);
    EXPECT_TRUE(note(2).slur_stop);
    // Three notes are reported, but the change is a single undo step.
    EXPECT_EQ(frame->editor().undo_depth(), depth + 1);
    // The selection must outlast the first command, since this press works on the same three notes
    // to remove the slur.
    press(SLUR);
    EXPECT_EQ(message(), "Slur removed from selected notes: 3.");
    EXPECT_FALSE(note(0).slur_start);
    EXPECT_FALSE(note(2).slur_stop);
}

struct RefusalCase {
    std::string name;
    // Receives the fixture, because the table is built before any frame is open and each round
    // needs its own preparation.
    std::function<void(AttachmentCommandsTest&)> prepare;
    Reach reach;
    DialogAnswer answer;
    // An empty text means that the message must stay as it was before the command.
    std::string english;
    std::string czech;
};

TEST_F(AttachmentCommandsTest, RefusedCommandsSayWhyAndChangeNothing) {
    const auto empty_score = [](AttachmentCommandsTest& test) {
        test.open(test.settings.language);
        test.new_score();
    };
    // Space adds a rest after e, so two steps to the left select the rest and e: one note only,
    // together with something that is no note.
    const auto rest_in_selection = [](AttachmentCommandsTest& test) {
        test.open_with_notes(test.settings.language);
        test.press({.code = WXK_SPACE});
        test.press(SELECT_LEFT);
        test.press(SELECT_LEFT);
    };
    // One step to the left selects e alone, one note short of what a slur needs.
    const auto one_selected = [](AttachmentCommandsTest& test) {
        test.open_with_notes(test.settings.language);
        test.press(SELECT_LEFT);
    };
    // The lyrics row has an answer although the command is refused: the dialog comes first, and
    // the missing note is reported after it is confirmed.
    const std::vector<RefusalCase> cases = {
        {"tie", empty_score, {.key = TIE}, {}, "Select a note first.", "Nejprve vyberte notu."},
        {"slur", empty_score, {.key = SLUR}, {}, "Select a note first.", "Nejprve vyberte notu."},
        {"dynamic",
         empty_score,
         {.english_item = "pp", .czech_item = "pp"},
         {},
         "Select a note first.",
         "Nejprve vyberte notu."},
        {"lyrics",
         empty_score,
         {.key = LYRICS},
         type_text("la"),
         "Select a note first.",
         "Nejprve vyberte notu."},
        {"slur over a rest",
         rest_in_selection,
         {.key = SLUR},
         {},
         "A slur can only be inserted over a selection of notes.",
         "Legato lze vložit pouze přes výběr obsahující noty."},
        {"slur over one note",
         one_selected,
         {.key = SLUR},
         {},
         "Each selected voice needs at least two notes for a slur.",
         "V každém vybraném hlasu musí být pro legato nejméně dvě noty."},
        {"cancelled chord symbol",
         [](AttachmentCommandsTest& test) { test.open_with_notes(test.settings.language); },
         {.key = GUITAR_CHORD},
         cancel,
         "",
         ""},
        {"cancelled ornament choice",
         [](AttachmentCommandsTest& test) { test.open_with_notes(test.settings.language); },
         {.key = ORNAMENT_CHOICE},
         cancel,
         "",
         ""},
    };
    for (const std::string language : {"en", "cs"}) {
        for (const RefusalCase& c : cases) {
            SCOPED_TRACE(c.name + " " + language);
            // The language must be set before prepare runs, since the preparations read it from
            // the settings to open the frame.
            settings.language = language;
            c.prepare(*this);
            const std::string before_message = message();
            // A full copy, so that it keeps the old state whatever the command does to the
            // editor's score.
            const Score before = frame->editor().score();
            const std::size_t depth = frame->editor().undo_depth();
            if (c.answer) {
                dialogs->answers.push_back(c.answer);
            }
            if (c.reach.key.code != 0) {
                press(c.reach.key);
            } else {
                insert_menu(language == "cs" ? c.reach.czech_item : c.reach.english_item);
            }
            EXPECT_TRUE(dialogs->answers.empty());
            EXPECT_EQ(frame->editor().score(), before);
            // The undo depth is checked besides the score, because a step that changes nothing
            // would leave the score equal and still cost the user an undo.
            EXPECT_EQ(frame->editor().undo_depth(), depth);
            const std::string& expected = language == "cs" ? c.czech : c.english;
            // For a cancelled dialog this compares with the message read before the command, so
            // cancelling stays silent.
            EXPECT_EQ(message(), expected.empty() ? before_message : expected);
            frame->Destroy();
            testing::pump_events(20);
        }
    }
}

TEST_F(AttachmentCommandsTest, LyricsGoOnTheFocusedNoteOneSyllableAtATime) {
    open_with_notes("en");
    press({.code = WXK_HOME, .ctrl = true});
    // Kept as a copy, to compare with the cursor after the command.
    const Cursor start = frame->editor().cursor();
    dialogs->answers.push_back(type_text("Twin"));
    press(LYRICS);
    EXPECT_EQ(note(0).lyric, "Twin");
    EXPECT_EQ(message(), "Lyrics set on notes: 1.");
    // The cursor stays: the user moves on to the next note to give it its
    // syllable.
    EXPECT_EQ(frame->editor().cursor().measure, start.measure);
    EXPECT_EQ(frame->editor().cursor().insertion_index, start.insertion_index);
    // Moves on until d is to the right of the cursor, which makes it the note the next syllable
    // goes to.
    while (frame->editor().event_to_right()->id() != note(1).id) {
        press(RIGHT);
    }
    dialogs->answers.push_back(type_text("kle"));
    press(LYRICS);
    EXPECT_EQ(note(0).lyric, "Twin");
    EXPECT_EQ(note(1).lyric, "kle");
    // The lyric is optional, and e was not visited, so it must hold no value at all, not an empty
    // text.
    EXPECT_FALSE(note(2).lyric);
}

TEST_F(AttachmentCommandsTest, LyricsOnASelectionSetEveryNote) {
    open_with_notes("cs");
    for (int i = 0; i < 3; ++i) {
        press(SELECT_LEFT);
    }
    // One answer is queued for three notes: the dialog opens once and its text goes to all of
    // them.
    dialogs->answers.push_back(type_text("la"));
    press(LYRICS);
    EXPECT_EQ(message(), "Text písně nastaven na notách: 3.");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(note(i).lyric, "la");
    }
    EXPECT_EQ(dialogs->titles.back(), "Text písně");
}

TEST_F(AttachmentCommandsTest, OrnamentChooserListsTheCatalogueAndSpeaksEachDescription) {
    open_with_notes("en");
    std::vector<std::string> listed;
    std::vector<std::string> spoken;
    std::string first_description;
    // Capturing the locals by reference works because the answer runs inside the key press below,
    // before this function returns.
    dialogs->answers.push_back([&](AccessibleDialog& dialog) {
        auto& chooser = dynamic_cast<OrnamentChoiceDialog&>(dialog);
        for (unsigned i = 0; i < chooser.list()->GetCount(); ++i) {
            listed.push_back(chooser.list()->GetString(i).utf8_string());
        }
        // Read before any selection event, so it shows what the dialog offers for the first entry
        // on opening.
        first_description = chooser.description_field()->GetValue().utf8_string();
        for (const int index : {4, 20}) {
            // The event makes the chooser speak the description, which is then the last text the
            // speech recorder holds.
            select_ornament(chooser, index);
            spoken.push_back(speech.spoken.back());
        }
        // The chooser is cancelled after two entries were visited, so the last check can show that
        // moving through the list applies nothing.
        return cancel(dialog);
    });
    press(ORNAMENT_CHOICE);
    EXPECT_EQ(dialogs->titles.back(), "Melodic ornaments");
    // The sizes must match before the loop, which uses the same index in both lists.
    ASSERT_EQ(listed.size(), ORNAMENTS.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i], ORNAMENTS[i].english_name);
    }
    EXPECT_EQ(first_description, ORNAMENTS[0].english_description);
    EXPECT_EQ(spoken, (std::vector<std::string>{
                          "A rapid repeated alternation of the main note and its upper neighbour.",
                          "A short sliding or stepwise approach to the main note through "
                          "neighbouring tones."}));
    EXPECT_TRUE(note(2).articulations.empty());
}

TEST_F(AttachmentCommandsTest, InsertMenuShowsTheItemsWithTheirShortcuts) {
    open("cs");
    new_score();
    const wxMenuBar& bar = *frame->GetMenuBar();
    struct Case {
        MenuCommand command;
        std::string label;
    };
    // The part after the tab is the shortcut that wxWidgets shows beside the item. INSERT_TEXT has
    // no shortcut and so no tab.
    for (const Case& c : {Case{MenuCommand::INSERT_TIE, "Ligatura\t="},
                          Case{MenuCommand::INSERT_SLUR, "Legato\tCtrl+L"},
                          Case{MenuCommand::CHOOSE_ORNAMENT, "Melodické ozdoby\tCtrl+Alt+O"},
                          Case{MenuCommand::INSERT_GUITAR_CHORD, "Kytarový akord\tAlt+Shift+A"},
                          Case{MenuCommand::INSERT_TEXT, "Prostý text"},
                          Case{MenuCommand::INSERT_LYRICS, "Text písně\tCtrl+Shift+L"}}) {
        const wxMenuItem* item = bar.FindItem(MainFrame::menu_id(c.command));
        ASSERT_NE(item, nullptr) << c.label;
        EXPECT_EQ(item->GetItemLabel().utf8_string(), c.label);
    }
    // Each ornament item, in catalogue order, carries its description.
    const wxMenuItem* ornaments = bar.FindItem(MainFrame::menu_id(MenuCommand::CHOOSE_ORNAMENT));
    const wxMenuItemList& items = ornaments->GetSubMenu()->GetMenuItems();
    // Stops the test on a different count, since the loop below steps through the menu and the
    // catalogue side by side.
    ASSERT_EQ(items.size(), ORNAMENTS.size());
    std::size_t index = 0;
    for (const wxMenuItem* item : items) {
        EXPECT_EQ(item->GetItemLabelText().utf8_string(), ORNAMENTS[index].czech_name);
        // The help text is where a menu item holds its description, apart from the label.
        EXPECT_EQ(item->GetHelp().utf8_string(), ORNAMENTS[index].czech_description);
        ++index;
    }
    // The submenu's own shortcut opens the chooser.
    dialogs->answers.push_back(cancel);
    press(ORNAMENT_CHOICE);
    // Comparing the whole list of titles also shows that no other dialog opened in this test.
    EXPECT_EQ(dialogs->titles, std::vector<std::string>{"Melodické ozdoby"});
}

}  // namespace
}  // namespace brevino
