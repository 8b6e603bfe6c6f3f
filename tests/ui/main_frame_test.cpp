/*
 * Drives windows by key presses and checks what comes back: the editor's state, the console text,
 * the message field, the status bar, the title and the recorded speech. A test sets up the
 * settings first and then calls open, because the window is built from them and the fixture's key
 * presses and readers go through the frame that open stores. Tables of cases either open a window
 * for each row, destroying it and pumping events before the next, or run their rows in one window,
 * where the state carries over.
 */
#include "ui/main_frame.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "frame_test_fixture.h"

namespace brevino {
namespace {

// Reads the name a screen reader would get, from the ATK object of the widget GTK connects signals
// to. ATK returns null for an unnamed object, which becomes an empty string.
std::string accessible_name(wxWindow* window) {
    const char* name = atk_object_get_name(gtk_widget_get_accessible(window->GetConnectWidget()));
    return name == nullptr ? "" : name;
}

TEST_F(MainFrameTest, EmptyWindowShowsAndSaysThatNoScoreIsOpen) {
    open("cs");
    const std::string no_score = frame->t()("no_score_loaded");
    EXPECT_EQ(console_text(), no_score);
    EXPECT_EQ(message(), no_score);
    EXPECT_EQ(status(), no_score);
    ASSERT_FALSE(speech.spoken.empty());
    EXPECT_EQ(speech.spoken.back(), no_score);
    EXPECT_EQ(title(), "Brevino 0.8.21 \u2013 Bez partitury");
    EXPECT_EQ(accessible_name(frame->console()), "Interaktivní konzole pro zápis not");
    EXPECT_EQ(accessible_name(frame->messages()), "Oznámení programu a chyby, pouze pro čtení");
}

TEST_F(MainFrameTest, DiagnosticModeNamesTheLogInsteadOfTheEmptyWindow) {
    settings.diagnostic_mode = true;
    open();
    const std::string log = (directory / "brevino-diagnostics.log").string();
    EXPECT_EQ(message(), "Diagnostic mode enabled. Log: " + log);
    for (const std::string& text : speech.spoken) {
        EXPECT_NE(text, frame->t()("no_score_loaded"));
    }
}

// A window opened with a score says what it opened; the diagnostic notice
// is for a window that starts empty.
TEST_F(MainFrameTest, WithDiagnosticModeCtrlNStillSaysNewBlankScore) {
    settings.diagnostic_mode = true;
    open();
    new_score();
    EXPECT_EQ(message(), "New blank score.");
    // A second window, its own start-up posted behind the new score.
    new_score();
    const std::vector<MainFrame*> frames = MainFrame::_live_frames();
    // Stops here unless the second window exists, because frames[1] is read below. The pump after
    // it runs the new window's queued start-up, which would by then have overwritten the message
    // if it announced anything else.
    ASSERT_EQ(frames.size(), 2u);
    testing::pump_events(50);
    EXPECT_EQ(frames[1]->messages()->GetValue().utf8_string(), "New blank score.");
    ASSERT_FALSE(speech.spoken.empty());
    EXPECT_EQ(speech.spoken.back(), "New blank score.");
}

TEST_F(MainFrameTest, WithoutDocumentKeysSayNoScoreAndCtrlNCreatesOne) {
    open("cs");
    press({.code = 'C'});
    EXPECT_EQ(message(), frame->t()("no_score_loaded"));
    EXPECT_FALSE(frame->document_loaded());

    new_score();
    EXPECT_TRUE(frame->document_loaded());
    EXPECT_EQ(message(), "Nová prázdná partitura.");
    EXPECT_EQ(console_text(),
              "Nástroj unnamed1, osnova 1, hlas 1, klíč houslový, předznamenání 0, "
              "transpozice +0, notace standard, hlasitost 100, panorama 64\n"
              "Takt 1, 4/4: prázdný");
    EXPECT_EQ(title(), "Brevino 0.8.21 \u2013 Nová partitura");
    EXPECT_EQ(MainFrame::_live_frames().size(), 1u);

    // A window that holds a score is never replaced: a second one opens.
    new_score();
    const std::vector<MainFrame*> frames = MainFrame::_live_frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], frame);
    EXPECT_TRUE(frames[1]->document_loaded());
    EXPECT_GT(frames[1]->window_number(), frame->window_number());
}

