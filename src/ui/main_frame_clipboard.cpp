// The music clipboard and the selection commands of the Edit menu.
#include <wx/clipbrd.h>
#include <wx/textctrl.h>

#include "ui/main_frame.h"

namespace brevino {

bool MainFrame::_editing_source_text() const {
    return console_mode_ == ConsoleMode::LILYPOND && FindFocus() == console_;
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
    const std::vector<Event> selected = context_.editor->selected_events();
    if (selected.empty()) {
        return announce(context_.t("nothing_selected"));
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
    announce(context_.t("copied_objects", {{"count", static_cast<int>(selected.size())}}));
}

void MainFrame::_on_paste() {
    if (_editing_source_text()) {
        return console_->Paste();
    }
    if (music_clipboard().empty()) {
        return announce(context_.t("nothing_selected"));
    }
    int pasted = 0;
    if (!_attempt([&] { pasted = context_.editor->paste_as_one_step(music_clipboard()); })) {
        return;
    }
    _finish_change();
    announce(context_.t("pasted_objects", {{"count", pasted}}));
}

void MainFrame::_select(std::string_view what) {
    if (what == "select_all" && _editing_source_text()) {
        return console_->SelectAll();
    }
    const int count = what == "select_all"     ? context_.editor->select_all()
                      : what == "select_voice" ? context_.editor->select_voice()
                                               : context_.editor->select_staff();
    _render_score();
    announce(context_.t("selected_objects", {{"count", count}}));
}

}  // namespace brevino
