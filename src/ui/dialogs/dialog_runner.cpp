/*
 * Passes each request to wxWidgets and waits there until the user has answered; the result of run
 * is the code the dialog ended with.
 */
#include "ui/dialogs/dialog_runner.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include "ui/dialogs/accessible_dialog.h"

namespace brevino {

void DialogRunner::popup_menu(wxWindow* window, wxMenu& menu) {
    window->PopupMenu(&menu);
}

int WxDialogRunner::run(AccessibleDialog& dialog) {
    return dialog.ShowModal();
}

void WxDialogRunner::show_error(wxWindow* parent, const std::string& text,
                                const std::string& caption) {
    wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(caption), wxOK | wxICON_ERROR,
                 parent);
}

DialogRunner& wx_dialog_runner() {
    // Created on the first call and shared afterwards; callers must not delete it.
    static WxDialogRunner runner;
    return runner;
}

}  // namespace brevino
