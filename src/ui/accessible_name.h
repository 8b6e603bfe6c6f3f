// Accessible names and descriptions that screen readers actually see.
//
// On GTK, wxWidgets' own name, label and hint setters never reach the
// accessibility tree, so every control and dialog names itself through this
// one helper, which sets the name on the native widgets as well.
#pragma once

#include <wx/string.h>

class wxMenuItem;
class wxWindow;

namespace brevino {

// Gives `window` the accessible `name` and, when not empty, `description`.
void set_accessible_name(wxWindow* window, const wxString& name, const wxString& description = {});

// Gives a menu item the accessible `description` (on GTK; elsewhere the
// item's help text). Used where the toolkit cannot show an item's shortcut
// in its label, so that a screen reader can still tell it.
void set_menu_item_description(wxMenuItem* item, const wxString& description);

}  // namespace brevino
