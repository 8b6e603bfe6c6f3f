/*
 * Drives the dialogs by key presses and checks their return codes, settings, texts and accessible
 * names. Some dialogs are shown without a modal loop and get their keys through press_in(). Others
 * run through ScriptedDialogs, which needs an answer queued before run() is called; the answer
 * acts on the open dialog and supplies the result. The About text is also checked without a
 * window, from the entry list passed in.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <fluidsynth.h>

#include "dialog_names.h"
#include "dialog_test_support.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/about_text.h"
#include "ui/dialogs/voice_insert_dialog.h"

namespace brevino {
namespace {

using testing::atk_name;

// A dialog whose OK checks its values: pressing OK counts the check and
// keeps the dialog open, as a failed check does.
struct CheckingDialog : AccessibleDialog {
    // Passing wxOK alone builds the dialog without a Cancel button, which the modal test below
    // needs.
    explicit CheckingDialog(long buttons = wxOK | wxCANCEL)
        : AccessibleDialog(nullptr, "Check", "en") {
        auto* layout = new wxBoxSizer(wxVERTICAL);
        layout->Add(CreateStdDialogButtonSizer(buttons));
        SetSizerAndFit(layout);
    }
    // The base handler is not called, so the dialog neither closes nor sets a return code.
    void _on_ok() override { ++checks; }
    int checks = 0;
};

TEST(AccessibleDialogKeys, StandardKeysPressTheButtons) {
    struct Case {
        KeyPress key;
        int result;
    };
    for (const Case& c :
         {Case{ALT_O, wxID_OK}, Case{ALT_C, wxID_CANCEL}, Case{ESCAPE, wxID_CANCEL}}) {
        // A fresh dialog for each key, since the return code and the closed state of the last one
        // would hide a key that does nothing.
        VoiceInsertDialog dialog(nullptr, "en");
        dialog.Show();
        testing::pump_events(30);
        press_in(dialog, c.key);
        EXPECT_EQ(dialog.GetReturnCode(), c.result) << c.key.code;
        EXPECT_FALSE(dialog.IsShown()) << c.key.code;
    }
}

TEST(AccessibleDialogKeys, AltORunsTheButtonsCheckAndNothingWhenDisabled) {
    CheckingDialog dialog;
    dialog.Show();
    press_in(dialog, ALT_O);
    EXPECT_EQ(dialog.checks, 1);
    EXPECT_TRUE(dialog.IsShown());
    // With OK disabled the key must not reach the check by another way: the count stays at 1.
    dialog.FindWindow(wxID_OK)->Disable();
    press_in(dialog, ALT_O);
    EXPECT_EQ(dialog.checks, 1);
    EXPECT_TRUE(dialog.IsShown());
}

TEST(AccessibleDialogKeys, WithoutCancelButtonTheKeysEndTheModalDialog) {
    for (const KeyPress& key : {ALT_C, ESCAPE}) {
        CheckingDialog dialog(wxOK);
        // A guard that ends the loop should the key fail, so the test
        // fails instead of waiting.
        wxTimer guard;
        // The guard ends the loop with wxID_ABORT after ten seconds, which the comparison with
        // wxID_CANCEL reports as a failure.
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(wxID_ABORT); });
        guard.StartOnce(10000);
        // ShowModal() blocks, so the key press has to be queued beforehand; it runs once the modal
        // loop processes events.
        wxTheApp->CallAfter([&dialog, key] { press_in(dialog, key); });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL) << key.code;
        // The handler refers to the dialog, so the timer must not fire once the loop has ended.
        guard.Stop();
    }
}

TEST(AccessibleDialogNames, LabelGivesNameOfControlAndItsInnerField) {
    struct Case {
        const char* label;
        const char* name;
    };
    wxDialog dialog(nullptr, wxID_ANY, "Names");
    // Trailing colons go, even two of them, and so does the mnemonic mark, while the ellipsis
    // stays: "&Přidat…" becomes "Přidat…".
    for (const Case& c : {Case{"Znaků na řádku:", "Znaků na řádku"}, Case{"&Přidat…", "Přidat…"},
                          Case{"Tempo::", "Tempo"}}) {
        auto* spin = new wxSpinCtrl(&dialog, wxID_ANY);
        AccessibleDialog::_set_accessible_name(spin, wxString::FromUTF8(c.label));
        // The name must agree in three places: the window, its native GTK widget and wxWidgets'
        // own name.
        EXPECT_EQ(atk_name(spin), c.name);
        EXPECT_EQ(atk_name(static_cast<GtkWidget*>(spin->GetHandle())), c.name);
        EXPECT_EQ(spin->GetName().utf8_string(), c.name);
    }
}

TEST(VoiceInsertDialogTest, SettingsFollowTheChoices) {
    struct Case {
        int position;
        int stems;
        VoiceInsertSettings settings;
    };
    // Position 0 is above and 1 below; stems 0, 1 and 2 are auto, up and down. The dialog is in
    // Czech, yet the settings keep these English identifiers.
    for (const Case& c : {Case{1, 0, {"below", "auto"}}, Case{0, 1, {"above", "up"}},
                          Case{1, 2, {"below", "down"}}}) {
        VoiceInsertDialog dialog(nullptr, "cs");
        dialog.position_choice()->SetSelection(c.position);
        dialog.stem_choice()->SetSelection(c.stems);
        EXPECT_EQ(dialog.get_settings(), c.settings);
    }
}

TEST(VoiceInsertDialogTest, ConfirmedUntouchedGivesBelowAndAutomatic) {
    ScriptedDialogs dialogs;
    // Confirming without touching a control shows the defaults the dialog opens with.
    dialogs.answers.push_back(confirm);
    VoiceInsertDialog dialog(nullptr, "en");
    ASSERT_EQ(dialogs.run(dialog), wxID_OK);
    EXPECT_EQ(dialog.get_settings(), (VoiceInsertSettings{"below", "auto"}));
    EXPECT_EQ(dialog.GetTitle(), "Insert voice");
    EXPECT_EQ(atk_name(dialog.position_choice()), "Voice position");
    EXPECT_EQ(atk_name(dialog.stem_choice()), "Stem direction");
}

TEST(AboutTextTest, HeadEntriesAndClosingLineInBothLanguages) {
    // The entries are made up, so the expected text depends on the layout alone: each entry gets
    // its own bullet line between the heading and the closing line.
    const std::vector<std::string> entries = {"A 1 — MIT License", "B 2 — LGPL"};
    EXPECT_EQ(about_text("0.8.21", "en", entries),
              "Brevino 0.8.21\nAccessible keyboard-first music notation editor.\n\n"
              "Third-party software and data:\n\n• A 1 — MIT License\n• B 2 — LGPL\n\n"
              "Full license texts are distributed with the application and in THIRD_PARTY.md.");
    EXPECT_EQ(about_text("0.8.21", "cs", entries),
              "Brevino 0.8.21\nPřístupný editor not ovládaný především klávesnicí.\n\n"
              "Software a data třetích stran:\n\n• A 1 — MIT License\n• B 2 — LGPL\n\n"
              "Úplné texty licencí jsou distribuovány s aplikací a uvedeny v THIRD_PARTY.md.");
}

TEST(AboutTextTest, EntriesNameWhatTheProgramRunsWithAndTheirLicences) {
    // The font path does not exist, which must give a "not found" entry instead of dropping the
    // SoundFont line.
    const std::vector<std::string> entries = third_party_entries("en", "/no/such/font.sf2");
    const auto has = [&](const std::string& text) {
        return std::ranges::any_of(
            entries, [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    // The expected version is asked from the linked library, so the check holds for whichever
    // FluidSynth is installed.
    EXPECT_TRUE(has(std::string("FluidSynth ") + fluid_version_str() + " — LGPL-2.1-or-later"));
    EXPECT_TRUE(has("GNU LilyPond 2.")) << "lilypond is on PATH here";
    EXPECT_TRUE(has("SoundFont (not found)"));
    for (const char* component : {"wxWidgets 3.2", "GTK 3.", "LAME ", "Lua 5.4", "pugixml 1.",
                                  "libzip 1.", "simdjson ", "speech-dispatcher"}) {
        EXPECT_TRUE(has(component)) << component;
    }
    for (const std::string& line : entries) {
        // The dash separates a component from its licence, so an entry without one would lack the
        // licence.
        EXPECT_NE(line.find(" — "), std::string::npos) << line;
    }
    const std::vector<std::string> found =
        third_party_entries("en", "/usr/share/sounds/sf2/TimGM6mb.sf2");
    EXPECT_TRUE(std::ranges::any_of(found, [](const std::string& line) {
        return line.starts_with("SoundFont TimGM6mb1.sf2 (/usr/share/sounds/sf2/TimGM6mb.sf2)");
    }));
}

TEST(AboutDialogTest, ReadsFromTheTopAndCloses) {
    ScriptedDialogs dialogs;
    // Escape closes the dialog, and its return code is handed back as the result of the run.
    dialogs.answers.push_back([](AccessibleDialog& dialog) {
        press_in(dialog, ESCAPE);
        return dialog.GetReturnCode();
    });
    AboutDialog dialog(nullptr, "0.8.21", "cs");
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "O programu");
    EXPECT_TRUE(dialog.information()->GetValue().utf8_string().starts_with("Brevino 0.8.21\n"));
    // The insertion point at 0 lets a screen reader start at the first line and not at the end of
    // the text.
    EXPECT_EQ(dialog.information()->GetInsertionPoint(), 0);
    EXPECT_EQ(atk_name(dialog.information()), "Informace o programu");
    EXPECT_EQ(dialogs.run(dialog), wxID_CANCEL);
}

}  // namespace
}  // namespace brevino
