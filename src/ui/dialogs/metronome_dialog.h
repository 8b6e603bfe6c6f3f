// The metronome: clicks during playback, an accented first beat and a
// count-in of some measures before the music starts.
#pragma once

#include <string>

#include "core/settings/settings_records.h"
#include "ui/dialogs/preference_dialog.h"

class wxCheckBox;
class wxSpinCtrl;

namespace brevino {

class MetronomeDialog : public PreferenceDialog {
  public:
    // Shows `settings` (which must outlive the dialog), the count-in
    // measures clamped to 1..16. The spin is enabled only while the count-in
    // is ticked and the accent only while the metronome or the count-in is.
    // OK writes all four values, those of disabled controls too, and calls
    // `on_save`.
    MetronomeDialog(wxWindow* parent, MetronomeSettings& settings, const std::string& language,
                    SaveCallback on_save, DialogRunner* runner = nullptr);

    wxCheckBox* playback_box() const { return playback_; }
    wxCheckBox* accent_box() const { return accent_; }
    wxCheckBox* count_in_box() const { return count_in_; }
    wxSpinCtrl* measures_field() const { return measures_; }

    // Enables the controls for the ticked boxes, as ticking either does.
    void _update_enabling();

  private:
    void _accept() override;

    MetronomeSettings& settings_;
    SaveCallback on_save_;
    wxCheckBox* playback_ = nullptr;
    wxCheckBox* accent_ = nullptr;
    wxCheckBox* count_in_ = nullptr;
    wxSpinCtrl* measures_ = nullptr;
};

}  // namespace brevino