TEST_F(MainFrameTest, ShiftKeysChooseTheOctave) {
    struct Case {
        bool left, right;
        int octave;
    };
    // Left Shift lowers the octave by one, right Shift raises it and both together cancel out:
    // from 4 the rows give 3, 5 and 4.
    for (const Case& c :
         {Case{false, false, 4}, Case{true, false, 3}, Case{false, true, 5}, Case{true, true, 4}}) {
        open();
        new_score();
        // Both keys have the code WXK_SHIFT; the raw code is what tells left from right.
        const KeyPress left{.code = WXK_SHIFT, .shift = true, .raw = RAW_SHIFT_LEFT};
        const KeyPress right{.code = WXK_SHIFT, .shift = true, .raw = RAW_SHIFT_RIGHT};
        if (c.left)
            key_down(left);
        if (c.right)
            key_down(right);
        // The letter is pressed between the key-down and the release of Shift, because the octave
        // depends on which Shift keys are held at that moment.
        press({.code = 'C', .shift = c.left || c.right});
        if (c.left)
            release(left);
        if (c.right)
            release(right);
        const Note& note = last_note();
        ASSERT_EQ(note.pitches.size(), 1u);
        EXPECT_EQ(note.pitches[0].step(), 'c');
        EXPECT_EQ(note.pitches[0].octave(), c.octave) << c.left << c.right;
        // The entered note is heard at its octave.
        const int key = (c.octave + 1) * 12;
        // The octave gives the key number: C in octave 4 is (4 + 1) * 12 = 60, in octave 3 it is
        // 48. The synthesizer is played from a worker thread, so the loop waits up to about a
        // second for it.
        for (int wait = 0; wait < 100 && struck.taken().empty(); ++wait) {
            testing::pump_events(10);
        }
        EXPECT_EQ(struck.taken(), std::vector<int>{key});
        // The record is shared by all rows; a key left in it would end the next row's wait at once
        // and fail its comparison.
        struck.keys.clear();
        EXPECT_EQ(frame->shift_keys().octave_offset(), 0);
        EXPECT_TRUE(frame->modified());
        frame->Destroy();
        testing::pump_events(20);
    }
}

TEST_F(MainFrameTest, NoteNamingDecidesWhetherHOrBIsTheNoteB) {
    struct Case {
        std::string naming;
        int key;
        bool inserts;
    };
    // The two namings swap which letter is live: H enters the note b in the Czech one, where B
    // enters nothing, and in the English one it is the other way round.
    for (const Case& c : {Case{"czech", 'H', true}, Case{"czech", 'B', false},
                          Case{"english", 'B', true}, Case{"english", 'H', false}}) {
        settings.note_naming = c.naming;
        open("cs");
        new_score();
        press({.code = c.key});
        if (c.inserts) {
            EXPECT_EQ(last_note().pitches[0].step(), 'b') << c.naming;
        } else {
            EXPECT_FALSE(frame->editor().event_to_left().has_value()) << c.naming;
            EXPECT_EQ(message(), "Tato klávesa nevkládá žádnou notu.");
        }
        frame->Destroy();
        testing::pump_events(20);
    }
}

TEST_F(MainFrameTest, DigitsSelectNoteValuesWithOrWithoutShift) {
    open("cs");
    new_score();
    struct Case {
        KeyPress key;
        Duration duration;
        std::string name;
    };
    // On the Czech layout the digit row types + ě š č ř ž ý á í é and
    // digits with Shift; on the US layout Shift+5 types %. The toolkit
    // reports those symbols; the hardware key names the digit.
    for (const Case& c :
         {Case{{.code = '3'}, Duration::SIXTEENTH, "šestnáctinová"},
          Case{{.code = '5', .shift = true}, Duration::QUARTER, "čtvrťová"},
          Case{{.code = '7'}, Duration::WHOLE, "celá"},
          Case{{.code = WXK_NUMPAD6}, Duration::HALF, "půlová"},
          Case{{.code = 0, .unicode = 0x159, .hardware = 14}, Duration::QUARTER, "čtvrťová"},
          Case{{.code = '+', .hardware = 10}, Duration::SIXTY_FOURTH, "čtyřiašedesátinová"},
          Case{{.code = '6', .shift = true, .hardware = 15}, Duration::HALF, "půlová"},
          Case{{.code = '%', .shift = true, .hardware = 14}, Duration::QUARTER, "čtvrťová"}}) {
        // The digits run from short to long: 3 a sixteenth, 5 a quarter, 6 a half, 7 a whole note.
        // The digit row's hardware codes start at 10 for the 1, so 14 means 5 and 15 means 6,
        // whatever symbol was reported.
        press(c.key);
        EXPECT_EQ(frame->editor().input().duration, c.duration) << c.name;
        EXPECT_EQ(message(), "Vybrána délka: " + c.name + ".");
    }
    EXPECT_EQ(frame->editor().input().accidental, 0);  // "+" on the digit row is no sharp
    press({.code = '.'});
    EXPECT_TRUE(frame->editor().input().dotted);
    EXPECT_EQ(message(), "Tečka zapnuta.");
}

