// Documents: setting a document, the new blank score, undo and redo,
// closing the document and the window, and the automatic backup.
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "core/announcer/object_announcer.h"
#include "core/model/score_changes.h"
#include "core/settings/user_data_directory.h"
#include "io/native/native_format.h"
#include "playback/midi_preview.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/new_score_dialog.h"
#include "ui/document_files.h"
#include "ui/main_frame.h"

namespace brevino {

void MainFrame::_set_document(Score score, std::optional<std::filesystem::path> path,
                              std::optional<std::filesystem::path> source_path,
                              const std::string& announcement) {
    // The music of the score being replaced stops with it.
    _reset_playback();
    context_.editor = std::make_unique<Editor>(std::move(score));
    entry_.forget_document();
    context_.document_loaded = true;
    _sync_check_marks();
    _update_document_menu_state();
    context_.document_source_path = source_path ? source_path : path;
    context_.document_path = std::move(path);
    context_.modified = false;
    input_.forget_keypad();
    _forget_document_views();
    _render_score();
    _update_title();
    _focus_console();
    if (!announcement.empty()) {
        announce(announcement);
    }
}

MainFrame* MainFrame::_target_for_new_document() {
    return context_.document_loaded ? _create_sibling_window() : this;
}

MainFrame* MainFrame::_create_sibling_window() {
    auto* frame =
        new MainFrame(context_.settings, context_.settings_path, services_);  // owned by wxWidgets
    frame->Show();
    frame->Raise();
    _refresh_all_window_menus();
    return frame;
}

void MainFrame::_on_new() {
    MainFrame* target = _target_for_new_document();
    target->_set_document(Score::blank(), std::nullopt, std::nullopt, target->t()("new_score"));
}

void MainFrame::_on_new_wizard() {
    DialogRunner& runner = _dialog_runner();
    NewScoreDialog dialog(this, context_.t.language(), &runner, services_.speech);
    if (runner.run(dialog) != wxID_OK) {
        _focus_console();
        return;
    }
    MainFrame* target = _target_for_new_document();
    target->_set_document(
        dialog.build_score(), std::nullopt, std::nullopt,
        target->_inline_text("Partitura vytvořena průvodcem.", "Score created with the wizard."));
}

void MainFrame::_on_undo() {
    _step_history(true);
}

void MainFrame::_on_redo() {
    _step_history(false);
}

void MainFrame::_step_history(bool back) {
    const Score before = context_.editor->score();  // shares its storage: cheap
    if (!(back ? context_.editor->undo() : context_.editor->redo())) {
        announce(back ? _inline_text("Není co vrátit zpět.", "Nothing to undo.")
                      : _inline_text("Není co provést znovu.", "Nothing to redo."));
        return;
    }
    context_.modified = true;
    _sync_check_marks();
    _render_score();
    announce(_history_step_text(score_changes(before, context_.editor->score()), back));
}

std::string MainFrame::_history_step_text(const ScoreChanges& changes, bool undone) const {
    // Undoing an insertion removes the events it added; redoing it adds
    // them again. Either way the user hears the edit by its own name.
    const std::vector<Event>& inserted = undone ? changes.removed : changes.added;
    const std::vector<Event>& deleted = undone ? changes.added : changes.removed;
    const auto names = [this](const std::vector<Event>& events) {
        constexpr std::size_t NAMED = 3;
        if (events.size() > NAMED) {
            return std::to_string(events.size()) + _inline_text(" objektů", " objects");
        }
        std::string text;
        for (const Event& event : events) {
            text += (text.empty() ? "" : " ") + _event_name(event);
        }
        return text;
    };
    std::string edit;
    const auto add = [&edit](const std::string& part) {
        edit += (edit.empty() ? "" : ", ") + part;
    };
    if (!inserted.empty()) {
        add(_inline_text("vložení ", "insert ") + names(inserted));
    }
    if (!deleted.empty()) {
        add(_inline_text("smazání ", "delete ") + names(deleted));
    }
    if (!changes.changed.empty()) {
        add(_inline_text("úprava ", "change of ") + names(changes.changed));
    }
    if (edit.empty()) {
        edit = _inline_text("změna partitury", "score change");
    }
    const std::string head =
        undone ? _inline_text("Vráceno zpět: ", "Undone: ") : _inline_text("Znovu provedeno: ", "Redone: ");
    std::string context = _describe_context(true);
    if (!context.empty() && context[0] >= 'a' && context[0] <= 'z') {
        context[0] = static_cast<char>(context[0] - 'a' + 'A');  // a new sentence
    }
    return head + edit + ". " + context;
}

bool MainFrame::_confirm_discard() {
    if (!context_.modified) {
        return true;
    }
    const std::string question = fill_placeholders(
        _inline_text("Uložit změny v partituře {name}?", "Save the changes to {name}?"),
        {{"name", _window_document_name()}});
    switch (prompts_->ask_save_changes(this, question, context_.t("app_name"))) {
        case SaveChangesAnswer::save:
            // Saving may be cancelled in the file dialog or fail: then
            // nothing is discarded.
            _on_save();
            return !context_.modified;
        case SaveChangesAnswer::dont_save:
            return true;
        case SaveChangesAnswer::cancel:
            return false;
    }
    return false;
}

void MainFrame::_close_document() {
    if (!context_.document_loaded) {
        announce(context_.t("no_score_loaded"));
        return;
    }
    if (!_confirm_discard()) {
        return;
    }
    _reset_playback();
    context_.editor = std::make_unique<Editor>();
    context_.document_loaded = false;
    context_.document_path.reset();
    context_.document_source_path.reset();
    context_.modified = false;
    _forget_document_views(ConsoleMode::NOTATION);
    input_.forget_keypad();
    _sync_check_marks();
    _update_document_menu_state();
    _render_score();
    _update_title();
    _focus_console();
    announce(context_.t("score_closed"));
}

void MainFrame::_on_close_window(wxCloseEvent& event) {
    scripts_.wait();  // stopped: the score is as it was before the script
    if (event.CanVeto() && !_confirm_discard()) {
        event.Veto();
        return;
    }
    backup_timer_->Stop();
    sound_.driver().close();
    _unregister();
    // A window being destroyed is no longer among the live windows; the
    // others renumber their Window menus once this close has been handled.
    Destroy();
    for (MainFrame* frame : _live_frames()) {
        frame->CallAfter(&MainFrame::_refresh_window_menu);
    }
}

std::filesystem::path MainFrame::_backup_path() const {
    return backup_file(context_.document_path, context_.editor->score().title, context_.backup_id,
                       context_.t.language(), user_data_directory() / "backups");
}

void MainFrame::_on_backup_timer() {
    if (!context_.document_loaded || scripts_.running()) {
        return;
    }
    // Written on every tick, changed or not; like Save, through a temporary
    // file renamed over the backup, so a failure keeps the previous backup.
    try {
        const std::filesystem::path path = _backup_path();
        std::filesystem::create_directories(path.parent_path());
        save_score(context_.editor->score(), path);
    } catch (const std::filesystem::filesystem_error& error) {
        announce(context_.t("backup_failed", {{"error", error.what()}}));
    } catch (const ValueError& error) {
        announce(context_.t("backup_failed", {{"error", error.what()}}));
    }
}

}  // namespace brevino
