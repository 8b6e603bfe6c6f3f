// How dialogs are shown: the window and the dialogs that open other dialogs
// go through this interface only, so tests answer a dialog in place of the
// user (or drive it as the user would) and no test waits on a modal loop.
// `WxDialogRunner` is the real one.
#pragma once

#include <string>

class wxMenu;
class wxWindow;

namespace brevino {

class AccessibleDialog;

class DialogRunner {
  public:
    virtual ~DialogRunner() = default;
    // Shows `dialog` until it ends; its result (wxID_OK, wxID_CANCEL, ...).
    virtual int run(AccessibleDialog& dialog) = 0;
    // An error box with an error icon and one OK button.
    virtual void show_error(wxWindow* parent, const std::string& text,
                            const std::string& caption) = 0;
    // Pops `menu` up over `window` until an item is chosen (its command
    // then goes to `window`) or the menu is dismissed.
    virtual void popup_menu(wxWindow* window, wxMenu& menu);
};

class WxDialogRunner : public DialogRunner {
  public:
    int run(AccessibleDialog& dialog) override;
    void show_error(wxWindow* parent, const std::string& text, const std::string& caption) override;
};

// The process-wide real runner, for dialogs opened without one.
DialogRunner& wx_dialog_runner();

}  // namespace brevino
