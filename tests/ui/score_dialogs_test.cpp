// The score dialogs from the window: properties, mixer, linked parts and
// the review, each through the dialog runner as the user works them.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "frame_test_fixture.h"
#include "ui/dialogs/linked_parts_dialog.h"
#include "ui/dialogs/mixer_dialog.h"
#include "ui/dialogs/review_dialog.h"
#include "ui/dialogs/score_properties_dialog.h"

namespace brevino {
namespace {

using enum MenuCommand;

// Works the score dialogs through the main window and checks what reaches the score, the undo
// history, the message and the speech. A test first queues a lambda in dialogs->answers, then
// fires the shortcut; the scripted runner shows the dialog without a modal loop, hands it to that
// lambda and returns its result, so the dialog is finished when press comes back. The lambda casts
// to the concrete dialog, works its fields and ends with confirm or with Escape. The last two
// tests build the review dialog directly, without the runner.
int cancel(AccessibleDialog& dialog) {
    press_in(dialog, ESCAPE);
    return dialog.GetReturnCode();
}

class ScoreDialogsTest : public MainFrameTest {
  protected:
    void open_blank(const std::string& language = "en") {
        open(language);
        new_score();
    }
    // A second staff named "Viola", the cursor back on the first.
    void add_viola() {
        // Accepts the insert dialog as it stands. The answer has to be queued first, because the
        // command runs the dialog before it returns.
        dialogs->answers.push_back([](AccessibleDialog& dialog) { return confirm(dialog); });
        frame->_run_menu_command(INSERT_STAFF);
        prompts->text_answers.push_back("Viola");
        // Naming acts on the staff at the cursor, and inserting has just moved the cursor into the
        // new staff, so "Viola" goes to staff index 1.
        frame->_run_menu_command(STAFF_NAME);
    }
    // Gives a reference to the live score. A test that compares before and after needs a copy, as
    // the mixer test takes.
    const Score& score() const { return frame->editor().score(); }
};

TEST_F(ScoreDialogsTest, PropertiesAreWrittenTrimmedInOneStep) {
    for (const std::string language : {"en", "cs"}) {
        SCOPED_TRACE(language);
        open_blank(language);
        // Read after the score is created, so whatever that did to the history is not counted.
        const std::size_t depth = frame->editor().undo_depth();
        dialogs->answers.push_back([](AccessibleDialog& dialog) {
            auto& properties = dynamic_cast<ScorePropertiesDialog&>(dialog);
            // The spaces at both ends must be gone from the stored title, while the field itself
            // may hold them.
            properties.title_field()->ChangeValue("  Sonatina ");
            properties.authors_field()->ChangeValue("A. Composer");
            properties.tempo_field()->SetValue(90);
            return confirm(dialog);
        });
        press({.code = 'P', .ctrl = true, .alt = true});
        EXPECT_EQ(score().title, "Sonatina");
        EXPECT_EQ(score().authors, "A. Composer");
        EXPECT_EQ(score().tempo_bpm, 90);
        // Title, authors and tempo change together, so one undo must take back the three of them.
        EXPECT_EQ(frame->editor().undo_depth(), depth + 1);
        EXPECT_NE(title().find("Sonatina"), std::string::npos);
        EXPECT_EQ(message(), language == "cs" ? "Vlastnosti partitury byly uloženy."
                                              : "Score properties were saved.");
        // Destroy only schedules a top-level window for deletion. Pumping events lets it go before
        // the next language opens its own.
        frame->Destroy();
        testing::pump_events(20);
    }
}

TEST_F(ScoreDialogsTest, WithoutADocumentTheScoreDialogsSaySo) {
    open("en");
    for (const MenuCommand command : {SCORE_PROPERTIES, SCORE_REVIEW, LINKED_PARTS}) {
        // The marker overwrites the previous message, so the text found below must come from this
        // command. No dialog answer is queued either: a dialog that opened would fail the test.
        frame->announce("marker");
        frame->_run_menu_command(command);
        // The first 17 characters are exactly "No score is open."; the advice that follows it is
        // left out of the comparison.
        EXPECT_EQ(message().substr(0, 17), "No score is open.");
    }
    // The File menu's score items wait for a document.
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(MainFrame::menu_id(SCORE_PROPERTIES)));
    new_score();
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(MainFrame::menu_id(SCORE_PROPERTIES)));
}

