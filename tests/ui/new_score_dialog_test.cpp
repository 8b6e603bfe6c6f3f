/*
 * Tests the dialogs that set up a new score, from parsing a time signature and describing a staff
 * in one line to the Score the wizard builds. Wizard tests share a fixture in which
 * ScriptedDialogs answers nested dialogs and records their titles and the errors, while
 * SilentSpeech records what is spoken. The wizard has three pages: two clicks on the Next button
 * reach the last one and a third finishes, after which the test reads the return code and
 * build_score. An answer has to be queued before the action that opens the nested dialog. The
 * staff dialog is also tested alone, and four dialogs are checked for accessible names.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "core/catalogues/instruments.h"
#include "core/catalogues/percussion.h"
#include "core/catalogues/templates.h"
#include "dialog_names.h"
#include "dialog_test_support.h"
#include "io/native/native_format.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/new_score_dialog.h"
#include "ui/dialogs/staff_setup_dialog.h"
#include "ui/dialogs/voice_insert_dialog.h"

namespace brevino {
namespace {

using testing::atk_name;

TEST(TimeSignatureText, WholeNumbersAroundTheFirstSlash) {
    struct Case {
        const char* text;
        std::optional<TimeSignature> time;
    };
    // Empty braces stand for "no value", the result for bad text. Blanks around the slash are
    // accepted, while a zero, a missing part, a letter or a second slash is not. "5/6" has the
    // right form and still fails, so the lower number is checked for more than being whole.
    for (const Case& c : {Case{"6/8", TimeSignature{6, 8}}, Case{"3/4", TimeSignature{3, 4}},
                          Case{"7 / 8", TimeSignature{7, 8}}, Case{"5/6", {}}, Case{"0/4", {}},
                          Case{"4", {}}, Case{"4/4/4", {}}, Case{"x/4", {}}, Case{"/4", {}}}) {
        EXPECT_EQ(parse_time_signature(c.text), c.time) << c.text;
    }
}

TEST(StaffSetupLines, DescribeEachStaffInBothLanguages) {
    // Has no name, so the line falls back to the instrument's name in the requested language:
    // "Cello" or "Violoncello".
    const StaffSetup cello{.program = 42, .clef = "bass"};
    // Its own name is used untranslated, so "Bicí" stays in the English line. The percussion part
    // appears only for this staff, and the transposition is printed with its sign, +0 included.
    const StaffSetup drums{.program = 115,
                           .clef = "alto",
                           .voices = 2,
                           .name = "Bicí",
                           .transposition = -12,
                           .percussion = true,
                           .notation_style = "standard_and_tab"};
    EXPECT_EQ(setup_line(cello, 1, "en"),
              "Staff 1: Cello, bass clef, 1 voices, transposition +0, standard notation");
    EXPECT_EQ(setup_line(cello, 1, "cs"),
              "Osnova 1: Violoncello, basový klíč, hlasů 1, transpozice +0, standardní notace");
    EXPECT_EQ(setup_line(drums, 3, "en"),
              "Staff 3: Bicí, alto clef, 2 voices, transposition -12, percussion, standard "
              "notation and tablature");
    EXPECT_EQ(setup_line(drums, 3, "cs"),
              "Osnova 3: Bicí, altový klíč, hlasů 2, transpozice -12, bicí, standardní notace a "
              "tabulatura");
}

TEST(NewScoreSettingsTest, PercussionStaffGetsTheDefaultMapAndTuning) {
    // The blanks around the title must be trimmed. The time and key signatures are given once for
    // the score and have to reach its staves.
    NewScoreSettings settings{.title = "  Song ", .time_signature = "3/4", .key_signature = -2};
    settings.staves = {StaffSetup{.program = 24,
                                  .voices = 2,
                                  .percussion = true,
                                  .notation_style = "tablature",
                                  .tuning = {1, 2}},
                       StaffSetup{.program = 40}};
    const Score score = build_new_score(settings, "en");
    EXPECT_EQ(score.title, "Song");
    ASSERT_EQ(score.staves.size(), 2u);
    const Staff& guitar = score.staves[0];
    EXPECT_EQ(guitar.percussion_map, DEFAULT_PERCUSSION_MAP);
    // The setup has no name, so the staff takes the instrument's.
    EXPECT_EQ(guitar.name, "Acoustic Guitar (nylon)");
    EXPECT_EQ(guitar.voices.size(), 2u);
    // Voices are numbered from 1, so index 1 holds number 2. The next check makes sure that the
    // second voice, not just the first, has its opening measure in 3/4.
    EXPECT_EQ(guitar.voices[1].number, 2);
    EXPECT_EQ(guitar.voices[1].measures[0].numerator, 3);
    EXPECT_EQ(guitar.key_signature, -2);
    // The map belongs to percussion staves alone; the staff beside it must stay without one.
    EXPECT_TRUE(score.staves[1].percussion_map.empty());
    EXPECT_EQ(score.staves[1].number, 2);
}

class NewScoreDialogTest : public ::testing::Test {
  protected:
    // Shows the dialog with Show, not ShowModal, so the test keeps control and can click through
    // the pages itself. Pumping events lets the window appear and the focus settle. The dialog
    // gets pointers to the two members below, which outlive it because the tests hold it in a
    // local variable.
    std::unique_ptr<NewScoreDialog> open(const std::string& language = "en") {
        auto dialog = std::make_unique<NewScoreDialog>(nullptr, language, &dialogs, &speech);
        dialog->Show();
        testing::pump_events(50);
        return dialog;
    }
    // Shared by the dialogs a test opens, so recorded titles and errors add up over the whole
    // test.
    ScriptedDialogs dialogs;
    SilentSpeech speech;
};

// The score the dialog should build from a template with the given entries.
Score expected_score(const ScoreTemplate& chosen, std::string_view language) {
    Score score;
    // Cleared so that the staves of the template are the only ones, whatever a new Score starts
    // with.
    score.staves = {};
    int number = 1;
    for (const TemplateStaff& staff : chosen.staves) {
        // Staves are numbered from 1 in template order. The transposition comes from the
        // instrument, not from the template, and fields not named here keep the defaults of Staff.
        score.staves.push_back(Staff({.number = number++,
                                      .name = std::string(staff.name(language)),
                                      .clef = std::string(staff.clef),
                                      .midi_program = staff.program,
                                      .transposition = default_transposition(staff.program)}));
    }
    return score;
}

TEST_F(NewScoreDialogTest, FinishingWithDefaultsGivesOneEmptyStaff) {
    auto dialog = open();
    // The third click is made on the last page, where the same button finishes the wizard.
    for (int page = 0; page < 3; ++page) {
        click(dialog->next_button());
    }
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    const Score score = dialog->build_score();
    // Comparing the JSON texts covers what the native format stores in one check and makes a
    // difference readable. The checks after it spell out the defaults, which would otherwise go
    // unnoticed if both sides changed together.
    EXPECT_EQ(score_json_text(score), score_json_text(expected_score(SCORE_TEMPLATES[0], "en")));
    ASSERT_EQ(score.staves.size(), 1u);
    EXPECT_EQ(score.staves[0].voices.size(), 1u);
    EXPECT_EQ(score.staves[0].voices[0].measures.size(), 1u);
    EXPECT_EQ(score.staves[0].key_signature, 0);
    EXPECT_EQ(score.tempo_bpm, 120);
}

TEST_F(NewScoreDialogTest, EveryTemplateBuildsItsScore) {
    for (const std::string language : {"en", "cs"}) {
        for (std::size_t i = 0; i < SCORE_TEMPLATES.size(); ++i) {
            // A new dialog for each template and language, so no staves carry over from the
            // previous choice.
            auto dialog = open(language);
            click(dialog->next_button());
            click(dialog->next_button());
            // Templates are chosen on the last page, hence the two clicks before and the single
            // one after.
            choose(dialog->template_choice(), static_cast<int>(i));
            click(dialog->next_button());
            ASSERT_EQ(dialog->GetReturnCode(), wxID_OK);
            EXPECT_EQ(score_json_text(dialog->build_score()),
                      score_json_text(expected_score(SCORE_TEMPLATES[i], language)))
                << SCORE_TEMPLATES[i].key << " " << language;
        }
    }
}

TEST_F(NewScoreDialogTest, PagesFocusTheirFirstControlAndCheckTheTimeSignature) {
    auto dialog = open("cs");
    EXPECT_EQ(dialog->page(), 0);
    EXPECT_FALSE(dialog->back_button()->IsEnabled());
    EXPECT_EQ(wxWindow::FindFocus(), dialog->title_field());
    click(dialog->next_button());
    EXPECT_EQ(wxWindow::FindFocus(), dialog->time_field());
    EXPECT_TRUE(dialog->back_button()->IsEnabled());
    // ChangeValue sets the text without sending a text event, so the value is judged when Next is
    // clicked.
    dialog->time_field()->ChangeValue("5/6");
    click(dialog->next_button());
    // A rejected time signature keeps the wizard on its page and reports exactly one error.
    EXPECT_EQ(dialog->page(), 1);
    EXPECT_EQ(dialogs.errors,
              std::vector<std::string>{"Neplatný takt. Použijte například 4/4 nebo 7/8."});
    dialog->time_field()->ChangeValue("7 / 8");
    click(dialog->next_button());
    EXPECT_EQ(dialog->page(), 2);
    EXPECT_EQ(wxWindow::FindFocus(), dialog->template_choice());
    EXPECT_EQ(dialog->next_button()->GetLabel().utf8_string(), "&Dokončit");
    // Going back must also restore the caption, as one button serves as both Next and Finish.
    click(dialog->back_button());
    EXPECT_EQ(dialog->page(), 1);
    EXPECT_EQ(dialog->next_button()->GetLabel().utf8_string(), "&Další");
}

TEST_F(NewScoreDialogTest, EscapeOrCancelOnAnyPageCreatesNothing) {
    for (const KeyPress& key : {ESCAPE, ALT_C}) {
        // The page number is also the number of clicks needed to reach it, so 0 cancels at once
        // and 2 cancels on the last page.
        for (int page = 0; page < 3; ++page) {
            auto dialog = open();
            for (int i = 0; i < page; ++i) {
                click(dialog->next_button());
            }
            press_in(*dialog, key);
            EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL) << page;
            EXPECT_FALSE(dialog->IsShown());
        }
    }
}

TEST_F(NewScoreDialogTest, ChoosingATemplateReplacesStavesAndSpeaksItsDescription) {
    auto dialog = open();
    // Queued first because _on_add opens the staff dialog and takes its answer before it returns.
    dialogs.answers.push_back(confirm);
    dialog->_on_add();
    ASSERT_EQ(dialog->staff_setups().size(), 2u);
    EXPECT_EQ(dialog->staff_list()->GetSelection(), 1);
    choose(dialog->template_choice(), 1);
    const std::string description(SCORE_TEMPLATES[1].description("en"));
    EXPECT_EQ(dialog->description_field()->GetValue().utf8_string(), description);
    // Exactly one text: neither opening the wizard nor adding a staff may have spoken through this
    // object.
    EXPECT_EQ(speech.spoken, std::vector<std::string>{description});
    EXPECT_EQ(dialog->staff_setups(), template_setups(SCORE_TEMPLATES[1], "en"));
    EXPECT_EQ(dialog->staff_list()->GetString(0).utf8_string(),
              "Staff 1: Piano – right hand, treble clef, 1 voices, transposition +0, standard "
              "notation");
    EXPECT_EQ(dialog->staff_list()->GetSelection(), 1);  // stays where it was
}

TEST_F(NewScoreDialogTest, RemoveKeepsTheLastStaffAndEditReplacesTheSelected) {
    auto dialog = open();
    // With a single staff left the command does nothing, so the list cannot become empty.
    dialog->_on_remove();
    EXPECT_EQ(dialog->staff_setups().size(), 1u);
    // Plays the user inside the nested dialog. The cast to a reference throws if another kind of
    // dialog opens, and the value returned by confirm serves as the dialog's result.
    dialogs.answers.push_back([](AccessibleDialog& shown) {
        auto& staff = dynamic_cast<StaffSetupDialog&>(shown);
        staff.voices_field()->SetValue(3);
        staff.percussion_box()->SetValue(true);
        return confirm(shown);
    });
    dialog->_on_edit();
    EXPECT_EQ(dialog->staff_setups()[0].voices, 3);
    EXPECT_TRUE(dialog->staff_setups()[0].percussion);
    EXPECT_EQ(dialog->staff_list()->GetSelection(), 0);
    // A cancelled dialog must not add a staff, so the count below stays at 1.
    dialogs.answers.push_back([](AccessibleDialog& shown) {
        press_in(shown, ESCAPE);
        return shown.GetReturnCode();
    });
    dialog->_on_add();
    EXPECT_EQ(dialog->staff_setups().size(), 1u);
    // Two titles for edit and add; the refused removal opened no dialog.
    EXPECT_EQ(dialogs.titles, (std::vector<std::string>{"Staff instrument", "Staff instrument"}));
}

TEST(StaffSetupDialogTest, ChangingTheInstrumentAppliesItsDefaults) {
    StaffSetupDialog dialog(nullptr, "en", StaffSetup{.program = 0, .name = "My piano"});
    EXPECT_EQ(dialog.name_field()->GetValue(), "My piano");
    // Groups hold eight programs each, counted from 0, so group 8 and instrument 7 give 8 * 8 + 7
    // = 71. Choosing group 5 later selects its first instrument, 5 * 8 + 0 = 40.
    choose(dialog.group_choice(), 8);       // reeds
    choose(dialog.instrument_choice(), 7);  // clarinet
    const StaffSetup setup = dialog.get_setup();
    EXPECT_EQ(setup.program, 71);
    EXPECT_EQ(setup.clef, "treble");
    EXPECT_EQ(setup.transposition, -2);
    // Choosing an instrument replaces even a name the user had given, here "My piano".
    EXPECT_EQ(setup.name, "Clarinet");
    choose(dialog.group_choice(), 5);  // strings: the first is the violin
    EXPECT_EQ(dialog.get_setup().program, 40);
    EXPECT_EQ(dialog.name_field()->GetValue(), "Violin");
}

TEST(StaffSetupDialogTest, OpeningShowsTheSetupAsItIs) {
    // The values are deliberately unusual for a cello, so the comparison fails if opening the
    // dialog applies the instrument's defaults as a change of instrument does.
    const StaffSetup cello{.program = 42,
                           .clef = "treble",
                           .voices = 2,
                           .name = "Vc.",
                           .transposition = 5,
                           .notation_style = "tablature"};
    StaffSetupDialog dialog(nullptr, "cs", cello);
    EXPECT_EQ(dialog.get_setup(), cello);
    EXPECT_EQ(dialog.instrument_choice()->GetStringSelection().utf8_string(), "Violoncello");
    // A name of blanks counts as none, and the instrument's name in the dialog's language takes
    // its place.
    dialog.name_field()->ChangeValue("   ");
    EXPECT_EQ(dialog.get_setup().name, "Violoncello");
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "Nástroj osnovy");
}

// Every control is named after the label before it ("&" and the colon
// dropped); those without a label carry their own name.
TEST(DialogNamesTest, EveryControlIsNamedAfterItsLabel) {
    // Declared before the dialogs that point to it, so it is destroyed after them.
    SilentSpeech speech;
    for (const std::string language : {"en", "cs"}) {
        std::vector<std::unique_ptr<AccessibleDialog>> shown;
        shown.push_back(std::make_unique<NewScoreDialog>(nullptr, language, nullptr, &speech));
        shown.push_back(std::make_unique<StaffSetupDialog>(nullptr, language));
        shown.push_back(std::make_unique<VoiceInsertDialog>(nullptr, language));
        shown.push_back(std::make_unique<AboutDialog>(nullptr, "0.8.21", language));
        for (const auto& dialog : shown) {
            for (const auto& [control, label] : testing::dialog_controls(dialog.get())) {
                const std::string name = atk_name(control);
                EXPECT_FALSE(name.empty())
                    << dialog->GetTitle() << " " << control->GetClassInfo()->GetClassName();
                if (!label.empty()) {
                    // The expected name goes through the same accessible_label function that the
                    // dialogs offer, so this checks which label a control got, not how the label
                    // is shortened.
                    EXPECT_EQ(name, AccessibleDialog::accessible_label(wxString::FromUTF8(label))
                                        .utf8_string());
                }
                // A button is named by its own caption, which is checked even when no label stands
                // before it.
                if (auto* button = dynamic_cast<wxButton*>(control)) {
                    EXPECT_EQ(name,
                              AccessibleDialog::accessible_label(button->GetLabel()).utf8_string());
                }
            }
        }
    }
}

}  // namespace
}  // namespace brevino

namespace brevino {
namespace {

// Alt+O, the key that confirms every dialog, finishes the wizard too, and
// Enter in the staff list finishes instead of opening a staff dialog.
TEST_F(NewScoreDialogTest, AltOAndEnterInTheStaffListFinish) {
    {
        auto dialog = open("cs");
        // Pressed on the first page, so the wizard finishes with its defaults without visiting the
        // other two.
        press_in(*dialog, ALT_O);
        EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
        EXPECT_FALSE(dialog->IsShown());
    }
    {
        auto dialog = open("en");
        click(dialog->next_button());
        dialog->time_field()->ChangeValue("5/6");
        click(dialog->next_button());
        // Alt+O must run the same check as Next: it reports the second error and leaves the wizard
        // open on page 1. The count of 2 also relies on the block above having caused no error.
        press_in(*dialog, ALT_O);
        EXPECT_TRUE(dialog->IsShown()) << "a bad time signature stops it";
        EXPECT_EQ(dialog->page(), 1);
        EXPECT_EQ(dialogs.errors.size(), 2U) << "the Next button's and Alt+O's";
    }
    {
        auto dialog = open("cs");
        click(dialog->next_button());
        click(dialog->next_button());
        dialog->staff_list()->SetFocus();
        // The key event is built by hand and given straight to the list's handler, with the list
        // set as its source as for a real key press.
        wxKeyEvent enter(wxEVT_KEY_DOWN);
        enter.m_keyCode = WXK_RETURN;
        enter.SetEventObject(dialog->staff_list());
        dialog->staff_list()->GetEventHandler()->ProcessEvent(enter);
        EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
        // The titles cover the whole test, so this also holds for the two blocks above.
        EXPECT_TRUE(dialogs.titles.empty()) << "no staff dialog opened";
    }
}

TEST_F(NewScoreDialogTest, KeysAreOfferedByTheirNames) {
    struct Case {
        const char* language;
        int index;
        const char* label;
    };
    // The keys run from flats to sharps with C major at index 7, so an index is the number of
    // sharps plus 7, flats counting as negative: one sharp is 8 and two flats are 5.
    for (const Case& c :
         {Case{"cs", 8, "G dur (1 křížek)"}, Case{"en", 8, "G major (1 sharp)"},
          Case{"cs", 7, "C dur (bez předznamenání)"}, Case{"en", 5, "B flat major (2 flats)"}}) {
        auto dialog = open(c.language);
        EXPECT_EQ(dialog->key_choice()->GetString(static_cast<unsigned int>(c.index)).utf8_string(),
                  c.label);
    }
}

}  // namespace
}  // namespace brevino
