// The window's side of the clipboard commands (ClipboardController): the
// typesetting source's own text commands and the system clipboard.
#include <wx/clipbrd.h>
#include <wx/textctrl.h>

#include "ui/main_frame.h"

namespace brevino {

bool MainFrame::_editing_source_text() const {
    return views_.mode() == ConsoleMode::LILYPOND && FindFocus() == console_;
}

void MainFrame::_offer_text(const std::string& text) {
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
        wxTheClipboard->Close();
    }
}

}  // namespace brevino
