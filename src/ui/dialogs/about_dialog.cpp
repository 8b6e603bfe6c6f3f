/*
 * Fills a read-only text field from about_text and gives it a spoken name, the caret at position 0
 * and the focus, so a screen reader starts on the text and not on the button.
 */
#include "ui/dialogs/about_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ui/accessible_name.h"
#include "ui/dialogs/about_text.h"

namespace brevino {

// The title tests `language` itself because _text reads a member that the base constructor has not
// set yet. The component versions are gathered here too, before the dialog can appear.
AboutDialog::AboutDialog(wxWindow* parent, std::string_view version, const std::string& language)
    : AccessibleDialog(parent, wxString::FromUTF8(language == "cs" ? "O programu" : "About"),
                       language, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    information_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(about_text(version, language)),
                                  wxDefaultPosition, wxDefaultSize,
                                  wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    set_accessible_name(information_, _text("Informace o programu", "About information"));
    information_->SetInsertionPoint(0);
    // Cancel's identifier, so Escape and Alt+C close it as well.
    auto* close = new wxButton(this, wxID_CANCEL, _text("&Zavřít", "&Close"));

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(information_, wxSizerFlags(1).Expand().Border());
    layout->Add(close, wxSizerFlags().Right().Border());
    SetSizer(layout);
    SetMinSize(wxSize(600, 420));
    SetSize(wxSize(820, 650));
    information_->SetFocus();
}

}  // namespace brevino
