#include "ui/system_clipboard.h"

#include <wx/clipbrd.h>

namespace brevino {

void offer_clipboard_text(const std::string& text) {
    if (wxTheClipboard->Open()) {
        // The clipboard takes the object over.
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
        wxTheClipboard->Close();
    }
}

}  // namespace brevino
