// The preference commands of the window: each dialog shows the settings as
// they are, OK writes exactly what was changed into the shared settings and
// settings.json, Cancel changes and writes nothing, and the change works at
// once and after a restart.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "core/files/pending_file.h"
#include "dialog_test_support.h"
#include "frame_test_fixture.h"
#include "playback/synth_backend.h"
#include "ui/dialogs/announcement_settings_dialog.h"
#include "ui/dialogs/braille_settings_dialog.h"
#include "ui/dialogs/keyboard_settings_dialog.h"
#include "ui/dialogs/metronome_dialog.h"
#include "ui/dialogs/print_settings_dialog.h"
#include "ui/dialogs/shortcut_settings_dialog.h"
#include "ui/dialogs/sound_settings_dialog.h"

namespace brevino {
namespace {

using PreferenceCommandsTest = MainFrameTest;

// The user ticking or unticking a check box.
void tick(wxCheckBox* box, bool value) {
    // SetValue changes the box but sends no event, so the checkbox event is built and sent by hand
    // below. Without it the dialog's own handlers, such as the one that enables the metronome's
    // measure field, would not run. ProcessEvent calls them before returning, so a caller can
    // check their effect on the next line.
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetInt(value ? 1 : 0);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

// Gives the dialog under its real type. The cast is to a reference, so a command that opens
// another dialog ends in std::bad_cast instead of a null pointer. The result refers to the
// caller's dialog and owns nothing.
template <typename Dialog>
Dialog& as(AccessibleDialog& dialog) {
    return dynamic_cast<Dialog&>(dialog);
}

// Binary mode keeps the bytes as they are on disk, so two results can be compared for an untouched
// file. A file that cannot be opened gives an empty string, the same as an empty file.
std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One preference dialog as data: the same row drives the OK test and the Cancel test. `change` and
// `expected` have to describe the same edit, because the OK test applies `expected` to fresh
// default settings and compares all of them with what the dialog left.
struct DialogCase {
    MenuCommand command;
    std::string title;
    // Checks what the dialog shows of the default settings and changes one
    // thing, as the user would.
    std::function<void(AccessibleDialog&)> change;
    // The settings that OK should leave.
    std::function<void(AppSettings&)> expected;
};

// A new preference dialog is covered by adding a row here. The checks inside `change` count on
// default settings, so a caller must not let one row's edit reach the next: the OK test resets the
// settings for each row, the Cancel test relies on nothing having changed.
std::vector<DialogCase> dialog_cases() {
    return {
        {MenuCommand::ANNOUNCEMENT_SETTINGS, "Object announcements",
         [](AccessibleDialog& dialog) {
             auto& d = as<AnnouncementSettingsDialog>(dialog);
             EXPECT_FALSE(d.check_box(0)->GetValue());
             EXPECT_TRUE(d.check_box(13)->GetValue());
             tick(d.check_box(0), true);
         },
         [](AppSettings& s) { s.announcements.verbose_note_names = true; }},
        {MenuCommand::SOUND_SETTINGS, "FluidSynth sound and playback",
         [](AccessibleDialog& dialog) {
             auto& d = as<SoundSettingsDialog>(dialog);
             EXPECT_TRUE(d.chord_box()->GetValue());
             EXPECT_TRUE(d.default_bank()->GetValue());
             // The path field is disabled as long as the default bank is selected.
             EXPECT_FALSE(d.path_field()->IsEnabled());
             tick(d.chord_box(), false);
         },
         [](AppSettings& s) { s.sound.play_whole_chord = false; }},
        {MenuCommand::KEYBOARD_SETTINGS, "Keyboard",
         [](AccessibleDialog& dialog) {
             auto& d = as<KeyboardSettingsDialog>(dialog);
             EXPECT_EQ(d.layout_choice()->GetSelection(), 0);
             // SetSelection sends no event, so the new layout has to be read from the control when
             // OK is pressed. Index 0 is the default and index 1 must arrive in the settings as
             // "english".
             d.layout_choice()->SetSelection(1);
         },
         [](AppSettings& s) { s.note_naming = "english"; }},
        {MenuCommand::SHORTCUT_SETTINGS, "Keyboard shortcuts",
         [](AccessibleDialog& dialog) {
             auto& d = as<ShortcutSettingsDialog>(dialog);
             EXPECT_EQ(d.field("save")->GetValue(), "Ctrl+S");
             // Typed in lower case and with spaces on purpose: the settings must hold the normal
             // form, "Ctrl+Shift+F12".
             d.field("save")->ChangeValue("ctrl + shift + f12");
         },
         [](AppSettings& s) { set_shortcut(s.shortcuts, "save", "Ctrl+Shift+F12"); }},
        {MenuCommand::BRAILLE_SETTINGS, "Music Braille",
         [](AccessibleDialog& dialog) {
             auto& d = as<BrailleSettingsDialog>(dialog);
             EXPECT_EQ(d.code_choice()->GetSelection(), 0);
             EXPECT_EQ(d.cells_field()->GetValue(), 40);
             // Two changes in one dialog: index 1 must be saved as "czech", and the line length
             // goes from the default 40 cells to 32.
             choose(d.code_choice(), 1);
             d.cells_field()->SetValue(32);
         },
         [](AppSettings& s) {
             s.braille.code = "czech";
             s.braille.cells_per_line = 32;
         }},
        {MenuCommand::PRINT_SETTINGS, "Print engraving",
         [](AccessibleDialog& dialog) {
             auto& d = as<PrintSettingsDialog>(dialog);
             EXPECT_EQ(d.paper_choice()->GetSelection(), 0);
             EXPECT_EQ(d.staff_size_field()->GetValue(), 20);
             // The paper is saved by name, not by index: entry 2 must arrive as "letter".
             choose(d.paper_choice(), 2);
             tick(d.landscape_box(), true);
         },
         [](AppSettings& s) {
             s.printing.paper_size = "letter";
             s.printing.landscape = true;
         }},
        {MenuCommand::METRONOME, "Metronome",
         [](AccessibleDialog& dialog) {
             auto& d = as<MetronomeDialog>(dialog);
             EXPECT_FALSE(d.measures_field()->IsEnabled());
             EXPECT_FALSE(d.accent_box()->IsEnabled());
             // The count-in box controls the two fields after it, so it is ticked first; both were
             // disabled a moment ago and must be enabled as soon as its event has been handled.
             tick(d.count_in_box(), true);
             EXPECT_TRUE(d.measures_field()->IsEnabled());
             EXPECT_TRUE(d.accent_box()->IsEnabled());
             d.measures_field()->SetValue(3);
         },
         [](AppSettings& s) {
             s.metronome.count_in = true;
             s.metronome.count_in_measures = 3;
         }},
    };
}

TEST_F(PreferenceCommandsTest, OkWritesExactlyTheChangeAndSettingsJsonReloadsToIt) {
    for (const DialogCase& c : dialog_cases()) {
        SCOPED_TRACE(c.title);
        // The settings outlive the window, so the previous row's change is wiped before the next
        // window opens.
        settings = AppSettings();
        settings.language = "en";
        open();
        new_score();
        // The answer is queued before the command runs, because the dialog is shown and answered
        // inside that call. This is also why capturing `c` by reference is enough.
        dialogs->answers.push_back([&c](AccessibleDialog& dialog) {
            c.change(dialog);
            return confirm(dialog);
        });
        frame->_run_menu_command(c.command);
        // An assertion, not an expectation: with the wrong dialog the comparisons below would say
        // nothing useful.
        ASSERT_EQ(dialogs->titles.back(), c.title);
        // Built from the defaults plus the one change, so a dialog that also altered an unrelated
        // setting fails the comparison.
        AppSettings expected;
        expected.language = "en";
        c.expected(expected);
        EXPECT_EQ(static_cast<const AppSettingsFields&>(settings),
                  static_cast<const AppSettingsFields&>(expected));
        // The same comparison on a copy read back from disk, which catches a setting that is
        // changed in memory but not written or not read.
        EXPECT_EQ(
            static_cast<const AppSettingsFields&>(AppSettings::load(directory / "settings.json")),
            static_cast<const AppSettingsFields&>(expected));
        // Destroy may delete the window later, from the event loop, so events are pumped before
        // the next round opens its own.
        frame->Destroy();
        testing::pump_events(50);
        // Removed so that a row cannot pass on the file its predecessor wrote.
        std::filesystem::remove(directory / "settings.json");
    }
}

TEST_F(PreferenceCommandsTest, CancelAndEscapeChangeAndWriteNothing) {
    for (const DialogCase& c : dialog_cases()) {
        // Seven dialogs with two keys each make fourteen rounds, every one with a new window.
        for (const KeyPress& key : {ALT_C, ESCAPE}) {
            SCOPED_TRACE(c.title);
            open();
            new_score();
            // Copied after the window and the score are open, so that only the dialog can account
            // for a difference.
            const AppSettings before = settings;
            dialogs->answers.push_back([&c, key](AccessibleDialog& dialog) {
                c.change(dialog);
                press_in(dialog, key);
                // The key has already closed the dialog; its return code is handed on as the
                // result of the modal call.
                return dialog.GetReturnCode();
            });
            frame->_run_menu_command(c.command);
            EXPECT_EQ(static_cast<const AppSettingsFields&>(settings),
                      static_cast<const AppSettingsFields&>(before));
            // Holds for all rounds without any clean-up between them, since no round may write the
            // file.
            EXPECT_FALSE(std::filesystem::exists(directory / "settings.json"));
            frame->Destroy();
            testing::pump_events(50);
        }
    }
}

TEST_F(PreferenceCommandsTest, RefusedShortcutsKeepTheDialogOpenWithWhatWasTyped) {
    open();
    dialogs->answers.push_back([this](AccessibleDialog& dialog) {
        auto& d = as<ShortcutSettingsDialog>(dialog);
        // Both fields get F7, so the first OK is refused as a duplicate. Emptying "open"
        // afterwards leaves F7 to "save" alone, and the second OK is refused for the empty field
        // instead. Escape then leaves the dialog.
        d.field("save")->ChangeValue("F7");
        d.field("open")->ChangeValue("F7");
        press_in(dialog, ALT_O);
        EXPECT_TRUE(dialog.IsShown());
        EXPECT_EQ(d.field("open")->GetValue(), "F7");
        d.field("open")->ChangeValue("");
        press_in(dialog, ALT_O);
        EXPECT_TRUE(dialog.IsShown());
        press_in(dialog, ESCAPE);
        return dialog.GetReturnCode();
    });
    frame->_run_menu_command(MenuCommand::SHORTCUT_SETTINGS);
    // One message for each refused OK, in that order. The duplicate message names both commands,
    // so the user can find the two fields.
    EXPECT_EQ(dialogs->errors,
              (std::vector<std::string>{"Invalid shortcut: Duplicate shortcut: F7 (Open, Save)",
                                        "Invalid shortcut: Empty shortcut"}));
    // "save" was F7 in the dialog until the end, but refused text must not reach the settings.
    EXPECT_EQ(*find_shortcut(settings.shortcuts, "save"), "Ctrl+S");
    EXPECT_FALSE(std::filesystem::exists(directory / "settings.json"));
}

TEST_F(PreferenceCommandsTest, ChangedShortcutsWorkForRealKeysAtOnceAndAfterARestart) {
    open();
    new_score();
    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        auto& d = as<ShortcutSettingsDialog>(dialog);
        d.field("rest")->ChangeValue("r");    // a note-entry key of the console
        d.field("undo")->ChangeValue("F12");  // a menu command
        return confirm(dialog);
    });
    frame->_run_menu_command(MenuCommand::SHORTCUT_SETTINGS);
    EXPECT_EQ(message(), "Keyboard shortcuts saved.");
    EXPECT_EQ(speech.spoken.back(), "Keyboard shortcuts saved.");
    // GetItemLabel keeps the part after the tab, where wx holds the accelerator; GetItemLabelText
    // would drop it.
    const wxMenuItem* undo = frame->GetMenuBar()->FindItem(MainFrame::menu_id(MenuCommand::UNDO));
    EXPECT_TRUE(undo->GetItemLabel().EndsWith("\tF12"));

