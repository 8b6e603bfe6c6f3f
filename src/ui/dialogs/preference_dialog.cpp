/*
 * Supplies the frame that the preference dialogs share. A derived dialog adds its controls to a
 * sizer and passes it to _finish_layout, and OK later runs the derived _accept.
 */
#include "ui/dialogs/preference_dialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "core/errors.h"
#include "ui/dialogs/dialog_runner.h"

namespace brevino {

// The runner is kept as a reference, so one passed in must outlive the dialog.
PreferenceDialog::PreferenceDialog(wxWindow* parent, const wxString& title, std::string language,
                                   DialogRunner* runner, long style)
    : AccessibleDialog(parent, title, std::move(language), style),
      runner_(runner != nullptr ? *runner : wx_dialog_runner()) {}

wxCheckBox* PreferenceDialog::_add_check_box(wxSizer* sizer, std::string_view czech,
                                             std::string_view english, bool value) {
    auto* box = new wxCheckBox(this, wxID_ANY, _text(czech, english));  // owned by the dialog
    box->SetValue(value);
    _set_accessible_name(box, box->GetLabel());
    sizer->Add(box, wxSizerFlags().Border());
    return box;
}

void PreferenceDialog::_finish_layout(wxSizer* content) {
    auto* layout = new wxBoxSizer(wxVERTICAL);  // owned by the dialog once set
    layout->Add(content, wxSizerFlags(1).Expand().Border());
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizerAndFit(layout);
    // Focus is set last, when the controls and buttons are all in place.
    _focus_first_input();
}

void PreferenceDialog::_on_ok() {
    try {
        // A ValueError skips _end, which is what keeps the dialog open; other exception types are
        // not caught here.
        _accept();
    } catch (const ValueError& error) {
        runner_.show_error(this, error.what(), GetTitle().utf8_string());
        return;
    }
    _end(wxID_OK);
}

}  // namespace brevino
