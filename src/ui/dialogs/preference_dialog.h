// The base of the preference dialogs: OK checks the controls and writes them
// into the settings record the dialog edits, then calls the window's save
// callback and closes; a refused value shows an error box with the dialog's
// title and keeps the dialog open; Cancel and Escape change nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/dialogs/accessible_dialog.h"

class wxCheckBox;
class wxSizer;

namespace brevino {

class DialogRunner;

class PreferenceDialog : public AccessibleDialog {
  public:
    // Writes settings.json and lets the window react to the change.
    using SaveCallback = std::function<void()>;

  protected:
    // Error boxes go through `runner` (the real one when null).
    PreferenceDialog(wxWindow* parent, const wxString& title, std::string language,
                     DialogRunner* runner, long style = wxDEFAULT_DIALOG_STYLE);

    // Checks the controls and, when they are acceptable, writes them and
    // calls the callback. Throws ValueError with the text to show, having
    // written nothing, when a value is refused.
    virtual void _accept() = 0;

    // A check box showing `value`, named after its label, added to `sizer`.
    wxCheckBox* _add_check_box(wxSizer* sizer, std::string_view czech, std::string_view english,
                               bool value);

    // Lays out `content` above the standard OK and Cancel buttons.
    void _finish_layout(wxSizer* content);

  private:
    void _on_ok() override;

    DialogRunner& runner_;
};

}  // namespace brevino