    // Captures `this` and looks up `frame` at each call, so the same lambda also counts in the
    // window opened after the restart.
    const auto events = [this] {
        return frame->editor().score().staves[0].voices[0].measures[0].events.size();
    };
    press({.code = 'R'});
    EXPECT_EQ(events(), 1u);
    EXPECT_TRUE(frame->editor().event_to_left()->is_rest());
    // The old shortcut must be gone: Ctrl+Z leaves the rest in place, and F12 then takes the count
    // from 1 to 0.
    press({.code = 'Z', .ctrl = true});
    EXPECT_EQ(events(), 1u);
    press({.code = WXK_F12});
    EXPECT_EQ(events(), 0u);

    // A new start reads the shortcuts from settings.json.
    frame->Destroy();
    testing::pump_events(50);
    // Replaces the settings in memory, so the second half depends on what was really written to
    // the file.
    settings = AppSettings::load(directory / "settings.json");
    open();
    new_score();
    press({.code = 'R'});
    EXPECT_EQ(events(), 1u);
    press({.code = WXK_F12});
    EXPECT_EQ(events(), 0u);
}

TEST_F(PreferenceCommandsTest, ShortcutsChangedInOneWindowWorkInTheOthers) {
    open();
    // open() puts the new window in `frame`, so each pointer is kept before it is overwritten.
    // `frame` then goes back to the first window, which runs the command; the second must get the
    // new label without a dialog of its own.
    MainFrame* first = frame;
    new_score();
    open();
    MainFrame* second = frame;
    frame = first;
    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        as<ShortcutSettingsDialog>(dialog).field("undo")->ChangeValue("F12");
        return confirm(dialog);
    });
    frame->_run_menu_command(MenuCommand::SHORTCUT_SETTINGS);
    const wxMenuItem* undo = second->GetMenuBar()->FindItem(MainFrame::menu_id(MenuCommand::UNDO));
    EXPECT_TRUE(undo->GetItemLabel().EndsWith("\tF12"));
}

