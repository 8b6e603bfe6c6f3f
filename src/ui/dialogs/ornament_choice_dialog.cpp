/*
 * Shows the ornament catalogue as a list and turns the selected row back into a catalogue key. The
 * rows are added in the order of ORNAMENTS, so the row number doubles as the index into it, and
 * sorting or filtering the list would break that link. A selection event looks up the key, then
 * its description in the dialog's language, and hands the text to the announcer tied to the
 * read-only field.
 */
#include "ui/dialogs/ornament_choice_dialog.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "accessibility/accessibility_announcer.h"
#include "core/catalogues/ornaments.h"
#include "ui/accessible_name.h"

namespace brevino {
namespace {

// The length is passed along because a string_view need not end in a null character.
wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

}  // namespace

OrnamentChoiceDialog::OrnamentChoiceDialog(wxWindow* parent, const std::string& language,
                                           SpeechOutput* speech)
    : AccessibleDialog(parent, language == "cs" ? wx_text("Melodické ozdoby") : "Melodic ornaments",
                       language, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    const wxString prompt = _text("Vyberte melodickou ozdobu pro notu s fokusem:",
                                  "Choose a melodic ornament for the focused note:");
    auto* prompt_text = new wxStaticText(this, wxID_ANY, prompt);
    wxArrayString names;
    for (const OrnamentDefinition& ornament : ORNAMENTS) {
        names.Add(wx_text(ornament.name(language)));
    }
    list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(420, 300), names, wxLB_SINGLE);
    _set_accessible_name(list_, prompt);
    description_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 70),
                                  wxTE_MULTILINE | wxTE_READONLY);
    set_accessible_name(description_, _text("Popis ozdoby", "Ornament description"));
    // The announcer is built on the description field, so the field has to exist first. Without a
    // given speech output, the constructor that takes only the field is used.
    announcer_ = speech != nullptr ? std::make_unique<AccessibilityAnnouncer>(description_, *speech)
                                   : std::make_unique<AccessibilityAnnouncer>(description_);

    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { _on_selection_changed(); });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { _on_ok(); });

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(prompt_text, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP));
    layout->Add(list_, wxSizerFlags(1).Expand().Border());
    layout->Add(description_, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT));
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizerAndFit(layout);

    // The first entry is selected and described; its description is not
    // spoken over the dialog's own title and the list's name.
    list_->SetSelection(0);
    description_->ChangeValue(wx_text(_selected_description()));
    list_->SetFocus();
}

OrnamentChoiceDialog::~OrnamentChoiceDialog() = default;

std::optional<std::string_view> OrnamentChoiceDialog::chosen_key() const {
    const int index = list_->GetSelection();
    // wxWidgets reports a missing selection as -1, which must not reach the cast to an unsigned
    // index below. Row 2, for example, yields the key of ORNAMENTS[2].
    if (index < 0 || index >= static_cast<int>(ORNAMENTS.size())) {
        return std::nullopt;
    }
    return ORNAMENTS[static_cast<std::size_t>(index)].key;
}

// Going through chosen_key() keeps the range check in one place. Without a selection the result is
// an empty view.
std::string_view OrnamentChoiceDialog::_selected_description() const {
    const std::optional<std::string_view> key = chosen_key();
    return key ? ornament_description(*key, language()) : std::string_view();
}

void OrnamentChoiceDialog::_on_selection_changed() {
    announcer_->announce(_selected_description());
}

}  // namespace brevino
