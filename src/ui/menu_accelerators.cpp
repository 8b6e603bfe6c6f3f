/*
 * Gathers shortcuts by walking each menu recursively into one shared list, so the result keeps
 * menu order, and filters out typing keys on the way when the caller asks for it.
 */
#include "ui/menu_accelerators.h"

#include <wx/menu.h>

namespace brevino {
namespace {

void collect(const wxMenu& menu, const std::map<int, std::string>& built_labels,
             bool text_keys_typed, std::vector<wxAcceleratorEntry>& entries) {
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu()) {
            collect(*item->GetSubMenu(), built_labels, text_keys_typed, entries);
        }
        const auto built = built_labels.find(item->GetId());
        const wxString label = built == built_labels.end()
                                   ? item->GetItemLabel()
                                   : wxString::FromUTF8(built->second.data(), built->second.size());
        const int tab = label.Find('\t', /*fromEnd=*/true);
        if (tab == wxNOT_FOUND) {
            continue;
        }
        wxAcceleratorEntry entry;
        // For a label "&1 Waltz\tCtrl+1" only "Ctrl+1" is parsed. The parsed entry knows keys but
        // no command, so a new one is built with the item's identifier.
        if (entry.FromString(label.Mid(static_cast<std::size_t>(tab) + 1)) && entry.IsOk() &&
            !(text_keys_typed && is_typing_key(entry.GetFlags(), entry.GetKeyCode()))) {
            entries.emplace_back(entry.GetFlags(), entry.GetKeyCode(), item->GetId());
        }
    }
}

}  // namespace

std::vector<wxAcceleratorEntry> menu_accelerators(const wxMenuBar& bar,
                                                  const std::map<int, std::string>& built_labels,
                                                  bool text_keys_typed) {
    std::vector<wxAcceleratorEntry> entries;
    for (std::size_t index = 0; index < bar.GetMenuCount(); ++index) {
        collect(*bar.GetMenu(index), built_labels, text_keys_typed, entries);
    }
    return entries;
}

// Shift alone does not count as a modifier here: Shift+A and plain Delete are typing keys, Ctrl+A
// and F5 are not. Escape is exempt too, so its accelerator survives while a text is edited.
bool is_typing_key(int flags, int key_code) {
    const bool function_key = key_code >= WXK_F1 && key_code <= WXK_F24;
    return (flags & (wxACCEL_CTRL | wxACCEL_ALT)) == 0 && !function_key && key_code != WXK_ESCAPE;
}

}  // namespace brevino
