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
//
// With `text_keys_typed`, accelerators that are typing keys (see
// is_typing_key) are left out: an editable text has the focus and takes them.
std::vector<wxAcceleratorEntry> menu_accelerators(
    const wxMenuBar& bar, const std::map<int, std::string>& built_labels = {},
    bool text_keys_typed = false);

// A key that types into a text when pressed with `flags` (wxACCEL_* bits):
// neither Ctrl nor Alt held, and not a function key.
bool is_typing_key(int flags, int key_code);

}  // namespace brevino
