// Documents and windows: setting a document, the new blank score, closing
// the document and closing the window.
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "core/announcer/object_announcer.h"
#include "playback/midi_preview.h"
#include "ui/main_frame.h"

namespace brevino {

void MainFrame::_set_document(Score score, std::optional<std::filesystem::path> path,
                              std::optional<std::filesystem::path> source_path,
                              const std::string& announcement) {
    editor_ = std::make_unique<Editor>(std::move(score));
    object_announcer_ = std::make_unique<ObjectAnnouncer>(t_.language(), &settings_.announcements);
    // The chord-mode and concert-pitch check marks and the Edit, Insert and
    // Playback menus follow here once the menu bar exists.
    document_loaded_ = true;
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
    return frame;
}

void MainFrame::_on_new() {
    MainFrame* target = _target_for_new_document();
    target->_set_document(Score::blank(), std::nullopt, std::nullopt, target->t()("new_score"));
}

void MainFrame::_on_undo() {
    if (editor_->undo()) {
        modified_ = true;
        _render_score();
    }
}

void MainFrame::_on_redo() {
    if (editor_->redo()) {
        modified_ = true;
        _render_score();
    }
}

bool MainFrame::_confirm_discard() {
    if (!modified_) {
        return true;
    }
    wxMessageDialog question(
        this, wxString::FromUTF8(_inline("Zahodit neuložené změny?", "Discard unsaved changes?")),
        wxString::FromUTF8(t_("app_name")), wxYES_NO | wxICON_WARNING);
    return question.ShowModal() == wxID_YES;
}

void MainFrame::_close_document() {
    if (!document_loaded_) {
        announce(t_("no_score_loaded"));
        return;
    }
    if (!_confirm_discard()) {
        return;
    }
    editor_ = std::make_unique<Editor>();
    document_loaded_ = false;
    document_path_.reset();
    document_source_path_.reset();
    modified_ = false;
    console_mode_ = "notation";
    _forget_keypad_accidental();
    braille_focus_event_id_.reset();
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
    midi_preview_->close();
    // A window being destroyed is no longer among the live windows; the
    // application ends when the last one is gone.
    Destroy();
}

}  // namespace brevino
