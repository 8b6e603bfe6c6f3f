// The music-braille presentation: transcription rules, line length, octave
// signs and measure numbers.
#pragma once

#include <string>

#include "core/settings/settings_records.h"
#include "ui/dialogs/preference_dialog.h"

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;

namespace brevino {

class BrailleSettingsDialog : public PreferenceDialog {
  public:
    // Shows `settings` (which must outlive the dialog); a code the list does
    // not offer shows the first entry. OK writes the code, the cells per
    // line (10 to 80) and the two flags, and calls `on_save`; the voice
    // separator and the Unicode display are left as they are.
    BrailleSettingsDialog(wxWindow* parent, BrailleSettings& settings, const std::string& language,
                          SaveCallback on_save, DialogRunner* runner = nullptr);

    wxChoice* code_choice() const { return code_; }
    wxSpinCtrl* cells_field() const { return cells_; }
    wxCheckBox* octave_box() const { return octaves_; }
    wxCheckBox* measure_box() const { return measures_; }

  private:
    void _accept() override;

    BrailleSettings& settings_;
    SaveCallback on_save_;
    wxChoice* code_ = nullptr;
    wxSpinCtrl* cells_ = nullptr;
    wxCheckBox* octaves_ = nullptr;
    wxCheckBox* measures_ = nullptr;
};

}  // namespace brevino