TEST_F(MainFrameTest, KeypadAccidentalDoublesOnAQuickSecondPress) {
    open();
    new_score();
    const KeyPress plus{.code = WXK_NUMPAD_ADD, .unicode = '+'};
    const KeyPress minus{.code = WXK_NUMPAD_SUBTRACT, .unicode = '-'};
    const KeyPress star{.code = WXK_NUMPAD_MULTIPLY, .unicode = '*'};
    // A first press selects one sharp, a second soon after makes it two, and a third stays at two.
    // The presses here follow one another without a pause, so they count as quick.
    press(plus);
    EXPECT_EQ(frame->editor().input().accidental, 1);
    EXPECT_EQ(message(), "Sharp selected for the next note.");
    press(plus);
    EXPECT_EQ(frame->editor().input().accidental, 2);
    EXPECT_EQ(message(), "Double sharp selected for the next note.");
    press(plus);  // a third quick press doubles again
    EXPECT_EQ(frame->editor().input().accidental, 2);
    press(star);
    hold(plus, 3);  // the repeats of a held key are swallowed
    EXPECT_EQ(frame->editor().input().accidental, 1);

    press(star);
    EXPECT_EQ(frame->editor().input().accidental, 0);
    press(plus);  // a natural forgets the previous key
    EXPECT_EQ(frame->editor().input().accidental, 1);

    // Outlasts the time within which a second press counts as double. The press after it starts
    // anew and selects 1; as a double press it would give 2.
    wxMilliSleep(500);
    press(plus);
    EXPECT_EQ(frame->editor().input().accidental, 1);

    press(minus);
    press({.code = 'D'});  // entering a note forgets the key
    EXPECT_EQ(last_note().pitches[0].accidental(), -1);
    // This follows the earlier minus just as quickly, but the note between them ended the pair, so
    // the result is -1 and not -2.
    press(minus);
    EXPECT_EQ(frame->editor().input().accidental, -1);
}

TEST_F(MainFrameTest, EscapeCancelsPendingInputAndSaysSoOnlyWhenThereWasSome) {
    open();
    new_score();
    // A marker text: if Escape said anything with no input pending, it would be replaced.
    frame->announce("before");
    press({.code = WXK_ESCAPE});
    EXPECT_EQ(message(), "before");

    press({.code = '.'});
    press({.code = WXK_ESCAPE});
    EXPECT_FALSE(frame->editor().input().dotted);
    EXPECT_EQ(message(), "Pending input cancelled.");

    press({.code = WXK_NUMPAD0});
    EXPECT_TRUE(frame->editor().input().overwrite_mode);
    EXPECT_EQ(message(), "Overwrite mode enabled.");
    hold({.code = WXK_NUMPAD0}, 4);  // holding the key toggles once
    EXPECT_FALSE(frame->editor().input().overwrite_mode);
    press({.code = WXK_NUMPAD0});
    EXPECT_TRUE(frame->editor().input().overwrite_mode);
    press({.code = WXK_ESCAPE});
    EXPECT_FALSE(frame->editor().input().overwrite_mode);
    EXPECT_EQ(message(), "Overwrite mode disabled.");

    // The 0 of the digit row toggles as the keypad's does when Shift is down. The press after it
    // reports a closing bracket, and hardware code 19 names the key as 0.
    press({.code = '0', .shift = true});
    EXPECT_TRUE(frame->editor().input().overwrite_mode);
    press({.code = ')', .shift = true, .hardware = 19});  // Shift+0 on the US layout
    EXPECT_FALSE(frame->editor().input().overwrite_mode);
}

