// The window's accelerator table, built from the shortcut texts its menu bar
// shows, so every shortcut a menu item displays works from any control.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <wx/accel.h>

class wxMenuBar;

namespace brevino {

// One entry per item (submenu entries included) whose label has a tab and
// whose text after the last tab parses as a valid wxWidgets accelerator:
// every top-level menu in order, each submenu depth first, an item after its
// submenu's items. Texts that do not parse give no entry; other items are
// unaffected. An empty bar gives no entries.
//
// `built_labels` maps item identifiers to the UTF-8 labels the items were
// built with; they are read instead of the items' own labels, because the
// toolkit drops from a label an accelerator it cannot show itself (GTK does
// so with Ctrl+Tab), which must work all the same.
std::vector<wxAcceleratorEntry> menu_accelerators(
    const wxMenuBar& bar, const std::map<int, std::string>& built_labels = {});

}  // namespace brevino
