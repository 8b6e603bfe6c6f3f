/*
 * Shows the braille settings in two labelled rows and two check boxes. The constructor copies the
 * values into the controls, and _accept copies them back into the same settings object before it
 * calls the save callback, so edits stay in the controls until then.
 */
#include "ui/dialogs/braille_settings_dialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <utility>

#include "ui/dialogs/labelled_rows.h"
#include "ui/dialogs/preference_choices.h"

namespace brevino {

BrailleSettingsDialog::BrailleSettingsDialog(wxWindow* parent, BrailleSettings& settings,
                                             const std::string& language, SaveCallback on_save,
                                             DialogRunner* runner)
    : PreferenceDialog(parent,
                       wxString::FromUTF8(language == "cs" ? "Braillský notopis" : "Music Braille"),
                       language, runner),
      settings_(settings),
      on_save_(std::move(on_save)) {
    LabelledRows rows(this);
    // Entries are added in the order of BRAILLE_CODES, so a position in the list is also a
    // position in the table. _accept relies on this to turn the selection back into a code.
    code_ = rows.add(_text("Pravidla zápisu:", "Transcription profile:"), [this](wxWindow* parent) {
        auto* choice = new wxChoice(parent, wxID_ANY);
        for (const ChoiceEntry& entry : BRAILLE_CODES) {
            choice->Append(_text(entry.czech, entry.english));
        }
        choice->SetSelection(choice_index(BRAILLE_CODES, settings_.code));
        return choice;
    });
    // A stored value outside the range is shown at the nearest limit: 5 shows as 10 and 100 as 80.
    // Accepting then stores the shown number, even if the user never touched the field.
    cells_ = rows.add(_text("Znaků na řádku:", "Cells per line:"), [this](wxWindow* parent) {
        return new wxSpinCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, 10, 80,
                              std::clamp(settings_.cells_per_line, 10, 80));
    });
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(rows.sizer(), wxSizerFlags().Expand());
    octaves_ = _add_check_box(content, "Zobrazovat oktávové znaky", "Show octave signs",
                              settings_.show_octave_signs);
    measures_ = _add_check_box(content, "Číslovat takty", "Show measure numbers",
                               settings_.show_measure_numbers);
    _finish_layout(content);
}

void BrailleSettingsDialog::_accept() {
    settings_.code = choice_token(BRAILLE_CODES, code_->GetSelection());
    settings_.cells_per_line = cells_->GetValue();
    settings_.show_octave_signs = octaves_->GetValue();
    settings_.show_measure_numbers = measures_->GetValue();
    if (on_save_) {
        on_save_();
    }
}

}  // namespace brevino
