// The print engraving: paper size and orientation, staff size and page
// numbers of the typeset score.
#pragma once

#include <string>

#include "core/settings/settings_records.h"
#include "ui/dialogs/preference_dialog.h"

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;

namespace brevino {

class PrintSettingsDialog : public PreferenceDialog {
  public:
    // Shows `settings` (which must outlive the dialog); a paper size the
    // list does not offer shows A4. OK writes the paper size, the staff size
    // (12 to 40 points) and the two flags, and calls `on_save`.
    PrintSettingsDialog(wxWindow* parent, PrintSettings& settings, const std::string& language,
                        SaveCallback on_save, DialogRunner* runner = nullptr);

    wxChoice* paper_choice() const { return paper_; }
    wxSpinCtrl* staff_size_field() const { return staff_size_; }
    wxCheckBox* landscape_box() const { return landscape_; }
    wxCheckBox* page_numbers_box() const { return page_numbers_; }

  private:
    void _accept() override;

    PrintSettings& settings_;
    SaveCallback on_save_;
    wxChoice* paper_ = nullptr;
    wxSpinCtrl* staff_size_ = nullptr;
    wxCheckBox* landscape_ = nullptr;
    wxCheckBox* page_numbers_ = nullptr;
};

}  // namespace brevino