TEST_F(PreferenceCommandsTest, AnnouncementChoicesApplyToTheNextDescription) {
    open();
    new_score();
    press({.code = 'C'});
    // After entry the cursor stands behind the note; moving left reaches it and has it described
    // in the short form.
    press({.code = WXK_LEFT});
    EXPECT_EQ(message(), "4c4");
    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        tick(as<AnnouncementSettingsDialog>(dialog).check_box(0), true);  // verbose notes
        return confirm(dialog);
    });
    frame->_run_menu_command(MenuCommand::ANNOUNCEMENT_SETTINGS);
    // The choice applies to descriptions made from now on, so the cursor leaves the note and comes
    // back to have it described again.
    press({.code = WXK_RIGHT});
    press({.code = WXK_LEFT});
    EXPECT_NE(message().find("quarter"), std::string::npos) << message();
}

TEST_F(PreferenceCommandsTest, SharedSettingsShowTheirMarksInEveryWindow) {
    open();
    MainFrame* first = frame;
    open();
    MainFrame* second = frame;
    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        tick(as<SoundSettingsDialog>(dialog).insert_box(), false);
        return confirm(dialog);
    });
    // One mark is cleared through a dialog and the other set by a menu command, both in the first
    // window. The second window must show the two changes as well.
    first->_run_menu_command(MenuCommand::SOUND_SETTINGS);
    first->_run_menu_command(MenuCommand::DIAGNOSTIC_MODE);
    for (MainFrame* window : {first, second}) {
        const wxMenuBar& bar = *window->GetMenuBar();
        EXPECT_FALSE(bar.IsChecked(MainFrame::menu_id(MenuCommand::PLAY_ON_INSERT)));
        EXPECT_TRUE(bar.IsChecked(MainFrame::menu_id(MenuCommand::DIAGNOSTIC_MODE)));
    }
    // Waits about two seconds at most, 100 rounds of 20 ms, so that a SoundFont still loading in
    // the background can finish before the test ends.
    for (int i = 0; i < 100 && first->soundfont_loading(); ++i) {
        testing::pump_events(20);
    }
}