TEST_F(MainFrameTest, SinglePressesActWhateverTheirRepeatFlagSays) {
    open();
    new_score();
    const std::size_t before = speech.spoken.size();
    // Twenty complete presses, each with its release, must give twenty announcements although the
    // repeat flag is set. The release between is what makes a press new, in contrast to a held
    // key. An even number of toggles ends with the mode off.
    for (int i = 0; i < 20; ++i) {
        press({.code = WXK_NUMPAD0, .repeat = true, .hardware = 90});
    }
    ASSERT_EQ(speech.spoken.size(), before + 20);
    EXPECT_EQ(speech.spoken.back(), "Overwrite mode disabled.");
    EXPECT_FALSE(frame->editor().input().overwrite_mode);

    const KeyPress plus{.code = WXK_NUMPAD_ADD, .unicode = '+', .repeat = true, .hardware = 86};
    press(plus);
    press(plus);
    EXPECT_EQ(frame->editor().input().accidental, 2);
    EXPECT_EQ(message(), "Double sharp selected for the next note.");
}

TEST_F(MainFrameTest, OctaveStaysWithinRangeAndErrorsAreTranslated) {
    open("cs");
    new_score();
    // From the starting octave 4, five presses reach 9 and the sixth has no further effect.
    for (int i = 0; i < 6; ++i) {
        press({.code = WXK_F5, .ctrl = true});
    }
    EXPECT_EQ(frame->editor().input().base_octave, 9);
    EXPECT_EQ(message(), "Základní oktáva 9.");

    press({.code = WXK_BACK});
    testing::pump_events(20);  // deletion messages are queued
    EXPECT_EQ(message(), "Není co smazat.");
}

TEST_F(MainFrameTest, CommandsOfTheAccidentalTupletAndConcertPitchMenus) {
    open();
    new_score();
    press({.code = 'F', .ctrl = true, .alt = true, .shift = true});
    EXPECT_EQ(message(), "Double flat selected for the next note.");
    EXPECT_EQ(frame->editor().input().accidental, -2);
    press({.code = '3', .ctrl = true, .alt = true});
    EXPECT_EQ(message(), "Input tuplet set to 3 in the time of 2.");
    press({.code = '0', .ctrl = true, .alt = true});
    EXPECT_EQ(message(), "Tuplet ended. Normal rhythmic values.");
    press({.code = 'A', .ctrl = true, .shift = true});
    EXPECT_EQ(message(), "Chord mode enabled.");
    press({.code = 'C', .ctrl = true, .alt = true});
    EXPECT_EQ(message(), "Concert pitch enabled.");
    EXPECT_TRUE(frame->editor().score().concert_pitch);
}

TEST_F(MainFrameTest, UndoAndRedoSayWhatChangedInTheInterfaceLanguage) {
    struct Case {
        std::string language;
        std::vector<std::string> said;  // undo, redo, undo of the deletion
    };
    for (const Case& c :
         {Case{"en", {"Undone: insert 4c4.", "Redone: insert 4c4.", "Undone: delete 4c4."}},
          Case{"cs",
               {"Vráceno zpět: vložení 4c4.", "Znovu provedeno: vložení 4c4.",
                "Vráceno zpět: smazání 4c4."}}}) {
        open(c.language);
        new_score();
        press({.code = 'C'});
        press({.code = 'Z', .ctrl = true});
        EXPECT_NE(console_text().find(c.language == "en" ? "Measure 1, 4/4: empty"
                                                         : "Takt 1, 4/4: prázdný"),
                  std::string::npos);
        // rfind with position 0 can match only at the very start, so this means that the message
        // begins with the text. The rest names the cursor's place and is not fixed here.
        EXPECT_EQ(message().rfind(c.said[0] + " ", 0), 0u) << message();
        EXPECT_GT(message().size(), c.said[0].size() + 1);  // then where the cursor is
        press({.code = 'Y', .ctrl = true});
        EXPECT_NE(console_text().find(": 4c4"), std::string::npos);
        EXPECT_EQ(message().rfind(c.said[1] + " ", 0), 0u) << message();
        // After the redo the cursor stands behind the note again, so Backspace deletes it and the
        // next undo is that of the deletion.
        press({.code = WXK_BACK});
        press({.code = 'Z', .ctrl = true});
        EXPECT_EQ(message().rfind(c.said[2] + " ", 0), 0u) << message();
        EXPECT_EQ(status(), message());
        frame->Destroy();
        testing::pump_events(20);
    }
}

