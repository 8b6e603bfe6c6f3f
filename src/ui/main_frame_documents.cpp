// Documents: setting a document, the new blank score, undo and redo,
// closing the document and the window, and the automatic backup.
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "core/announcer/object_announcer.h"
#include "core/settings/user_data_directory.h"
#include "io/native/native_format.h"
#include "playback/midi_preview.h"
#include "ui/document_files.h"
#include "ui/main_frame.h"

namespace brevino {

void MainFrame::_set_document(Score score, std::optional<std::filesystem::path> path,
                              std::optional<std::filesystem::path> source_path,
                              const std::string& announcement) {
    editor_ = std::make_unique<Editor>(std::move(score));
    object_announcer_ = std::make_unique<ObjectAnnouncer>(t_.language(), &settings_.announcements);
    document_loaded_ = true;
    _sync_check_marks();
    _update_document_menu_state();
    document_source_path_ = source_path ? source_path : path;
    document_path_ = std::move(path);
    modified_ = false;
    _forget_keypad_accidental();
    braille_focus_event_id_.reset();
    _render_score();
    _update_title();
    _focus_console();
    if (!announcement.empty()) {
        announce(announcement);
    }
}

MainFrame* MainFrame::_target_for_new_document() {
    return document_loaded_ ? _create_sibling_window() : this;
}

MainFrame* MainFrame::_create_sibling_window() {
    auto* frame = new MainFrame(settings_, settings_path_, services_);  // owned by wxWidgets
    frame->Show();
    frame->Raise();
    _refresh_all_window_menus();
    return frame;
}

void MainFrame::_on_new() {
    MainFrame* target = _target_for_new_document();
    target->_set_document(Score::blank(), std::nullopt, std::nullopt, target->t()("new_score"));
}

void MainFrame::_on_undo() {
    if (editor_->undo()) {
        modified_ = true;
        _sync_check_marks();
        _render_score();
    }
}

void MainFrame::_on_redo() {
    if (editor_->redo()) {
        modified_ = true;
        _sync_check_marks();
        _render_score();
    }
}

bool MainFrame::_confirm_discard() {
    if (!modified_) {
        return true;
    }
    return prompts_->ask_yes_no(
        this, _inline("Zahodit neuložené změny?", "Discard unsaved changes?"), t_("app_name"));
}

void MainFrame::_close_document() {
    if (!document_loaded_) {
        announce(t_("no_score_loaded"));
        return;
    }
    if (!_confirm_discard()) {
        return;
    }
    midi_preview_->stop();
    editor_ = std::make_unique<Editor>();
    document_loaded_ = false;
    document_path_.reset();
    document_source_path_.reset();
    modified_ = false;
    console_mode_ = "notation";
    _forget_keypad_accidental();
    braille_focus_event_id_.reset();
    _sync_check_marks();
    _update_document_menu_state();
    _render_score();
    _update_title();
    _focus_console();
    announce(t_("score_closed"));
}

void MainFrame::_on_close_window(wxCloseEvent& event) {
    if (event.CanVeto() && !_confirm_discard()) {
        event.Veto();
        return;
    }
    backup_timer_->Stop();
    midi_preview_->close();
    _unregister();
    // A window being destroyed is no longer among the live windows; the
    // others renumber their Window menus once this close has been handled.
    Destroy();
    for (MainFrame* frame : _live_frames()) {
        frame->CallAfter(&MainFrame::_refresh_window_menu);
    }
}

std::filesystem::path MainFrame::_backup_path() const {
    return backup_file(document_path_, editor_->score().title, backup_id_, t_.language(),
                       user_data_directory() / "backups");
}

void MainFrame::_on_backup_timer() {
    if (!document_loaded_) {
        return;
    }
    // Written on every tick, changed or not; like Save, through a temporary
    // file renamed over the backup, so a failure keeps the previous backup.
    try {
        const std::filesystem::path path = _backup_path();
        std::filesystem::create_directories(path.parent_path());
        save_score(editor_->score(), path);
    } catch (const std::filesystem::filesystem_error& error) {
        announce(t_("backup_failed", {{"error", error.what()}}));
    } catch (const ValueError& error) {
        announce(t_("backup_failed", {{"error", error.what()}}));
    }
}

}  // namespace brevino
