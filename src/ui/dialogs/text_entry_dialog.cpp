/*
 * Asks for one line of text: the constructor lays out the prompt, the field and the standard
 * buttons, and value() reads the field once the dialog has been run.
 */
#include "ui/dialogs/text_entry_dialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace brevino {
namespace {

// The length is passed along because a string_view need not end in a null character.
wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

}  // namespace

TextEntryDialog::TextEntryDialog(wxWindow* parent, std::string_view caption,
                                 std::string_view prompt, const std::string& language,
                                 std::string_view value)
    : AccessibleDialog(parent, wx_text(caption), language) {
    const wxString label = wx_text(prompt);
    auto* prompt_text = new wxStaticText(this, wxID_ANY, label);
    field_ = new wxTextCtrl(this, wxID_ANY, wx_text(value), wxDefaultPosition, wxSize(360, -1));
    // The field gets the prompt as its accessible name, so the two share one label string.
    _set_accessible_name(field_, label);

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(prompt_text, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP));
    layout->Add(field_, wxSizerFlags().Expand().Border());
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizerAndFit(layout);
    field_->SetFocus();
    field_->SelectAll();
}

// Nothing is trimmed or checked, so an empty field gives "" and blanks are kept.
std::string TextEntryDialog::value() const {
    return field_->GetValue().utf8_string();
}

}  // namespace brevino
