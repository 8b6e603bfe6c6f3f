// The score-wide dialogs (properties, review, linked parts, mixer), the
// questions the structure commands ask, and the dispatch of the structure
// commands from menus and keys.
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

int number_argument(const std::string& argument) {
    int value = 0;
    std::from_chars(argument.data(), argument.data() + argument.size(), value);
    return value;
}

// Runs a dialog that edits a copy of the score's values; on OK applies them
// to the score as one undo step. False when the user cancelled.
template <class Dialog>
bool run_and_apply(Dialog& dialog, DialogRunner& runner, Editor& editor) {
    if (runner.run(dialog) != wxID_OK) {
        return false;
    }
    editor._checkpoint();
    dialog.apply(editor.mutable_score());
    return true;
}

}  // namespace

std::optional<int> MainFrame::_choose(std::string_view caption, std::string_view prompt,
                                      const std::vector<std::string>& choices) {
    return prompts_->choose_one(this, std::string(caption), std::string(prompt), choices);
}

std::optional<std::string> MainFrame::_enter_text(std::string_view caption, std::string_view prompt,
                                                  const std::string& value) {
    return prompts_->ask_text(this, std::string(caption), std::string(prompt), value);
}

bool MainFrame::_handle_structure_shortcut(const std::string& shortcut) {
    static constexpr std::pair<const char*, void (MainFrame::*)()> COMMANDS[] = {
        {"staff_properties", &MainFrame::_show_staff_context_menu},
        {"insert_staff", &MainFrame::_insert_staff},
        {"insert_voice", &MainFrame::_insert_voice},
        {"insert_clef", &MainFrame::_choose_clef},
        {"insert_key_signature", &MainFrame::_choose_key_signature},
        {"insert_time_signature", &MainFrame::_choose_time_signature}};
    for (const auto& [action, command] : COMMANDS) {
        if (_is_shortcut(action, shortcut)) {
            (this->*command)();
            return true;
        }
    }
    return false;
}

void MainFrame::_run_structure_command(MenuCommand command, const std::string& argument) {
    using enum MenuCommand;
    switch (command) {
        case SCORE_PROPERTIES:
            return _score_properties();
        case SCORE_REVIEW:
            return _score_review();
        case LINKED_PARTS:
            return _linked_parts();
        case MIXER:
            return _mixer();
        default:
            break;
    }
    if (!_require_document()) {
        return;
    }
    switch (command) {
        case TRANSPOSE_SELECTION:
            return _transpose_selection();
        case INSERT_MEASURE_BEFORE:
            return _insert_measure(false);
        case INSERT_MEASURE_AFTER:
            return _insert_measure(true);
        case DELETE_MEASURE:
            return _delete_measure();
        case STAFF_NAME:
            return _edit_staff();
        case STAFF_NOTATION:
            return _staff_notation();
        case SET_INSTRUMENT:
            return _set_staff_instrument(number_argument(argument));
        case MOVE_STAFF_UP:
            return _move_staff(-1);
        case MOVE_STAFF_DOWN:
            return _move_staff(1);
        case REMOVE_VOICE:
            return _remove_voice();
        case REMOVE_STAFF:
            return _remove_staff();
        case INSERT_STAFF:
            return _insert_staff();
        case INSERT_VOICE:
            return _insert_voice();
        case SET_CLEF:
            return _set_clef(argument);
        case SET_KEY_SIGNATURE:
            return _set_key_signature(number_argument(argument));
        case SET_TIME_SIGNATURE: {
            const auto meter = parse_time_signature(argument);
            return _set_time_signature(meter->numerator, meter->denominator);
        }
        case CUSTOM_TIME_SIGNATURE:
            return _custom_time_signature();
        case SET_BARLINE:
            return _set_barline(argument);
        case PICKUP:
            return _set_pickup();
        case VOLTA:
            return _set_volta();
        case NAVIGATION:
            return _set_navigation();
        default:
            return;
    }
}

void MainFrame::_score_properties() {
    if (!_require_document()) {
        return;
    }
    ScorePropertiesDialog dialog(this, editor_->score(), t_.language());
    if (!run_and_apply(dialog, _dialog_runner(), *editor_)) {
        return _focus_console();
    }
    _finish_structure(
        _inline_text("Vlastnosti partitury byly uloženy.", "Score properties were saved."), true);
}

void MainFrame::_linked_parts() {
    if (!_require_document()) {
        return;
    }
    PartsDialog dialog(this, editor_->score(), t_.language(), *prompts_);
    if (!run_and_apply(dialog, _dialog_runner(), *editor_)) {
        return _focus_console();
    }
    modified_ = true;
    _focus_console();
    announce(_inline_text("Propojené party uloženy. Počet partů: ", "Linked parts saved. Parts: ") +
             std::to_string(editor_->score().parts.size()) + ".");
}

void MainFrame::_mixer() {
    if (!_require_document()) {
        return;
    }
    MixerDialog dialog(this, editor_->score(), t_.language());
    if (!run_and_apply(dialog, _dialog_runner(), *editor_)) {
        return _focus_console();
    }
    modified_ = true;
    _focus_console();
    announce(_inline_text("Nastavení směšovače uloženo.", "Mixer settings saved."));
}

void MainFrame::_score_review() {
    if (!_require_document()) {
        return;
    }
    std::vector<ReviewIssue> issues = review_score(editor_->score(), t_.language());
    const auto count = [&](std::string_view severity) {
        return std::count_if(issues.begin(), issues.end(),
                             [&](const ReviewIssue& issue) { return issue.severity == severity; });
    };
    announce(_inline_text("Kontrola dokončena. Chyby: ", "Review complete. Errors: ") +
             std::to_string(count("error")) + _inline_text(", varování: ", ", warnings: ") +
             std::to_string(count("warning")) +
             _inline_text(", celkem zjištění: ", ", total findings: ") +
             std::to_string(issues.size()) + ".");
    ScoreReviewDialog dialog(this, std::move(issues), t_.language());
    const bool go = _dialog_runner().run(dialog) == wxID_OK;
    const std::optional<ReviewIssue> issue = dialog.selected_issue();
    if (go && issue && issue->location()) {
        const auto [staff, voice, measure] = *issue->location();
        return _go_to_finding(staff, voice, measure, issue->message);
    }
    _focus_console();
}

void MainFrame::_go_to_finding(int staff, int voice, int measure, const std::string& message) {
    const Score& score = editor_->score();
    if (staff < 0 || staff >= static_cast<int>(score.staves.size())) {
        return _focus_console();
    }
    Cursor cursor = editor_->cursor();
    cursor.staff = staff;
    const Staff& target = score.staves[static_cast<std::size_t>(staff)];
    if (voice < 0 || voice >= static_cast<int>(target.voices.size())) {
        // The staff alone is reached; the finding's place is not.
        editor_->set_cursor(cursor);
        _render_score();
        return _focus_console();
    }
    const int last =
        static_cast<int>(target.voices[static_cast<std::size_t>(voice)].measures.size()) - 1;
    cursor.voice = voice;
    cursor.measure = std::clamp(measure, 0, last);
    cursor.insertion_index = 0;
    cursor.metadata_position.reset();
    cursor.boundary_event.reset();
    editor_->set_cursor(cursor);
    _render_score();
    _focus_console();
    announce(message);
}

}  // namespace brevino
