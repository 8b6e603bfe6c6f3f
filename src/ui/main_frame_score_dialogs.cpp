// The score-wide dialogs (properties, review, linked parts, mixer) and the
// questions the structure commands ask.
#include <wx/textctrl.h>

#include <algorithm>
#include <charconv>

#include "core/review/review.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/linked_parts_dialog.h"
#include "ui/dialogs/mixer_dialog.h"
#include "ui/dialogs/new_score_settings.h"
#include "ui/dialogs/review_dialog.h"
#include "ui/dialogs/score_properties_dialog.h"
#include "ui/main_frame.h"
#include "ui/structure_input.h"

namespace brevino {
namespace {

// Runs a dialog that edits a copy of the score's values; on OK applies them
// to the score as one undo step. False when the user cancelled.
template <class Dialog>
bool run_and_apply(Dialog& dialog, DialogRunner& runner, Editor& editor) {
    // On cancel the editor is not touched at all, so no empty undo step appears.
    if (runner.run(dialog) != wxID_OK) {
        return false;
    }
    // The dialog is captured by reference and must live until change_score returns; the callers
    // keep it as a local variable.
    editor.change_score([&dialog](Score& score) { dialog.apply(score); });
    return true;
}

}  // namespace

// The index of the choice counts from zero, in the order of the given choices, and nullopt means
// the user backed out. Callers use it directly to index the table their labels came from.
std::optional<int> MainFrame::_choose(std::string_view caption, std::string_view prompt,
                                      const std::vector<std::string>& choices) {
    return prompts_->choose_one(this, std::string(caption), std::string(prompt), choices);
}

// Nullopt means cancelled, while an empty string is an answer. _set_pickup and _set_volta depend
// on the difference, since empty text there removes the setting.
std::optional<std::string> MainFrame::_enter_text(std::string_view caption, std::string_view prompt,
                                                  const std::string& value) {
    return prompts_->ask_text(this, std::string(caption), std::string(prompt), value);
}

void MainFrame::_score_properties() {
    if (!_require_document()) {
        return;
    }
    ScorePropertiesDialog dialog(this, context_.editor->score(), context_.t.language());
    if (!run_and_apply(dialog, _dialog_runner(), *context_.editor)) {
        return _focus_console();
    }
    // The title is refreshed too, as this dialog edits properties of the score as a whole.
    _finish_structure(_inline_text("Vlastnosti partitury byly uloženy.", "Score properties were saved."),
                      true);
}

void MainFrame::_linked_parts() {
    if (!_require_document()) {
        return;
    }
    PartsDialog dialog(this, context_.editor->score(), context_.t.language(), *prompts_);
    if (!run_and_apply(dialog, _dialog_runner(), *context_.editor)) {
        return _focus_console();
    }
    // This path does not go through _finish_structure, so it marks the document as changed itself.
    context_.modified = true;
    // Focus goes back before the message is spoken, so that the focus change does not talk over
    // it.
    _focus_console();
    announce(_inline_text("Propojené party uloženy. Počet partů: ", "Linked parts saved. Parts: ") +
             std::to_string(context_.editor->score().parts.size()) + ".");
}

void MainFrame::_mixer() {
    if (!_require_document()) {
        return;
    }
    MixerDialog dialog(this, context_.editor->score(), context_.t.language());
    if (!run_and_apply(dialog, _dialog_runner(), *context_.editor)) {
        return _focus_console();
    }
    // Marked here for the same reason as in _linked_parts: _finish_structure is not called.
    context_.modified = true;
    _focus_console();
    announce(_inline_text("Nastavení směšovače uloženo.", "Mixer settings saved."));
}

// Checks the score, speaks the totals, then lists the findings in a dialog. Confirming with a
// finding that has a location moves the cursor there; cancelling, or a finding without a location,
// only returns focus to the console.
void MainFrame::_score_review() {
    if (!_require_document()) {
        return;
    }
    std::vector<ReviewIssue> issues = review_score(context_.editor->score(), context_.t.language());
    // Refers to the issues vector itself, so it must be used before the vector is moved into the
    // dialog below.
    const auto count = [&](std::string_view severity) {
        return std::count_if(issues.begin(), issues.end(),
                             [&](const ReviewIssue& issue) { return issue.severity == severity; });
    };
    // The total counts findings of every severity, so it can exceed errors plus warnings: 2
    // errors, 3 warnings and 1 finding of another severity give 6.
    announce(_inline_text("Kontrola dokončena. Chyby: ", "Review complete. Errors: ") +
             std::to_string(count("error")) + _inline_text(", varování: ", ", warnings: ") +
             std::to_string(count("warning")) +
             _inline_text(", celkem zjištění: ", ", total findings: ") + std::to_string(issues.size()) +
             ".");
    ScoreReviewDialog dialog(this, std::move(issues), context_.t.language());
    const bool go = _dialog_runner().run(dialog) == wxID_OK;
    const std::optional<ReviewIssue> issue = dialog.selected_issue();
    if (go && issue && issue->location()) {
        const auto [staff, voice, measure] = *issue->location();
        return _go_to_finding(staff, voice, measure, issue->message);
    }
    _focus_console();
}

// Takes zero-based indexes and checks them from the outside in, staff before voice before measure.
// A staff out of range leaves the cursor where it was.
void MainFrame::_go_to_finding(int staff, int voice, int measure, const std::string& message) {
    const Score& score = context_.editor->score();
    if (staff < 0 || staff >= static_cast<int>(score.staves.size())) {
        return _focus_console();
    }
    Cursor cursor = context_.editor->cursor();
    cursor.staff = staff;
    const Staff& target = score.staves[static_cast<std::size_t>(staff)];
    if (voice < 0 || voice >= static_cast<int>(target.voices.size())) {
        // The staff alone is reached; the finding's place is not.
        context_.editor->set_cursor(cursor);
        _render_score();
        return _focus_console();
    }
    const int last =
        static_cast<int>(target.voices[static_cast<std::size_t>(voice)].measures.size()) - 1;
    cursor.voice = voice;
    // A measure past the end lands on the last one: in a voice of 8 measures, 12 becomes 7.
    cursor.measure = std::clamp(measure, 0, last);
    // The copied cursor still carries details of the old place; clearing them puts it at the start
    // of the measure.
    cursor.insertion_index = 0;
    cursor.metadata_position.reset();
    cursor.boundary_event.reset();
    context_.editor->set_cursor(cursor);
    _render_score();
    _focus_console();
    // Spoken last, after rendering and the return of focus, so the finding is what the user hears.
    announce(message);
}

}  // namespace brevino
