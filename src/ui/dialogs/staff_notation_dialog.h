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
class wxStaticText;
class wxTextCtrl;

namespace brevino {

class SpeechOutput;

class StaffNotationDialog : public AccessibleDialog {
  public:
    // OK with a tuning or map that cannot be read keeps the dialog open
    // with everything as typed, shows the reason under the fields, speaks
    // it through `speech` (the platform's channel when null) and puts the
    // focus on the field to mend; so OK ends the dialog only with values
    // that read.
    StaffNotationDialog(wxWindow* parent, const Staff& staff, const std::string& language,
                        SpeechOutput* speech = nullptr);

    // What the controls hold; throws ValueError with a message in the
    // dialog's language when the tuning or the map cannot be read.
    StaffNotation values() const;

    // The reason the last OK was refused, "" before any.
    std::string refusal() const;

    wxSpinCtrl* transposition_field() const { return transposition_; }
    wxCheckBox* percussion_box() const { return percussion_; }
    wxChoice* style_choice() const { return style_; }
    wxTextCtrl* tuning_field() const { return tuning_; }
    wxTextCtrl* map_field() const { return map_; }

  private:
    void _on_ok() override;

    SpeechOutput& speech_;
    wxStaticText* refusal_ = nullptr;
    wxSpinCtrl* transposition_ = nullptr;
    wxCheckBox* percussion_ = nullptr;
    wxChoice* style_ = nullptr;
    wxTextCtrl* tuning_ = nullptr;
    wxTextCtrl* map_ = nullptr;
};

}  // namespace brevino
