// The base of every dialog: the standard buttons answer Alt+O, Alt+C and
// Escape without tabbing to them, and input controls carry the names a
// screen reader speaks.
#pragma once

#include <wx/dialog.h>
#include <wx/sizer.h>

#include <string>
#include <string_view>

namespace brevino {

class AccessibleDialog : public wxDialog {
  public:
    // Installs Alt+O (OK), Alt+C and Escape (Cancel) and makes Cancel the
    // escape identifier. `language` "cs" selects the Czech texts.
    AccessibleDialog(wxWindow* parent, const wxString& title, std::string language,
                     long style = wxDEFAULT_DIALOG_STYLE);

    // Names `control` after its visible `label` without "&" and trailing
    // colons, as name and help text; an inner text field (as a spin control
    // has) gets the same.
    static void _set_accessible_name(wxWindow* control, const wxString& label);
    // The name `_set_accessible_name` derives from a label.
    static wxString accessible_label(const wxString& label);

    const std::string& language() const { return language_; }

  protected:
    // The Czech text when the dialog speaks Czech, else the English one.
    wxString _text(std::string_view czech, std::string_view english) const;
    // The OK and Cancel buttons (those of `buttons`) labelled in the
    // dialog's language, laid out as the toolkit lays out its own: the
    // toolkit's stock labels follow the system's language, not the
    // program's. OK is the default button.
    wxStdDialogButtonSizer* _standard_buttons(long buttons = wxOK | wxCANCEL);
    // Gives the focus to the first control that takes input (not a button,
    // not a label), so a screen reader starts at the first question instead
    // of at OK. Nothing happens in a dialog without one.
    void _focus_first_input();
    // Runs when OK is pressed; the default accepts. Dialogs that check
    // their values first override it.
    virtual void _on_ok();
    // Ends with `code`: the modal loop when running modally, else the
    // dialog is hidden with `code` as its return code.
    void _end(int code);

  private:
    // The OK or Cancel command from the keyboard: a click on the enabled
    // button of that identifier, so its handler (and any check) runs.
    void _on_keyboard_command(wxCommandEvent& event);
    // A click on OK or Cancel.
    void _on_standard_button(wxCommandEvent& event);

    std::string language_;
};

}  // namespace brevino
