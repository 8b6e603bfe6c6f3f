/*
 * Shows the metronome settings as three check boxes and a spin control, and writes them back
 * through a reference to the caller's record. The constructor fills the controls, and ticking the
 * playback or count-in box runs `_update_enabling`, which greys out what has no effect. The record
 * stays untouched until `_accept`, which replaces it whole and then calls the save callback.
 */
#include "ui/dialogs/metronome_dialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>

#include "ui/dialogs/preference_choices.h"

namespace brevino {

MetronomeDialog::MetronomeDialog(wxWindow* parent, MetronomeSettings& settings,
                                 const std::string& language, SaveCallback on_save,
                                 DialogRunner* runner)
    : PreferenceDialog(parent, wxString::FromUTF8(language == "cs" ? "Metronom" : "Metronome"),
                       language, runner),
      settings_(settings),
      on_save_(std::move(on_save)) {
    auto* content = new wxBoxSizer(wxVERTICAL);
    playback_ = _add_check_box(content, "Přehrávat metronom během skladby",
                               "Play the metronome during the score", settings_.during_playback);
    accent_ = _add_check_box(content, "Zvýraznit první dobu taktu",
                             "Accent the first beat of each measure", settings_.accent_first_beat);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    count_in_ = _add_check_box(row, "Odklepat skladbu před začátkem", "Count in before the score",
                               settings_.count_in);
    const wxString label = _text("Počet odklepaných taktů:", "Count-in measures:");
    row->Add(new wxStaticText(this, wxID_ANY, label), wxSizerFlags().CenterVertical().Border());
    // The clamp brings a stored value into the spin's range: 0 shows as 1 and 40 as 16. Accepting
    // then stores the number shown, even if the user never touched the field.
    measures_ =
        new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                       wxSP_ARROW_KEYS, 1, 16, std::clamp(settings_.count_in_measures, 1, 16));
    _set_accessible_name(measures_, label);
    row->Add(measures_, wxSizerFlags().CenterVertical().Border());
    content->Add(row);
    // The accent box is left out because the enabling is worked out from these two alone.
    for (wxCheckBox* box : {playback_, count_in_}) {
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _update_enabling(); });
    }
    _finish_layout(content);
    // Setting the boxes' first values triggers no handler, so the starting state is applied by
    // hand.
    _update_enabling();
}

void MetronomeDialog::_update_enabling() {
    const MetronomeEnabling enabling =
        metronome_enabling(playback_->GetValue(), count_in_->GetValue());
    accent_->Enable(enabling.accent);
    measures_->Enable(enabling.count_in_measures);
}

void MetronomeDialog::_accept() {
    // The record is updated before the callback runs, so a callback that saves it sees the new
    // values.
    settings_ = MetronomeSettings({.during_playback = playback_->GetValue(),
                                   .accent_first_beat = accent_->GetValue(),
                                   .count_in = count_in_->GetValue(),
                                   .count_in_measures = measures_->GetValue()});
    if (on_save_) {
        on_save_();
    }
}

}  // namespace brevino
