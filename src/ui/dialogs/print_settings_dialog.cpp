/*
 * Edits the print settings through a paper choice, a bounded size field and two check boxes. The
 * constructor copies the record into the controls, and the record stays untouched until the base
 * class's OK handling calls _accept, which copies everything back and then runs the save callback.
 */
#include "ui/dialogs/print_settings_dialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <utility>

#include "ui/dialogs/labelled_rows.h"
#include "ui/dialogs/preference_choices.h"

namespace brevino {

PrintSettingsDialog::PrintSettingsDialog(wxWindow* parent, PrintSettings& settings,
                                         const std::string& language, SaveCallback on_save,
                                         DialogRunner* runner)
    : PreferenceDialog(parent,
                       wxString::FromUTF8(language == "cs" ? "Tisková sazba" : "Print engraving"),
                       language, runner),
      settings_(settings),
      on_save_(std::move(on_save)) {
    LabelledRows rows(this);
    paper_ = rows.add(_text("Formát papíru:", "Paper size:"), [this](wxWindow* parent) {
        auto* choice = new wxChoice(parent, wxID_ANY);
        // The rows follow PAPER_SIZES, so a row number serves as an index into the table both for
        // choice_index here and for choice_token in _accept.
        for (const ChoiceEntry& entry : PAPER_SIZES) {
            choice->Append(_text(entry.czech, entry.english));
        }
        choice->SetSelection(choice_index(PAPER_SIZES, settings_.paper_size));
        return choice;
    });
    staff_size_ =
        rows.add(_text("Velikost osnovy a notových symbolů (12–40 bodů, obvykle 20):",
                       "Staff and music-symbol size (12–40 points, usually 20):"),
                 [this](wxWindow* parent) {
                     // The stored size is clamped to the field's own range before it is shown. A
                     // stored 50 appears as 40, and OK then stores 40.
                     return new wxSpinCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition,
                                           wxDefaultSize, wxSP_ARROW_KEYS, 12, 40,
                                           std::clamp(settings_.staff_size, 12, 40));
                 });
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(rows.sizer(), wxSizerFlags().Expand());
    landscape_ = _add_check_box(content, "Na šířku", "Landscape", settings_.landscape);
    page_numbers_ =
        _add_check_box(content, "Čísla stránek", "Page numbers", settings_.page_numbers);
    _finish_layout(content);
}

// No value is refused here: the field's range bounds the size, and choice_token falls back to the
// first paper size when nothing is selected.
void PrintSettingsDialog::_accept() {
    settings_.paper_size = choice_token(PAPER_SIZES, paper_->GetSelection());
    settings_.staff_size = staff_size_->GetValue();
    settings_.landscape = landscape_->GetValue();
    settings_.page_numbers = page_numbers_->GetValue();
    // All four fields are written by now, so the callback sees the new settings. The test matters
    // because calling an empty std::function throws.
    if (on_save_) {
        on_save_();
    }
}

}  // namespace brevino
