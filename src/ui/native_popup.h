// Keeps the toolkit's own context menu of a text field closed.
//
// GTK gives every text field a popup (Cut, Copy, Insert Emoji...) in its own
// language on Shift+F10, the Menu key and a right click. In the console and
// the message field that menu edits nothing the user can use and hides the
// program's own commands, so it never opens there.
#pragma once

class wxWindow;

namespace brevino {

// From now on `field` opens no native popup. Elsewhere than on GTK nothing
// happens: the window's own key handling decides what those keys do.
void suppress_native_popup(wxWindow* field);

}  // namespace brevino