TEST_F(ScoreDialogsTest, TheMixerKeepsAWorkingCopyPerStaff) {
    open_blank();
    add_viola();
    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        auto& mixer = dynamic_cast<MixerDialog&>(dialog);
        // The mixer opens on the first staff, so this volume belongs to staff 0.
        mixer.volume_field()->SetValue(70);
        // Switching staves has to store the fields in the working copy before loading the other
        // staff. Staff 0 keeps 70, staff 1 shows its own 100, and going back shows 70 again,
        // unmuted.
        choose(mixer.staff_choice(), 1);
        EXPECT_EQ(mixer.volume_field()->GetValue(), 100);
        mixer.mute_box()->SetValue(true);
        choose(mixer.staff_choice(), 0);
        EXPECT_EQ(mixer.volume_field()->GetValue(), 70);
        EXPECT_FALSE(mixer.mute_box()->GetValue());
        return cancel(dialog);
    });
    // A copy, since score() would otherwise follow the live score and the comparison would prove
    // nothing.
    const Score before = score();
    press({.code = 'X', .ctrl = true, .alt = true});
    EXPECT_EQ(score(), before);

    dialogs->answers.push_back([](AccessibleDialog& dialog) {
        auto& mixer = dynamic_cast<MixerDialog&>(dialog);
        // The pan is set on staff 0 and the solo on staff 1, so the OK must write back both staves
        // and not just the one in view.
        mixer.pan_field()->SetValue(10);
        choose(mixer.staff_choice(), 1);
        mixer.solo_box()->SetValue(true);
        return confirm(dialog);
    });
    // Taken after the cancelled round, so the single step expected below belongs to the confirmed
    // one.
    const std::size_t depth = frame->editor().undo_depth();
    press({.code = 'X', .ctrl = true, .alt = true});
    EXPECT_EQ(score().staves[0].pan, 10);
    EXPECT_TRUE(score().staves[1].solo);
    EXPECT_FALSE(score().staves[0].solo);
    EXPECT_EQ(frame->editor().undo_depth(), depth + 1);
    EXPECT_EQ(message(), "Mixer settings saved.");
}

TEST_F(ScoreDialogsTest, LinkedPartsAreAddedEditedAndRemovedOnACopy) {
    open_blank();
    add_viola();
    const std::string staff_one = score().staves[0].name;
    dialogs->answers.push_back([&](AccessibleDialog& dialog) {
        auto& parts = dynamic_cast<PartsDialog&>(dialog);
        // A blank name adds nothing.
        prompts->text_answers.push_back("   ");
        // The name is blank after trimming, so the part is dropped before the staves are asked
        // for; no multiple choice answer is queued for it.
        parts._add();
        EXPECT_TRUE(parts.parts().empty());
        prompts->text_answers.push_back(" Strings ");
        prompts->multiple_choice_answers.push_back(std::vector<int>{0, 1});
        parts._add();
        prompts->text_answers.push_back("Viola part");
        prompts->multiple_choice_answers.push_back(std::vector<int>{1});
        parts._add();
        // Shows that the name was trimmed and that the choices 0 and 1 became the names of both
        // staves, in score order.
        EXPECT_EQ(parts.list()->GetString(0).utf8_string(), "Strings: " + staff_one + ", Viola");
        // Editing asks with the part's own name and staves.
        parts.list()->SetSelection(1);
        prompts->text_answers.push_back("Viola solo");
        prompts->multiple_choice_answers.push_back(std::vector<int>{1});
        parts._edit();
        // Index 2 of a recorded text question is the text it was prefilled with; the second member
        // of a recorded multiple choice holds the staves already ticked.
        EXPECT_EQ(prompts->text_entries.back()[2], "Viola part");
        EXPECT_EQ(prompts->multiple_choices.back().second, std::vector<int>{1});
        parts.list()->SetSelection(0);
        parts._remove();
        // With row 0 gone the edited part moves up into its place, and the selection stays on row
        // 0 so the keyboard user keeps a current item.
        EXPECT_EQ(parts.list()->GetSelection(), 0);
        return confirm(dialog);
    });
    const std::size_t depth = frame->editor().undo_depth();
    press({.code = 'R', .ctrl = true, .alt = true});
    ASSERT_EQ(score().parts.size(), 1U);
    // Choices count staves from 0 but a part stores them from 1: the ticked index 1 is saved as
    // staff 2.
    EXPECT_EQ(score().parts[0], PartDefinition("Viola solo", {2}));
    EXPECT_EQ(frame->editor().undo_depth(), depth + 1);
    EXPECT_EQ(message(), "Linked parts saved. Parts: 1.");
}