TEST_F(PreferenceCommandsTest, TheKeyboardChoiceChangesTheLettersAtOnce) {
    open("cs");
    new_score();
    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        as<KeyboardSettingsDialog>(dialog).layout_choice()->SetSelection(1);
        return confirm(dialog);
    });
    frame->_run_menu_command(MenuCommand::KEYBOARD_SETTINGS);
    EXPECT_EQ(message(), "English note keyboard A B C D E F G selected.");
    // No restart in between: the next key press must already follow the new layout.
    press({.code = 'B'});
    EXPECT_EQ(last_note().pitches[0].step(), 'b');
}

TEST_F(PreferenceCommandsTest, AnUnwritableSettingsFileIsAnnouncedAndTheChangeStillHolds) {
    open();
    new_score();
    // Saved first so that there is a good file to lose; its bytes are compared after the failed
    // save.
    settings.save(directory / "settings.json");
    const std::string before = file_text(directory / "settings.json");
    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        as<KeyboardSettingsDialog>(dialog).layout_choice()->SetSelection(1);
        return confirm(dialog);
    });
    {
        // The full disk lasts only for this block, so it covers the save made by the command and
        // not the checks that follow.
        const SimulatedFullDisk full(0);
        frame->_run_menu_command(MenuCommand::KEYBOARD_SETTINGS);
    }
    // The confirmation comes first and the reason for the failed save last, so the user learns
    // that the choice did take effect.
    EXPECT_EQ(message(),
              "English note keyboard A B C D E F G selected. The settings could not be saved; the "
              "change holds until the program ends: No space left on device");
    EXPECT_EQ(speech.spoken.back(), message());
    EXPECT_EQ(file_text(directory / "settings.json"), before);
    // No temporary file is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        // Temporary files are recognised here by a leading dot; if their naming changes, this
        // check has to change with it.
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
    press({.code = 'B'});
    EXPECT_EQ(last_note().pitches[0].step(), 'b');
}

