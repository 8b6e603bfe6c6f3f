#include "ui/dialogs/staff_notation_dialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "ui/dialogs/labelled_rows.h"
#include "ui/dialogs/staff_notation_rows.h"
#include "ui/dialogs/staff_setup.h"

namespace brevino {

StaffNotationDialog::StaffNotationDialog(wxWindow* parent, const Staff& staff,
                                         const std::string& language)
    : AccessibleDialog(parent,
                       wxString::FromUTF8(language == "cs" ? "Notace a transpozice osnovy"
                                                           : "Staff notation and transposition"),
                       language, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    LabelledRows rows(this);
    const StaffNotationRows notation = add_staff_notation_rows(rows, language);
    transposition_ = notation.transposition;
    percussion_ = notation.percussion;
    style_ = notation.style;
    tuning_ = rows.add(_text("Ladění strun, MIDI čísla:", "String tuning, MIDI numbers:"),
                       [](wxWindow* p) { return new wxTextCtrl(p, wxID_ANY); });
    map_ = rows.add(_text("Bicí mapa, například c4=36:", "Percussion map, for example c4=36:"),
                    [](wxWindow* p) {
                        return new wxTextCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                              wxSize(-1, 200), wxTE_MULTILINE);
                    });
    rows.sizer()->AddGrowableRow(4);
    transposition_->SetValue(staff.transposition);
    percussion_->SetValue(staff.percussion);
    style_->SetSelection(option_index(SETUP_STYLES, staff.notation_style));
    tuning_->ChangeValue(wxString::FromUTF8(tuning_text(staff.tuning)));
    map_->ChangeValue(wxString::FromUTF8(percussion_map_text(staff.percussion_map, language)));

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(rows.sizer(), wxSizerFlags(1).Expand().Border());
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizer(layout);
    SetMinSize(wxSize(560, 430));
    SetSize(wxSize(680, 560));
    transposition_->SetFocus();
}

StaffNotation StaffNotationDialog::values() const {
    return {.transposition = transposition_->GetValue(),
            .percussion = percussion_->GetValue(),
            .style = std::string(
                SETUP_STYLES[static_cast<std::size_t>(std::max(style_->GetSelection(), 0))]),
            .tuning = parse_tuning(tuning_->GetValue().utf8_string(), language()),
            .percussion_map = parse_percussion_map(map_->GetValue().utf8_string(), language())};
}

}  // namespace brevino