TEST_F(ScoreDialogsTest, TheReviewListsTheFindingsAndGoesToOne) {
    open_blank();
    add_viola();
    // Two measures in the viola's staff, the first of them unfilled.
    press({.code = 'C'});
    frame->_run_menu_command(INSERT_MEASURE_AFTER);
    press({.code = WXK_UP, .ctrl = true, .shift = true});
    // The same review the dialog should show, computed from the score as it stands before the
    // shortcut, serves as the expected list.
    std::vector<ReviewIssue> expected = review_score(score(), "en");
    std::vector<std::string> lines;
    std::optional<ReviewIssue> located;
    dialogs->answers.push_back([&](AccessibleDialog& dialog) {
        auto& review = dynamic_cast<ScoreReviewDialog&>(dialog);
        for (unsigned line = 0; line < review.list()->GetCount(); ++line) {
            lines.push_back(review.list()->GetString(line).utf8_string());
        }
        for (unsigned line = 0; line < expected.size(); ++line) {
            // A location is optional and holds staff, voice and measure from 0, so a first element
            // of 1 means the viola. A finding without a location is passed over.
            if (expected[line].location() && std::get<0>(*expected[line].location()) == 1) {
                review.list()->SetSelection(static_cast<int>(line));
                located = expected[line];
                break;
            }
        }
        return confirm(dialog);
    });
    press({.code = 'K', .ctrl = true, .alt = true});
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t line = 0; line < lines.size(); ++line) {
        EXPECT_EQ(lines[line], review_line(expected[line], "en"));
    }
    // Guards the dereference that follows; nothing is located if the viola's staff has no finding.
    ASSERT_TRUE(located.has_value()) << "no finding on the viola's staff";
    const auto [staff, voice, measure] = *located->location();
    EXPECT_EQ(frame->editor().cursor().staff, staff);
    EXPECT_EQ(frame->editor().cursor().voice, voice);
    EXPECT_EQ(frame->editor().cursor().measure, measure);
    EXPECT_EQ(frame->editor().cursor().insertion_index, 0);
    // The finding, then what stands where it sent the cursor.
    const std::string place = "measure " + std::to_string(measure + 1);
    EXPECT_EQ(message().rfind(located->message, 0), 0u) << message();
    // The search starts behind the finding's own text, which may name the same measure and would
    // match by itself.
    EXPECT_NE(message().find(place, located->message.size()), std::string::npos) << message();
    ASSERT_FALSE(speech.spoken.empty());
    EXPECT_NE(speech.spoken.back().find(place), std::string::npos) << speech.spoken.back();
    // The dialog spoke its first line through the window's own speech,
    // after the summary.
    const auto summary = std::find_if(speech.spoken.begin(), speech.spoken.end(),
                                      [](const std::string& text) {
                                          return text.starts_with("Review complete.");
                                      });
    ASSERT_NE(summary, speech.spoken.end());
    // Ensures a line follows the summary before the next check reads it.
    ASSERT_NE(summary + 1, speech.spoken.end());
    EXPECT_EQ(*(summary + 1), review_line(expected.front(), "en"));
}

TEST_F(ScoreDialogsTest, TheReviewSummaryIsSpokenBeforeTheList) {
    open_blank("cs");
    const std::vector<ReviewIssue> issues = review_score(score(), "cs");
    dialogs->answers.push_back(cancel);
    press({.code = 'K', .ctrl = true, .alt = true});
    // Counts only two severities, while the total in the message is the size of the whole list, so
    // the total may exceed errors plus warnings.
    const auto errors = std::count_if(issues.begin(), issues.end(),
                                      [](const ReviewIssue& i) { return i.severity == "error"; });
    const auto warnings = std::count_if(
        issues.begin(), issues.end(), [](const ReviewIssue& i) { return i.severity == "warning"; });
    EXPECT_EQ(message(), "Kontrola dokončena. Chyby: " + std::to_string(errors) +
                             ", varování: " + std::to_string(warnings) +
                             ", celkem zjištění: " + std::to_string(issues.size()) + ".");
}

// The window's summary is still being spoken as the dialog opens: the first
// finding follows it instead of cutting it off, with its figures in words.
TEST_F(ScoreDialogsTest, TheReviewSpeaksItsFirstFindingAfterTheSummary) {
    struct Case {
        const char* language;
        ReviewIssue issue;
        const char* spoken;
    };
    const Case cases[] = {
        {"cs",
         {"warning", "incomplete_measure",
          "Osnova 1, hlas 1, takt 3: chybí rytmická hodnota 1/4 celé noty.", 0, 0, 2},
         "varování: Osnova 1, hlas 1, takt 3: chybí rytmická hodnota jedna čtvrtina celé noty."},
        {"en",
         {"error", "overfull_measure", "Staff 1, voice 1, measure 2: overfull by 3/8 whole notes.",
          0, 0, 1},
         "error: Staff 1, voice 1, measure 2: overfull by 3 eighths whole notes."},
    };
    for (const Case& c : cases) {
        SilentSpeech review_speech;
        // With its own speech object the record holds just what this dialog says, without the
        // window's lines.
        ScoreReviewDialog dialog(nullptr, {c.issue}, c.language, &review_speech);
        dialog.Show();
        testing::pump_events(30);
        dialog.Hide();
        // Showing the dialog a second time must not repeat the finding: one spoken line is
        // expected after both showings.
        dialog.Show();
        EXPECT_EQ(review_speech.spoken, std::vector<std::string>{c.spoken});
        // False means the line was queued behind running speech instead of cutting it off.
        EXPECT_EQ(review_speech.interrupted, std::vector<bool>{false});
    }
}

TEST_F(ScoreDialogsTest, AReviewWithoutFindingsOffersOnlyClose) {
    open("en");
    ScoreReviewDialog dialog(frame, {}, "en");
    // An empty review still has one row, so there is something to read on focus. That row is text,
    // not a finding, hence no selected issue and no OK button to go to one.
    EXPECT_EQ(dialog.list()->GetCount(), 1U);
    EXPECT_EQ(dialog.list()->GetString(0).utf8_string(), "No problems were found.");
    EXPECT_EQ(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_FALSE(dialog.selected_issue().has_value());
}

}  // namespace
}  // namespace brevino
