/*
 * Shows one staff's notation settings in a form and turns the form back into a StaffNotation. The
 * constructor builds the rows and fills them from the staff; values() reads the controls and
 * parses the two text fields. Pressing OK runs values() as a trial: if it throws, the dialog stays
 * open with the reason, otherwise it ends and the caller reads values() again.
 */
#include "ui/dialogs/staff_notation_dialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "accessibility/speech_output.h"
#include "core/errors.h"
#include "ui/dialogs/labelled_rows.h"
#include "ui/dialogs/staff_notation_rows.h"
#include "ui/dialogs/staff_setup.h"

namespace brevino {

StaffNotationDialog::StaffNotationDialog(wxWindow* parent, const Staff& staff,
                                         const std::string& language, SpeechOutput* speech)
    : AccessibleDialog(parent,
                       wxString::FromUTF8(language == "cs" ? "Notace a transpozice osnovy"
                                                           : "Staff notation and transposition"),
                       language, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      speech_(speech != nullptr ? *speech : platform_speech()) {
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
    // Rows count from 0: the shared rows are 0 to 2, the tuning is 3 and the map is 4, so the
    // multi-line map takes the spare height. Adding or moving a row above it means changing this
    // number.
    rows.sizer()->AddGrowableRow(4);
    transposition_->SetValue(staff.transposition);
    percussion_->SetValue(staff.percussion);
    // A style that is not in SETUP_STYLES shows as the first entry, and OK then returns "standard"
    // for it.
    style_->SetSelection(option_index(SETUP_STYLES, staff.notation_style));
    tuning_->ChangeValue(wxString::FromUTF8(tuning_text(staff.tuning)));
    map_->ChangeValue(wxString::FromUTF8(percussion_map_text(staff.percussion_map, language)));

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(rows.sizer(), wxSizerFlags(1).Expand().Border());
    refusal_ = new wxStaticText(this, wxID_ANY, wxString());  // owned by the dialog
    // A sizer gives hidden windows no space, so the line takes up no room until an OK is refused.
    refusal_->Hide();
    layout->Add(refusal_, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT));
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizer(layout);
    SetMinSize(wxSize(560, 430));
    SetSize(wxSize(680, 560));
    transposition_->SetFocus();
}

// The initializers run in the order written, so the tuning is parsed before the map, and with both
// unreadable the tuning's error is the one thrown. _on_ok() relies on that order to find the field
// at fault. A missing style selection (-1) is raised to 0, which is "standard".
StaffNotation StaffNotationDialog::values() const {
    return {.transposition = transposition_->GetValue(),
            .percussion = percussion_->GetValue(),
            .style = std::string(
                SETUP_STYLES[static_cast<std::size_t>(std::max(style_->GetSelection(), 0))]),
            .tuning = parse_tuning(tuning_->GetValue().utf8_string(), language()),
            .percussion_map = parse_percussion_map(map_->GetValue().utf8_string(), language())};
}

std::string StaffNotationDialog::refusal() const {
    return refusal_->GetLabel().utf8_string();
}

void StaffNotationDialog::_on_ok() {
    try {
        // The result is dropped, as the call matters just for whether it throws.
        static_cast<void>(values());
    } catch (const ValueError& error) {
        refusal_->SetLabel(wxString::FromUTF8(error.what()));
        refusal_->Show();
        // The label has new text and has just become visible, so the sizer must run again to give
        // it room.
        Layout();
        // The tuning is read first: when it reads, the map is at fault.
        bool tuning_reads = true;
        // Parsing the tuning alone tells the two fields apart, as the error itself does not say
        // which one failed. With "40, x" this throws and the tuning gets the focus; with "40, 45"
        // and a map line "c4=200" it passes and the map gets it.
        try {
            static_cast<void>(parse_tuning(tuning_->GetValue().utf8_string(), language()));
        } catch (const ValueError&) {
            tuning_reads = false;
        }
        wxTextCtrl* const faulty = tuning_reads ? map_ : tuning_;
        faulty->SetFocus();
        speech_.speak(error.what(), true);
        return;
    }
    // Reached when both texts have parsed, so values() on the same unchanged controls will not
    // throw a ValueError for the caller.
    _end(wxID_OK);
}

}  // namespace brevino
