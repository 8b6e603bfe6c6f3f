// The console's notation view: the score written as text, with the selected
// events highlighted.
#include <wx/textctrl.h>

#include "ui/main_frame.h"
#include "ui/notation_view.h"

namespace brevino {

void MainFrame::_render_score() {
    if (!document_loaded_) {
        console_->ChangeValue(wxString::FromUTF8(t_("no_score_loaded")));
        console_->SetInsertionPointEnd();
        return;
    }
    // The braille, typesetting-source and print views come with their own
    // commands; until then every mode shows the notation view.
    const NotationView view = render_notation_view(
        editor_->score(), editor_->selection(), t_,
        [this](const Event& event) { return _event_name(event); },
        [this](std::string_view clef) { return _clef_name(clef); });
    console_->ChangeValue(wxString::FromUTF8(view.text));
    if (!view.highlights.empty()) {
        const wxTextAttr selected(*wxWHITE, wxColour(0, 90, 180));
        for (const TextRange& range : view.highlights) {
            console_->SetStyle(static_cast<long>(range.start), static_cast<long>(range.end),
                               selected);
        }
    }
    console_->SetInsertionPointEnd();
}

}  // namespace brevino