TEST_F(PreferenceCommandsTest, AFolderThatCannotHoldTheSettingsLeavesShortcutsInMemory) {
    // A file where the settings folder should be: nothing can be written.
    std::ofstream(directory / "blocked") << "x";
    settings.language = "en";
    // The window is put together by hand because its settings path lies below the blocking file.
    MainFrameServices services;
    services.speech = &speech;
    services.prompts = prompts;
    services.dialogs = dialogs;
    // Two factories, one inside the other: the outer one makes the preview, the inner one the
    // recording synthesizer that the preview plays through.
    services.midi_preview = [this] {
        return std::make_unique<MidiPreview>(
            [this] { return std::make_unique<RecordingSynth>(struck); }, "recorder.sf2");
    };
    // No matching delete: wx top-level windows are freed through Destroy.
    frame = new MainFrame(settings, directory / "blocked" / "settings.json", std::move(services));
    frame->Show();
    testing::pump_events(100);
    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        as<ShortcutSettingsDialog>(dialog).field("new_blank")->ChangeValue("F11");
        return confirm(dialog);
    });
    frame->_run_menu_command(MenuCommand::SHORTCUT_SETTINGS);
    // Only the beginning is compared, since the rest is the reason given by the system.
    EXPECT_TRUE(
        message().starts_with("The settings could not be saved; the change holds until "
                              "the program ends: "))
        << message();
    // No score has been opened so far, so a loaded document shows that F11 reached the command
    // from memory alone.
    press({.code = WXK_F11});
    EXPECT_TRUE(frame->document_loaded());
}

TEST_F(PreferenceCommandsTest, ANewSoundFontLoadsInTheBackgroundAndABadOneLeavesTheOldInUse) {
    // The synthesizer refuses banks named "broken".
    synth_opener = [this]() -> std::unique_ptr<SynthBackend> {
        // Looks at the settings at the moment of loading, so the newly chosen path must already be
        // there while the synthesizer is opened, and must be taken back if this throws.
        if (settings.sound.soundfont.find("broken") != std::string::npos) {
            throw SynthesizerError("not a SoundFont");
        }
        return std::make_unique<RecordingSynth>(struck);
    };
    for (const char* name : {"broken.sf2", "good.sf3"}) {
        // One byte is enough: the recording synthesizer does not read the file, and the refusal
        // goes by the name.
        std::ofstream(directory / name) << "x";
    }
    open();
    // Kept for its address, to tell whether the preview was replaced. It must not be dereferenced
    // after a successful change.
    const MidiPreview* original = &frame->midi_preview();
    // Runs one whole change of bank: browse, pick the file, confirm, then pump events until
    // loading has ended, so that the caller sees the final message. `name` is captured by value in
    // the answer.
    const auto choose_bank = [this](const std::string& name) {
        dialogs->answers.push_back([this, name](AccessibleDialog& dialog) {
            auto& d = as<SoundSettingsDialog>(dialog);
            // Queued before the click, because the browse button asks for the file at once.
            // Picking one must also switch the dialog to the custom bank.
            prompts->open_answers.push_back(directory / name);
            click(d.browse_button());
            EXPECT_TRUE(d.custom_bank()->GetValue());
            return confirm(dialog);
        });
        frame->_run_menu_command(MenuCommand::SOUND_SETTINGS);
        for (int i = 0; i < 100 && frame->soundfont_loading(); ++i) {
            testing::pump_events(20);
        }
    };
    choose_bank("broken.sf2");
    EXPECT_EQ(message(),
              "The SoundFont broken.sf2 could not be loaded (not a SoundFont). The previous "
              "sounds stay in use.");
    EXPECT_EQ(speech.spoken.back(), message());
    // The very same object, not an equal one: the working preview is kept until a new one has
    // loaded.
    EXPECT_EQ(&frame->midi_preview(), original);
    // The refused path must remain neither in memory nor on disk, or the next start would try it
    // again.
    EXPECT_EQ(settings.sound.soundfont, "");
    EXPECT_EQ(AppSettings::load(directory / "settings.json").sound.soundfont, "");

    choose_bank("good.sf3");
    // The name announced is the one the preview reports, here the recorder's, while the settings
    // file holds the path that was chosen.
    EXPECT_EQ(message(), "Sound loaded: recorder.sf2.");
    EXPECT_NE(&frame->midi_preview(), original);
    EXPECT_EQ(AppSettings::load(directory / "settings.json").sound.soundfont,
              (directory / "good.sf3").string());
}

