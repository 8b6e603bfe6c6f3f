/*
 * Offers two note-name layouts in one radio box and hands the choice to a callback. The
 * constructor turns the naming string into a button index, and `_accept` turns the index back into
 * a string, so the label order ties the two together. Nothing is stored here beyond the control
 * and the callback.
 */
#include "ui/dialogs/keyboard_settings_dialog.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

namespace brevino {

KeyboardSettingsDialog::KeyboardSettingsDialog(wxWindow* parent, const std::string& naming,
                                               const std::string& language, NamingCallback on_save,
                                               DialogRunner* runner)
    : PreferenceDialog(parent, wxString::FromUTF8(language == "cs" ? "Klávesnice" : "Keyboard"),
                       language, runner),
      on_save_(std::move(on_save)) {
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(
                     this, wxID_ANY,
                     _text("Zvolte rozložení názvů not:", "Choose the note-name keyboard layout:")),
                 wxSizerFlags().Border());
    wxArrayString labels;
    labels.Add(_text("České: C D E F G A H", "Czech: C D E F G A H"));
    labels.Add(_text("Anglické: A B C D E F G", "English: A B C D E F G"));
    // Both layouts in one row: as many columns as options.
    layouts_ = new wxRadioBox(this, wxID_ANY, GetTitle(), wxDefaultPosition, wxDefaultSize, labels,
                              static_cast<int>(labels.size()), wxRA_SPECIFY_COLS);
    // Index 0 must stay the Czech label, as `_accept` relies on it. A naming other than "czech",
    // even an empty one, selects index 1 and is saved as "english".
    layouts_->SetSelection(naming == "czech" ? 0 : 1);
    _set_accessible_name(layouts_, GetTitle());
    content->Add(layouts_, wxSizerFlags().Expand().Border());
    _finish_layout(content);
}

void KeyboardSettingsDialog::_accept() {
    // An empty std::function would throw when called.
    if (on_save_) {
        on_save_(layouts_->GetSelection() == 0 ? "czech" : "english");
    }
}

}  // namespace brevino
