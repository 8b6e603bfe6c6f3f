// The set of windows: the Window menu with one numbered entry per open
// window, activating a window and cycling through them.
#include <wx/menu.h>

#include <algorithm>

#include "ui/accessible_name.h"
#include "ui/main_frame.h"

namespace brevino {
namespace {

wxString wx_text(const std::string& text) {
    return wxString::FromUTF8(text.data(), text.size());
}

}  // namespace

void MainFrame::_refresh_all_window_menus() {
    for (MainFrame* frame : _live_frames()) {
        frame->_refresh_window_menu();
    }
}

void MainFrame::_refresh_window_menu() {
    if (window_menu() == nullptr || IsBeingDeleted()) {
        return;
    }
    while (window_menu()->GetMenuItemCount() > 0) {
        window_menu()->Destroy(window_menu()->FindItemByPosition(0));
    }
    for (const MenuNode& node : WINDOW_CYCLE_ITEMS) {
        const std::string label = context_.t(node.key);
        menu_bar_.labels()[menu_id(node.command)] = label;
        wxMenuItem* item = window_menu()->Append(menu_id(node.command), wx_text(label));
        // GTK cannot show Ctrl+Tab in a label and drops it; the accelerator
        // table still has it, and the screen reader learns it from here.
        if (!item->GetItemLabel().Contains('\t')) {
            set_menu_item_description(item, wx_text(label.substr(label.find('\t') + 1)));
        }
    }
    window_menu()->AppendSeparator();
    const std::vector<MainFrame*> frames = _live_frames();
    for (std::size_t position = 0; position < frames.size(); ++position) {
        const int index = static_cast<int>(position) + 1;
        const int id = FIRST_WINDOW_ITEM_ID + static_cast<int>(position);
        if (static_cast<int>(position) >= WINDOW_ITEM_COUNT) {
            break;
        }
        std::string label =
            "&" + std::to_string(index) + " " + frames[position]->_window_document_name();
        if (index <= 9) {
            label += "\tCtrl+" + std::to_string(index);
        }
        menu_bar_.labels()[id] = label;
        window_menu()->AppendRadioItem(id, wx_text(label));
        if (frames[position] == this) {
            window_menu()->Check(id, true);
        }
    }
    _install_menu_accelerators();
}

void MainFrame::_on_window_item(wxCommandEvent& event) {
    const auto position = static_cast<std::size_t>(event.GetId() - FIRST_WINDOW_ITEM_ID);
    const std::vector<MainFrame*> frames = _live_frames();
    if (position < frames.size()) {
        _activate_window(frames[position]);
    }
    // Choosing an entry moved wxWidgets' radio mark, which belongs to this
    // window's own entry; the menu is rebuilt once the choice is handled.
    CallAfter(&MainFrame::_refresh_window_menu);
}

void MainFrame::_activate_window(MainFrame* window) {
    if (window->IsIconized()) {
        window->Iconize(false);
    }
    window->Show();
    window->Raise();
    window->_focus_console();
}

void MainFrame::_cycle_window(int amount) {
    const std::vector<MainFrame*> frames = _live_frames();
    const int count = static_cast<int>(frames.size());
    if (count < 2) {
        return;
    }
    const auto own = std::find(frames.begin(), frames.end(), this);
    const int position = own == frames.end() ? 0 : static_cast<int>(own - frames.begin());
    const int target = ((position + amount) % count + count) % count;
    _activate_window(frames[static_cast<std::size_t>(target)]);
}

}  // namespace brevino
