/*
 * Adds the three notation rows to a dialog's row set and hands back pointers to their controls, so
 * that the dialogs using them share labels, range and option order. The caller sets the starting
 * values, including the style selection, which is left unset here.
 */
#include "ui/dialogs/staff_notation_rows.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

#include "ui/dialogs/labelled_rows.h"

namespace brevino {

StaffNotationRows add_staff_notation_rows(LabelledRows& rows, std::string_view language) {
    const auto text = [&](std::string_view czech, std::string_view english) {
        // Any language other than "cs" gets the English text.
        const std::string_view chosen = language == "cs" ? czech : english;
        return wxString::FromUTF8(chosen.data(), chosen.size());
    };
    StaffNotationRows added;
    added.transposition =
        rows.add(text("Znějící transpozice v půltónech:", "Sounding transposition in semitones:"),
                 [](wxWindow* p) {
                     // The control itself keeps the number within -48 to 48, so the dialogs read
                     // it without a further check.
                     return new wxSpinCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                           wxDefaultSize, wxSP_ARROW_KEYS, -48, 48, 0);
                 });
    added.percussion = rows.add(text("Bicí osnova:", "Percussion staff:"), [](wxWindow* p) {
        return new wxCheckBox(p, wxID_ANY, wxEmptyString);
    });
    added.style = rows.add(text("Zobrazení osnovy:", "Staff display:"),
                           [](wxWindow* p) { return new wxChoice(p, wxID_ANY); });
    // The order must match SETUP_STYLES, because callers turn the selected index straight into a
    // style: index 1 shows "Tablature" and is read back as "tablature".
    for (const wxString& style :
         {text("Standardní notace", "Standard notation"), text("Tabulatura", "Tablature"),
          text("Standardní notace a tabulatura", "Standard notation and tablature")}) {
        added.style->Append(style);
    }
    return added;
}

}  // namespace brevino
