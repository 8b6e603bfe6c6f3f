// Keys, clicks and choices in dialogs, delivered the way wxWidgets does.
#pragma once

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/dialog.h>

#include "frame_test_fixture.h"
#include "gui_test_support.h"
#include "scripted_dialogs.h"
#include "ui/dialogs/accessible_dialog.h"

namespace brevino {

// A key pressed in `dialog` the way wxWidgets delivers it: the dialog's key
// hook first, then, when not handled, its accelerator table.
inline void press_in(wxDialog& dialog, const KeyPress& key) {
    wxWindow* focus = wxWindow::FindFocus();
    wxKeyEvent hook = key_event(wxEVT_CHAR_HOOK, key, focus != nullptr ? focus : &dialog);
    if (dialog.GetEventHandler()->ProcessEvent(hook)) {
        return;
    }
    const int command = dialog.GetAcceleratorTable()->GetCommand(hook);
    if (command != -1) {
        wxCommandEvent menu(wxEVT_MENU, command);
        menu.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(menu);
    }
}

inline const KeyPress ALT_O{.code = 'O', .alt = true};
inline const KeyPress ALT_C{.code = 'C', .alt = true};
inline const KeyPress ESCAPE{.code = WXK_ESCAPE};

// Ends with OK through Alt+O, as the user confirms a dialog.
inline int confirm(AccessibleDialog& dialog) {
    press_in(dialog, ALT_O);
    return dialog.GetReturnCode();
}

// A click on `button`, as the user presses it.
inline void click(wxWindow* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// The user choosing entry `index` of a choice control.
template <typename Choice>
void choose(Choice* choice, int index) {
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(index);
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
}

}  // namespace brevino
