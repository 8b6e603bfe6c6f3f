/*
 * Edits volume, pan, mute and solo of every staff through a single set of controls. The
 * constructor copies the values out of the score; choosing another staff stores the controls into
 * the channel shown so far and then loads the new one. shown_ says whose values the controls hold,
 * so the result can be read only after those are stored too. Channels, names and staves are
 * matched by position alone, and the score changes only in apply.
 */
#include "ui/dialogs/mixer_dialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include <algorithm>

#include "ui/accessible_name.h"
#include "ui/dialogs/labelled_rows.h"

namespace brevino {
namespace {

// The control itself limits entry to 0 to 127. Its starting 0 is only a placeholder until
// _show_staff loads a channel.
wxSpinCtrl* midi_spin(wxWindow* parent) {
    return new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, 0, 127, 0);
}

}  // namespace

std::vector<MixerChannel> mixer_channels(const Score& score) {
    std::vector<MixerChannel> channels;
    for (const Staff& staff : score.staves) {
        channels.push_back(
            {.volume = staff.volume, .pan = staff.pan, .muted = staff.muted, .solo = staff.solo});
    }
    return channels;
}

void apply_mixer_channels(const std::vector<MixerChannel>& channels, Score& score) {
    // The shorter side sets the limit: three channels applied to five staves change the first
    // three and leave the other two as they were.
    const std::size_t count = std::min(channels.size(), score.staves.size());
    for (std::size_t index = 0; index < count; ++index) {
        Staff& staff = score.staves[index];
        // Channels can come from any caller, not just the limited spin controls, so the range is
        // enforced here as well: 140 becomes 127.
        staff.volume = std::clamp(channels[index].volume, 0, 127);
        staff.pan = std::clamp(channels[index].pan, 0, 127);
        staff.muted = channels[index].muted;
        staff.solo = channels[index].solo;
    }
}

MixerDialog::MixerDialog(wxWindow* parent, const Score& score, const std::string& language)
    : AccessibleDialog(parent, wxString::FromUTF8(language == "cs" ? "Směšovač" : "Mixer"),
                       language, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      channels_(mixer_channels(score)) {
    // Runs parallel to channels_, so one index serves both.
    for (const Staff& staff : score.staves) {
        names_.push_back(staff.name);
    }
    LabelledRows rows(this);
    staff_ =
        rows.add(_text("Osnova:", "Staff:"), [](wxWindow* p) { return new wxChoice(p, wxID_ANY); });
    volume_ = rows.add(_text("Hlasitost 0 až 127:", "Volume 0 to 127:"), midi_spin);
    pan_ = rows.add(
        _text("Panorama 0 vlevo, 64 střed, 127 vpravo:", "Pan 0 left, 64 center, 127 right:"),
        midi_spin);
    mute_ = new wxCheckBox(this, wxID_ANY, _text("Ztlumit", "Mute"));
    solo_ = new wxCheckBox(this, wxID_ANY, _text("Sólo", "Solo"));
    for (const std::string& name : names_) {
        staff_->Append(wxString::FromUTF8(name));
    }
    staff_->SetSelection(0);
    // Equal to the index passed next, so _show_staff skips storing. Otherwise the still unfilled
    // controls would overwrite the first staff's values.
    shown_ = 0;
    _show_staff(0);
    staff_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _show_staff(staff_->GetSelection()); });

    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    boxes->Add(mute_, wxSizerFlags().Border());
    boxes->Add(solo_, wxSizerFlags().Border());
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(rows.sizer(), wxSizerFlags(1).Expand().Border());
    layout->Add(boxes, wxSizerFlags().Border());
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizerAndFit(layout);
    SetMinSize(wxSize(600, 320));
    staff_->SetFocus();
}

void MixerDialog::_store_shown() {
    // With no staves there is no channel to store into.
    if (shown_ < 0 || shown_ >= static_cast<int>(channels_.size())) {
        return;
    }
    channels_[static_cast<std::size_t>(shown_)] = {.volume = volume_->GetValue(),
                                                   .pan = pan_->GetValue(),
                                                   .muted = mute_->GetValue(),
                                                   .solo = solo_->GetValue()};
}

void MixerDialog::_show_staff(int index) {
    if (index < 0 || index >= static_cast<int>(channels_.size())) {
        return;
    }
    // Storing must come before shown_ changes and before the controls are refilled, or the old
    // staff's edits would be lost or land in the new staff's channel.
    if (index != shown_) {
        _store_shown();
    }
    shown_ = index;
    const MixerChannel& channel = channels_[static_cast<std::size_t>(index)];
    volume_->SetValue(channel.volume);
    pan_->SetValue(channel.pan);
    mute_->SetValue(channel.muted);
    solo_->SetValue(channel.solo);
    _name_controls(names_[static_cast<std::size_t>(index)]);
}

void MixerDialog::_name_controls(const std::string& staff_name) {
    // Each control keeps its label as name; its description says which
    // staff's value it shows, so a screen reader can tell the staves apart.
    const wxString staff = wxString::FromUTF8(staff_name);
    const std::pair<wxWindow*, wxString> named[] = {
        {volume_, _text("Hlasitost 0 až 127", "Volume 0 to 127")},
        {pan_, _text("Panorama 0 vlevo, 64 střed, 127 vpravo", "Pan 0 left, 64 center, 127 right")},
        {mute_, _text("Ztlumit", "Mute")},
        {solo_, _text("Sólo", "Solo")}};
    for (const auto& [control, name] : named) {
        // For a staff named Flute, the volume control's description reads "Volume 0 to 127,
        // Flute". The text has to be set again at each change of staff because it contains the
        // staff's name.
        set_accessible_name(control, name, name + ", " + staff);
        // A control may be made up of several windows. Its children get the same texts, so focus
        // landing on an inner one is described alike.
        for (wxWindow* child : control->GetChildren()) {
            set_accessible_name(child, name, name + ", " + staff);
        }
    }
}

// Not const, because the values on screen have to be stored first; they are otherwise stored only
// when the staff changes.
std::vector<MixerChannel> MixerDialog::channels() {
    _store_shown();
    return channels_;
}

// Goes through channels() so that edits to the staff still on screen are included.
void MixerDialog::apply(Score& score) {
    apply_mixer_channels(channels(), score);
}

}  // namespace brevino
