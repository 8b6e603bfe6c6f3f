// The music clipboard and the selection commands of the Edit menu.
#include <wx/clipbrd.h>
#include <wx/textctrl.h>

#include "ui/main_frame.h"

namespace brevino {

bool MainFrame::_editing_source_text() const {
    return console_mode_ == "lilypond" && FindFocus() == console_;
}

std::vector<Event>& MainFrame::music_clipboard() {
    // Only the interface thread touches it.
    static std::vector<Event> events;
    return events;
}

void MainFrame::_on_copy() {
    if (_editing_source_text()) {
        return console_->Copy();
    }
    const std::vector<Event> selected = editor_->selected_events();
    if (selected.empty()) {
        return announce(t_("nothing_selected"));
    }
    // Events are values: the clipboard keeps its own copies, which later
    // edits of the score do not touch.
    music_clipboard() = selected;
    // Other programs get the short names as plain text; the music itself
    // never leaves the window.
    if (wxTheClipboard->Open()) {
        std::string names;
        for (const Event& event : selected) {
            names += (names.empty() ? "" : " ") + _event_name(event);
        }
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(names)));
        wxTheClipboard->Close();
    }
    announce(t_("copied_objects", {{"count", static_cast<int>(selected.size())}}));
}

void MainFrame::_on_paste() {
    if (_editing_source_text()) {
        return console_->Paste();
    }
    if (music_clipboard().empty()) {
        return announce(t_("nothing_selected"));
    }
    int pasted = 0;
    if (!_attempt([&] { pasted = editor_->paste_as_one_step(music_clipboard()); })) {
        return;
    }
    _finish_change();
    announce(t_("pasted_objects", {{"count", pasted}}));
}

void MainFrame::_select(std::string_view what) {
    if (what == "select_all" && _editing_source_text()) {
        return console_->SelectAll();
    }
    const int count = what == "select_all"     ? editor_->select_all()
                      : what == "select_voice" ? editor_->select_voice()
                                               : editor_->select_staff();
    _render_score();
    announce(t_("selected_objects", {{"count", count}}));
}

}  // namespace brevino