TEST_F(MainFrameTest, CursorKeysWalkTheMusicAndSayWhereTheyStop) {
    open();
    new_score();
    for (int key : {'C', 'D', 'E'}) {
        press({.code = key});
    }
    press({.code = WXK_LEFT});
    // The insertion index counts the notes before the cursor: 3 after three entries, 2 after one
    // step left, 0 at Home and 3 at End.
    EXPECT_EQ(frame->editor().cursor().insertion_index, 2);
    press({.code = WXK_HOME});
    EXPECT_EQ(frame->editor().cursor().insertion_index, 0);
    press({.code = WXK_END});
    EXPECT_EQ(frame->editor().cursor().insertion_index, 3);
    EXPECT_EQ(message().rfind("End of score", 0), 0u) << message();
    press({.code = WXK_HOME, .ctrl = true});
    EXPECT_EQ(frame->editor().cursor().insertion_index, 0);
    press({.code = WXK_LEFT, .ctrl = true});
    EXPECT_EQ(message().rfind("Start of score", 0), 0u) << message();

    struct Case {
        KeyPress key;
        std::string message;
    };
    for (const Case& c : {Case{{.code = WXK_DOWN, .ctrl = true, .shift = true},
                               "There is no other staff in this direction."},
                          Case{{.code = WXK_UP, .ctrl = true, .shift = true},
                               "There is no other staff in this direction."},
                          Case{{.code = WXK_DOWN}, "There is no other voice in this direction."},
                          Case{{.code = WXK_UP}, "There is no other voice in this direction."}}) {
        press(c.key);
        EXPECT_EQ(message(), c.message);
    }
}

TEST_F(MainFrameTest, CtrlGGoesToTheMeasureTypedAndSaysWhatIsThere) {
    open("cs");
    new_score();
    // A full measure of quarters, then G in the second measure.
    for (int key : {'C', 'D', 'E', 'F', 'G'}) {
        press({.code = key});
    }
    // Four quarters fill the 4/4 measure, so the fifth note lies in the second. Going back to the
    // start makes the jump to it visible.
    press({.code = WXK_HOME, .ctrl = true});
    // Ctrl+G on the Czech layout: the key keeps its place (hardware 42).
    const KeyPress ctrl_g{.code = 'G', .ctrl = true, .hardware = 42};
    // Queued before the press, because the dialog is answered while the key is handled; with an
    // empty queue the fixture fails the test.
    prompts->text_answers.push_back("2");
    press(ctrl_g);
    ASSERT_FALSE(prompts->text_entries.empty());
    EXPECT_EQ(prompts->text_entries.back(),
              (std::vector<std::string>{"Přejít na takt", "Číslo taktu (1 až 2):", "1"}));
    // The editor counts measures from 0, so the typed 2 is stored as 1. The entry's first value,
    // by contrast, was the number people use, 1 for the first measure.
    EXPECT_EQ(frame->editor().cursor().measure, 1);
    EXPECT_EQ(frame->editor().cursor().insertion_index, 0);
    EXPECT_NE(message().find("takt 2"), std::string::npos) << message();
    EXPECT_NE(message().find("g"), std::string::npos) << message();
    ASSERT_FALSE(speech.spoken.empty());
    EXPECT_NE(speech.spoken.back().find("takt 2"), std::string::npos) << speech.spoken.back();

    prompts->text_answers.push_back("7");
    press(ctrl_g);
    EXPECT_EQ(frame->editor().cursor().measure, 1);
    EXPECT_EQ(message(), "Takt 7 v partituře není. Zadejte číslo od 1 do 2.");
    EXPECT_EQ(speech.spoken.back(), message());
}

TEST_F(MainFrameTest, EnteredNotesAreNamedInTheConsoleAndAnnounced) {
    open("cs");
    new_score();
    // Held through the first C, right Shift raises it to octave 5. After the release the second C
    // is back in octave 4, so the console shows 5c4 4c4, with the octave first.
    key_down({.code = WXK_SHIFT, .shift = true, .raw = RAW_SHIFT_RIGHT});
    press({.code = 'C', .shift = true});
    release({.code = WXK_SHIFT, .raw = RAW_SHIFT_RIGHT});
    press({.code = 'C'});
    EXPECT_NE(console_text().find("Takt 1, 4/4: 5c4 4c4"), std::string::npos) << console_text();
    EXPECT_EQ(message().rfind("4c4", 0), 0u) << message();
    // Moving left names the note stepped over, not the 5c4 that now lies before the cursor.
    press({.code = WXK_LEFT});
    EXPECT_EQ(message().rfind("4c4", 0), 0u) << message();
}