TEST_F(PreferenceCommandsTest, AWrongSoundFontPathKeepsTheSoundDialogOpen) {
    open();
    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        auto& d = as<SoundSettingsDialog>(dialog);
        // SetValue on a radio button sends no event, so the dialog's handler is called directly
        // after it, here and below.
        d.custom_bank()->SetValue(true);
        d._on_bank_changed();
        d.path_field()->ChangeValue("/tmp/sound.wav");
        press_in(dialog, ALT_O);
        EXPECT_TRUE(dialog.IsShown());
        // With the bundled bank the field is not looked at.
        d.default_bank()->SetValue(true);
        d._on_bank_changed();
        return confirm(dialog);
    });
    frame->_run_menu_command(MenuCommand::SOUND_SETTINGS);
    // Exactly one error: the second OK passes although the .wav path was never corrected.
    EXPECT_EQ(dialogs->errors,
              (std::vector<std::string>{"The sound file must have an .sf2 or .sf3 extension."}));
    EXPECT_EQ(settings.sound.soundfont, "");
    for (int i = 0; i < 100 && frame->soundfont_loading(); ++i) {
        testing::pump_events(20);
    }
}

TEST_F(PreferenceCommandsTest, DiagnosticModeIsSwitchedSavedAndItsLogOpened) {
    open();
    const std::filesystem::path log = directory / "brevino-diagnostics.log";
    frame->_run_menu_command(MenuCommand::DIAGNOSTIC_MODE);
    testing::pump_events(50);
    // The message gives the full path, so the user can find the log without the menu; the file
    // must exist as soon as the mode is on.
    EXPECT_EQ(message(), "Diagnostic mode enabled. Log: " + log.string());
    EXPECT_TRUE(std::filesystem::exists(log));
    EXPECT_TRUE(AppSettings::load(directory / "settings.json").diagnostic_mode);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(MainFrame::menu_id(MenuCommand::DIAGNOSTIC_MODE)));
    frame->_run_menu_command(MenuCommand::DIAGNOSTIC_MODE);
    testing::pump_events(50);
    EXPECT_EQ(message(), "Diagnostic mode disabled. Log: " + log.string());
    EXPECT_FALSE(settings.diagnostic_mode);
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(MainFrame::menu_id(MenuCommand::DIAGNOSTIC_MODE)));
    // Run with the mode already off: the log that was written can still be opened. The path is
    // recorded in `opened_files`.
    frame->_run_menu_command(MenuCommand::OPEN_DIAGNOSTIC_LOG);
    EXPECT_EQ(opened_files, std::vector<std::filesystem::path>{log});
    EXPECT_EQ(message(), "Opening diagnostic log: " + log.string());
}

TEST_F(PreferenceCommandsTest, TheSettingsMenuHoldsEveryPreference) {
    open();
    const wxMenuBar& bar = *frame->GetMenuBar();
    const wxMenu& menu = *bar.GetMenu(static_cast<std::size_t>(bar.FindMenu("Settings")));
    std::vector<std::string> labels;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        // GetItemLabelText leaves out mnemonics and accelerators, so changed shortcuts do not
        // disturb the list. The UTF-8 conversion matters for the ellipsis character.
        labels.push_back(item->GetItemLabelText().utf8_string());
    }
    // Compares order as well as content, so an entry added, moved or renamed in this menu must be
    // changed here too. A separator would count as an entry.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Object announcements…", "FluidSynth…", "Keyboard…",
                                        "Keyboard shortcuts…", "Braille…", "Print engraving…",
                                        "Diagnostic mode", "Open diagnostic log…", "Language"}));
}

}  // namespace
}  // namespace brevino
