// The staff dialog: instrument (by group), name, clef, voices,
// transposition, percussion and display of one staff, as a `StaffSetup`.
#pragma once

#include <optional>
#include <string>

#include "ui/dialogs/accessible_dialog.h"
#include "ui/dialogs/staff_setup.h"

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;
class wxTextCtrl;

namespace brevino {

class StaffSetupDialog : public AccessibleDialog {
  public:
    // Shows `setup` as it is (a default setup when absent): opening applies
    // no instrument defaults.
    StaffSetupDialog(wxWindow* parent, const std::string& language,
                     const std::optional<StaffSetup>& setup = std::nullopt);

    StaffSetup get_setup() const;

    // The controls, for tests that act as the user.
    wxTextCtrl* name_field() const { return name_; }
    wxChoice* group_choice() const { return group_; }
    wxChoice* instrument_choice() const { return instrument_; }
    wxChoice* clef_choice() const { return clef_; }
    wxSpinCtrl* voices_field() const { return voices_; }
    wxSpinCtrl* transposition_field() const { return transposition_; }
    wxCheckBox* percussion_box() const { return percussion_; }
    wxChoice* style_choice() const { return style_; }

    // What choosing another group or instrument does.
    void _on_group_changed();
    void _on_instrument_changed();

  private:
    void _build(const StaffSetup& setup);
    void _fill_instruments();
    int _program() const;

    wxTextCtrl* name_ = nullptr;
    wxChoice* group_ = nullptr;
    wxChoice* instrument_ = nullptr;
    wxChoice* clef_ = nullptr;
    wxSpinCtrl* voices_ = nullptr;
    wxSpinCtrl* transposition_ = nullptr;
    wxCheckBox* percussion_ = nullptr;
    wxChoice* style_ = nullptr;
};

}  // namespace brevino
