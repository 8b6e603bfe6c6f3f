/*
 * Shows a list under a prompt and reports the answer as zero-based positions in the choices given.
 * One list pointer serves both kinds, since wxCheckListBox derives from wxListBox; the methods
 * about ticks find out by a cast which one it is. Callers tick entries before the dialog is shown
 * and read the result after it ends.
 */
#include "ui/dialogs/choice_dialog.h"

#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace brevino {
namespace {

wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

}  // namespace

ChoiceDialog::ChoiceDialog(wxWindow* parent, std::string_view caption, std::string_view prompt,
                           const std::vector<std::string>& choices, ChoiceKind kind,
                           const std::string& language)
    : AccessibleDialog(parent, wx_text(caption), language,
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      kind_(kind) {
    const wxString label = wx_text(prompt);
    auto* prompt_text = new wxStaticText(this, wxID_ANY, label);  // owned by the dialog
    wxArrayString entries;
    for (const std::string& choice : choices) {
        entries.Add(wx_text(choice));
    }
    if (kind == ChoiceKind::many) {
        list_ = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(360, 240), entries);
    } else {
        list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(360, 240), entries);
        list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { _on_ok(); });
        // Enter confirms through _on_ok, just as the OK button does. Other keys must be skipped,
        // or the list would never see the arrow keys and typed letters it handles itself.
        list_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
                _on_ok();
            } else {
                event.Skip();
            }
        });
    }
    _set_accessible_name(list_, label);
    // An empty list has no entry 0 to select.
    if (!choices.empty()) {
        list_->SetSelection(0);
    }

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(prompt_text, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP));
    layout->Add(list_, wxSizerFlags(1).Expand().Border());
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizerAndFit(layout);
    // Starts the user on the list, not on a button.
    list_->SetFocus();
}

// Only adds ticks and never clears one. With three entries, {0, 3, -1} ticks entry 0 alone, and a
// one-entry list ignores the call.
void ChoiceDialog::tick(const std::vector<int>& indices) {
    auto* boxes = dynamic_cast<wxCheckListBox*>(list_);
    if (boxes == nullptr) {
        return;
    }
    for (const int index : indices) {
        if (index >= 0 && index < static_cast<int>(boxes->GetCount())) {
            boxes->Check(static_cast<unsigned int>(index));
        }
    }
}

// This is the highlighted entry, which in a list of check boxes is separate from the ticked ones.
std::optional<int> ChoiceDialog::selected() const {
    const int selection = list_->GetSelection();
    if (selection == wxNOT_FOUND) {
        return std::nullopt;
    }
    return selection;
}

std::vector<int> ChoiceDialog::ticked() const {
    std::vector<int> indices;
    const auto* boxes = dynamic_cast<const wxCheckListBox*>(list_);
    if (boxes == nullptr) {
        return indices;
    }
    for (unsigned int index = 0; index < boxes->GetCount(); ++index) {
        if (boxes->IsChecked(index)) {
            indices.push_back(static_cast<int>(index));
        }
    }
    return indices;
}

}  // namespace brevino
