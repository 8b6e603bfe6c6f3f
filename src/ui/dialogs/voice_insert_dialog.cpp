/*
 * Offers two sets of radio buttons and turns the chosen positions into the strings of
 * VoiceInsertSettings. The labels are translated, but the settings are not: get_settings() looks
 * them up by index in the tables below. The starting selections give the same values as a default
 * VoiceInsertSettings.
 */
#include "ui/dialogs/voice_insert_dialog.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>

#include <array>
#include <string_view>

#include "ui/accessible_name.h"

namespace brevino {
namespace {

// Indexed by the selected button, so the order must match the labels added in the constructor:
// "above" first, then "below".
constexpr std::array<std::string_view, 2> POSITIONS = {"above", "below"};
// Must follow the order of the stem labels in the same way: automatic, up, down.
constexpr std::array<std::string_view, 3> STEM_DIRECTIONS = {"auto", "up", "down"};

}  // namespace

VoiceInsertDialog::VoiceInsertDialog(wxWindow* parent, const std::string& language)
    : AccessibleDialog(
          parent, wxString::FromUTF8(language == "cs" ? "Vložit hlas" : "Insert voice"), language) {
    wxArrayString position_labels;
    position_labels.Add(_text("Nad aktivní hlas", "Above active voice"));
    position_labels.Add(_text("Pod aktivní hlas", "Below active voice"));
    // All options in one row: as many columns as options.
    position_ = new wxRadioBox(
        this, wxID_ANY,
        _text("Umístění vzhledem k aktivnímu hlasu", "Position relative to active voice"),
        wxDefaultPosition, wxDefaultSize, position_labels, static_cast<int>(position_labels.size()),
        wxRA_SPECIFY_COLS);
    // Index 1 is "below", the default position in VoiceInsertSettings.
    position_->SetSelection(1);
    // The accessible name is a shorter wording than the visible label, so the two texts are
    // translated separately.
    set_accessible_name(position_, _text("Umístění hlasu", "Voice position"));

    wxArrayString stem_labels;
    stem_labels.Add(_text("Automaticky", "Automatic"));
    stem_labels.Add(_text("Nahoru", "Up"));
    stem_labels.Add(_text("Dolů", "Down"));
    stems_ = new wxRadioBox(this, wxID_ANY, _text("Směr nožiček", "Stem direction"),
                            wxDefaultPosition, wxDefaultSize, stem_labels,
                            static_cast<int>(stem_labels.size()), wxRA_SPECIFY_COLS);
    // Index 0 is "auto", the default stem direction.
    stems_->SetSelection(0);
    _set_accessible_name(stems_, stems_->GetLabel());

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(position_, wxSizerFlags().Expand().Border());
    layout->Add(stems_, wxSizerFlags().Expand().Border());
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizerAndFit(layout);
    _focus_first_input();
}

// Selections 0 and 2, for example, give "above" and "down". at() throws for an index outside the
// table, so a button added without a matching table entry would fail here when chosen.
VoiceInsertSettings VoiceInsertDialog::get_settings() const {
    return {
        .position = std::string(POSITIONS.at(static_cast<std::size_t>(position_->GetSelection()))),
        .stem_direction =
            std::string(STEM_DIRECTIONS.at(static_cast<std::size_t>(stems_->GetSelection())))};
}

}  // namespace brevino
