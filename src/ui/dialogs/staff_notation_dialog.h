// The staff notation dialog: sounding transposition, percussion, display,
// string tuning and percussion map of the staff at the cursor.
#pragma once

#include <string>

#include "core/model/staff.h"
#include "ui/dialogs/accessible_dialog.h"
#include "ui/dialogs/staff_notation.h"

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;
class wxTextCtrl;

namespace brevino {

class StaffNotationDialog : public AccessibleDialog {
  public:
    StaffNotationDialog(wxWindow* parent, const Staff& staff, const std::string& language);

    // What the controls hold; throws ValueError with a message in the
    // dialog's language when the tuning or the map cannot be read.
    StaffNotation values() const;

    wxSpinCtrl* transposition_field() const { return transposition_; }
    wxCheckBox* percussion_box() const { return percussion_; }
    wxChoice* style_choice() const { return style_; }
    wxTextCtrl* tuning_field() const { return tuning_; }
    wxTextCtrl* map_field() const { return map_; }

  private:
    wxSpinCtrl* transposition_ = nullptr;
    wxCheckBox* percussion_ = nullptr;
    wxChoice* style_ = nullptr;
    wxTextCtrl* tuning_ = nullptr;
    wxTextCtrl* map_ = nullptr;
};

}  // namespace brevino
