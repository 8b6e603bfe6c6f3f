/*
 * Offers the staves of a score in one choice and returns the position picked. The entries are
 * added in staff order, so that position is also the index into score.staves, although the visible
 * numbers start at 1.
 */
#include "ui/dialogs/print_part_dialog.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include <algorithm>

#include "ui/dialogs/labelled_rows.h"

namespace brevino {

std::vector<std::string> print_part_entries(const Score& score) {
    std::vector<std::string> entries;
    int number = 1;
    for (const Staff& staff : score.staves) {
        entries.push_back(std::to_string(number++) + ". " + staff.name);
    }
    return entries;
}

PrintPartDialog::PrintPartDialog(wxWindow* parent, const Score& score, const std::string& language)
    : AccessibleDialog(parent,
                       wxString::FromUTF8(language == "cs" ? "Vytisknout part" : "Print part"),
                       language) {
    LabelledRows rows(this);
    // This parent is the window that LabelledRows supplies for the control, and it hides the
    // constructor's parameter of the same name.
    staves_ = rows.add(_text("Nástroj / osnova:", "Instrument / staff:"), [&](wxWindow* parent) {
        wxArrayString entries;
        for (const std::string& entry : print_part_entries(score)) {
            entries.Add(wxString::FromUTF8(entry));
        }
        return new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, entries);
    });
    staves_->SetSelection(0);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(rows.sizer(), wxSizerFlags().Expand().Border());
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizerAndFit(layout);
    _focus_first_input();
}

int PrintPartDialog::staff_index() const {
    // A missing selection is -1, which the maximum turns into 0; the entry "3. Flute" comes back
    // as 2.
    return std::max(staves_->GetSelection(), 0);
}

}  // namespace brevino
