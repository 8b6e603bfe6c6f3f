// The window's menu bar: built from the menu tree in the window's language
// with the shortcuts the settings hold, its accelerator table, the items
// enabled only with a document, the check marks of the input modes, and the
// registered command each item runs. Owns what building the bar left behind:
// the label of every item (the toolkit may drop an accelerator from the one
// it shows), the command and argument of each item that takes one, and the
// items and menus it updates later.
//
// A new item is a row in the menu tree (menu_tree.cpp) whose command is
// registered by its controller; nothing here changes.
#pragma once

#include <wx/defs.h>

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/commands/command_registry.h"
#include "ui/controllers/scripts_controller.h"
#include "ui/menu_tree.h"
#include "ui/window_context.h"

class wxFrame;
class wxMenu;
class wxMenuItem;

namespace brevino {

// What the menu bar needs of the window.
struct MenuBarWindow {
    // Appends one submenu per instrument family, its items running the
    // command with the program.
    std::function<void(wxMenu&, MenuCommand)> append_instrument_items{};
    // Fills every window's Window menu anew (which installs each window's
    // accelerators).
    std::function<void()> refresh_window_menus{};
    // Whether the editable typesetting source has the console, which then
    // takes the typing keys.
    std::function<bool()> source_view{};
};

class MenuBarController {
  public:
    // The items' identifiers: a command's follow one another from here.
    static constexpr int FIRST_COMMAND_ID = wxID_HIGHEST + 1;
    // The Window menu's entries for the open windows, one identifier per
    // position in the list.
    static constexpr int FIRST_WINDOW_ITEM_ID = wxID_HIGHEST + 500;
    static constexpr int WINDOW_ITEM_COUNT = 1000;
    // Items whose command takes an argument (a dynamic, an ornament...)
    // are numbered from here as the bar is built.
    static constexpr int FIRST_ARGUMENT_ITEM_ID = wxID_HIGHEST + 2000;
    static constexpr int ARGUMENT_ITEM_COUNT = 1000;
    // The identifier of a command's menu item.
    static int menu_id(MenuCommand command) {
        return FIRST_COMMAND_ID + static_cast<int>(command);
    }

    MenuBarController(wxFrame& frame, WindowContext& context, const CommandRegistry& commands,
                      ScriptsController& scripts, MenuBarWindow window);

    // Builds the bar anew from the current language, shortcut table and
    // state and sets it on the frame.
    void build();
    // The accelerator table of the bar's items; in the source view the
    // typing keys are left to the text.
    void install_accelerators();
    // Enables the menus and items that need a document when one is open.
    void update_document_state();
    // The marks of chord mode and concert pitch.
    void sync_check_marks();
    // Runs the registered command of an item, with the item's argument for
    // the commands that take one; a command that needs a document does
    // nothing while none is loaded, and none runs while a script does.
    void run(MenuCommand command, const std::string& argument = {});
    // A chosen item, by identifier: its command; false for an identifier of
    // no command.
    bool choose(int id);

    // The items of `nodes` in a new menu (the caller owns it, or gives it to
    // a parent).
    wxMenu* build_items(std::span<const MenuNode> nodes);
    // The identifier of a new item running `command` with `argument`.
    int argument_item(MenuCommand command, std::string_view argument);
    // The label of an item: the label proper of `key`, a tab and the
    // shortcut the settings hold for `action` (no tab when it has none).
    std::string shortcut_label(std::string_view key, std::string_view action) const;

    wxMenu* window_menu() const { return window_menu_; }
    wxMenuItem* diagnostic_item() const { return diagnostic_item_; }
    // The label each item was built with, by identifier; the Window menu's
    // entries are added as it is filled.
    std::map<int, std::string>& labels() { return labels_; }

  private:
    std::string _node_label(const MenuNode& node) const;

    wxFrame& frame_;
    WindowContext& context_;
    const CommandRegistry& commands_;
    ScriptsController& scripts_;
    MenuBarWindow window_;
    wxMenu* window_menu_ = nullptr;
    wxMenuItem* chord_mode_item_ = nullptr;
    wxMenuItem* concert_pitch_item_ = nullptr;
    wxMenuItem* diagnostic_item_ = nullptr;
    std::map<int, std::string> labels_;
    // The command and argument of each argument item, by identifier order.
    std::vector<std::pair<MenuCommand, std::string>> argument_items_;
    // Positions in the bar of the menus that need a document.
    std::vector<std::size_t> document_menu_positions_;
};

}  // namespace brevino