TEST_F(MainFrameTest, DiagnosticLogRecordsOverwrittenNotes) {
    settings.diagnostic_mode = true;
    open();
    new_score();
    press({.code = 'C'});
    // Puts the cursor in front of the C, so that in overwrite mode the D replaces it; at the end
    // of the score there would be nothing to overwrite.
    press({.code = WXK_LEFT});
    press({.code = WXK_NUMPAD0});
    press({.code = 'D'});
    std::ifstream log(directory / "brevino-diagnostics.log");
    // The extra brackets around the first iterator keep this from being parsed as a function
    // declaration. The file is read while the window is open, so the entries must already have
    // been written out.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"insert_note\""), std::string::npos);
    EXPECT_NE(text.find("\"overwrite_note\""), std::string::npos);
    EXPECT_NE(text.find("\"announcement\""), std::string::npos);
}

TEST_F(MainFrameTest, SelectionIsHighlightedAndDeletedAsOne) {
    open();
    new_score();
    for (int key : {'C', 'D', 'E'}) {
        press({.code = key});
    }
    // Counts the characters whose text style has the selection's background colour; a count of 0
    // means that nothing is highlighted.
    const auto highlighted = [&] {
        int count = 0;
        const long length = frame->console()->GetLastPosition();
        for (long at = 0; at < length; ++at) {
            wxTextAttr style;
            if (frame->console()->GetStyle(at, style) && style.HasBackgroundColour() &&
                style.GetBackgroundColour() == wxColour(0, 90, 180)) {
                ++count;
            }
        }
        return count;
    };
    EXPECT_EQ(highlighted(), 0);
    press({.code = WXK_LEFT, .shift = true});
    EXPECT_EQ(message(), "Selected objects: 1.");
    EXPECT_GT(highlighted(), 0);
    press({.code = 'A', .ctrl = true});
    EXPECT_EQ(message(), "Selected objects: 3. From 4c4 in measure 1 to 4e4 in measure 1.");
    const int all = highlighted();
    EXPECT_GT(all, 0);

    press({.code = WXK_BACK});
    EXPECT_EQ(message(), "3 objects deleted.");
    EXPECT_EQ(highlighted(), 0);
    EXPECT_NE(console_text().find("Measure 1, 4/4: empty"), std::string::npos) << console_text();
}

TEST_F(MainFrameTest, CtrlWClosesTheScoreAndKeepsTheWindow) {
    open();
    press({.code = 'W', .ctrl = true});
    EXPECT_EQ(message(), frame->t()("no_score_loaded"));
    new_score();
    press({.code = 'W', .ctrl = true});  // unmodified: no question asked
    EXPECT_FALSE(frame->document_loaded());
    EXPECT_EQ(message(), "Score closed.");
    EXPECT_EQ(console_text(), frame->t()("no_score_loaded"));
    EXPECT_EQ(title(), "Brevino 0.8.21 \u2013 No score");
    new_score();  // the empty window takes the next score itself
    EXPECT_EQ(MainFrame::_live_frames().size(), 1u);
    EXPECT_TRUE(frame->document_loaded());
}

TEST_F(MainFrameTest, F6MovesTheFocusBetweenConsoleAndMessages) {
    open();
    frame->console()->SetFocus();
    // Focus changes arrive through GTK's event loop, so each one is pumped before it is checked.
    // The test stops here if the console does not have the focus, as the steps below start from
    // there.
    testing::pump_events(100);
    ASSERT_EQ(wxWindow::FindFocus(), frame->console());
    press({.code = WXK_F6});
    testing::pump_events(100);
    EXPECT_EQ(wxWindow::FindFocus(), frame->messages());
    EXPECT_EQ(speech.spoken.back(), "Program announcements and errors. Read-only field.");
    press({.code = WXK_F6});
    testing::pump_events(100);
    EXPECT_EQ(wxWindow::FindFocus(), frame->console());
    EXPECT_EQ(speech.spoken.back(), "Interactive music entry console.");
    EXPECT_EQ(message(), frame->t()("no_score_loaded"));  // the last result stays
}

}  // namespace
}  // namespace brevino
