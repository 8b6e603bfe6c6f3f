/*
 * Gives dialogs a shared way to be answered by mouse or keyboard. Shortcuts arrive as menu
 * commands and are turned into clicks on the matching button, so both routes meet in
 * _on_standard_button; from there OK passes through the overridable _on_ok and Cancel goes
 * straight to _end. The other methods prepare what a screen reader meets: control names, button
 * labels in the dialog's language and the first focus.
 */
#include "ui/dialogs/accessible_dialog.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <utility>

#include "ui/accessible_name.h"

namespace brevino {

AccessibleDialog::AccessibleDialog(wxWindow* parent, const wxString& title, std::string language,
                                   long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style),
      language_(std::move(language)) {
    std::array<wxAcceleratorEntry, 3> entries;
    entries[0].Set(wxACCEL_ALT, 'O', wxID_OK);
    entries[1].Set(wxACCEL_ALT, 'C', wxID_CANCEL);
    entries[2].Set(wxACCEL_NORMAL, WXK_ESCAPE, wxID_CANCEL);
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
    SetEscapeId(wxID_CANCEL);
    // Accelerators send wxEVT_MENU and real buttons send wxEVT_BUTTON, so each identifier needs
    // both bindings.
    for (const int id : {wxID_OK, wxID_CANCEL}) {
        Bind(wxEVT_MENU, &AccessibleDialog::_on_keyboard_command, this, id);
        Bind(wxEVT_BUTTON, &AccessibleDialog::_on_standard_button, this, id);
    }
}

// Turns "&Tempo:" into "Tempo". Every "&" goes, a doubled one included, and the loop removes
// several colons in a row; a colon followed by a space stays.
wxString AccessibleDialog::accessible_label(const wxString& label) {
    wxString name = label;
    name.Replace("&", "");
    while (name.EndsWith(":")) {
        name.RemoveLast();
    }
    return name;
}

void AccessibleDialog::_set_accessible_name(wxWindow* control, const wxString& label) {
    const wxString name = accessible_label(label);
    set_accessible_name(control, name, name);
    control->SetHelpText(name);
    // On GTK a spin control is its own text field; elsewhere the field is a
    // child window that a screen reader meets on its own.
    for (wxWindow* child : control->GetChildren()) {
        if (dynamic_cast<wxTextCtrl*>(child) != nullptr) {
            set_accessible_name(child, name, name);
            child->SetHelpText(name);
        }
    }
}

// The size is passed along because a string_view need not end in a zero byte.
wxString AccessibleDialog::_text(std::string_view czech, std::string_view english) const {
    const std::string_view text = language_ == "cs" ? czech : english;
    return wxString::FromUTF8(text.data(), text.size());
}

wxStdDialogButtonSizer* AccessibleDialog::_standard_buttons(long buttons) {
    auto* sizer = new wxStdDialogButtonSizer();  // owned by the layout it joins
    if ((buttons & wxOK) != 0) {
        auto* ok = new wxButton(this, wxID_OK, _text("OK", "OK"));  // owned by the dialog
        ok->SetDefault();
        sizer->AddButton(ok);
    }
    if ((buttons & wxCANCEL) != 0) {
        sizer->AddButton(new wxButton(this, wxID_CANCEL, _text("Zrušit", "Cancel")));
    }
    // Must follow the last AddButton, since it is Realize that puts the buttons in the platform's
    // order.
    sizer->Realize();
    return sizer;
}

namespace {

// Controls that show or group, and buttons: none of them is a question.
bool takes_input(wxWindow* window) {
    return dynamic_cast<wxButton*>(window) == nullptr &&
           dynamic_cast<wxStaticText*>(window) == nullptr &&
           dynamic_cast<wxStaticBox*>(window) == nullptr &&
           dynamic_cast<wxStaticLine*>(window) == nullptr && window->IsShown() &&
           window->IsEnabled() && window->AcceptsFocus();
}

// Searches depth first in child order and descends only into wxPanel. A panel is never the answer
// itself, and a hidden one is skipped with all it holds; child windows that are top-level belong
// to another dialog or frame.
wxWindow* first_input(wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) {
            continue;
        }
        if (dynamic_cast<wxPanel*>(child) != nullptr) {
            if (wxWindow* inner = first_input(child)) {
                return inner;
            }
            continue;
        }
        if (takes_input(child)) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

void AccessibleDialog::_focus_first_input() {
    if (wxWindow* input = first_input(this)) {
        input->SetFocus();
    }
}

void AccessibleDialog::_on_ok() {
    _end(wxID_OK);
}

// EndModal is valid only while a modal loop runs, hence the test. The dialog object is not
// destroyed in either case, so its values can still be read afterwards.
void AccessibleDialog::_end(int code) {
    SetReturnCode(code);
    if (IsModal()) {
        EndModal(code);
    } else {
        Hide();
    }
}

void AccessibleDialog::_on_standard_button(wxCommandEvent& event) {
    if (event.GetId() == wxID_OK) {
        _on_ok();
    } else {
        _end(wxID_CANCEL);
    }
}

void AccessibleDialog::_on_keyboard_command(wxCommandEvent& event) {
    const int id = event.GetId();
    auto* button = dynamic_cast<wxButton*>(FindWindow(id));
    if (button != nullptr && button->IsEnabled()) {
        // The made-up click starts at the button and travels up to the dialog as a real one does,
        // so a handler bound to the button itself gets it first.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        return;
    }
    // Reached when the button is missing or disabled: OK then does nothing, while Cancel still
    // closes a modal dialog, so Escape works in one without a Cancel button.
    if (id == wxID_CANCEL && IsModal()) {
        EndModal(wxID_CANCEL);
    }
}

}  // namespace brevino
