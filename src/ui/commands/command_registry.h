// The window's commands, one entry each, serving its keys and its menus: the
// menu item that runs a command, the shortcut-table action whose key runs
// it, whether it needs an open document and the function that carries it
// out. The key router turns a key into an action through the shortcut table
// and runs that action's entry; the menu bar runs the same entry.
//
// A new command is one `add` call in the controller of its family (and a
// row in the menu tree and the shortcut table when it has an item or a
// key); nothing else wires it.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/shortcut_table.h"
#include "ui/menu_tree.h"

namespace brevino {

// How a command was reached: from a menu item (with the item's argument for
// the commands that take one) or from a key (with its shortcut, and whether
// the press repeats a held key).
struct CommandCall {
    std::string argument{};
    std::string shortcut{};
    bool repeated = false;

    bool from_key() const { return !shortcut.empty(); }
};

// Where the key router looks for a command's key. The window's key hook sees
// every press first; keys of the WINDOW stage act before the typesetting
// source takes its typing keys, those of the DOCUMENT stage before the
// braille and source views take theirs, those of the SCORE stage after.
// CONSOLE keys act only with the focus in the console's notation view; MENU
// keys reach their command through the menu bar's accelerator.
enum class KeyStage { WINDOW, DOCUMENT, SCORE, CONSOLE, MENU };

// What a command needs. Without an open document a command that NEEDS one
// does nothing (its menu is disabled); one that SAYS so answers a key with
// "no score loaded" instead.
enum class DocumentNeed { NONE, NEEDS, SAYS };

struct Command {
    MenuCommand menu = MenuCommand::NONE;
    std::string_view action{};
    DocumentNeed document = DocumentNeed::NONE;
    KeyStage stage = KeyStage::MENU;
    std::function<void(const CommandCall&)> run{};
    // A key that runs the command whatever the table says ("=" ties).
    std::string_view fixed_shortcut{};
};

class CommandRegistry {
  public:
    // Adds `command`; std::invalid_argument when its menu command or action
    // is registered already.
    void add(Command command);

    // The command of a menu item or an action; nullptr when none is
    // registered.
    const Command* find(MenuCommand menu) const;
    const Command* find(std::string_view action) const;
    // The command whose key in `shortcuts` (or fixed key) is `shortcut`
    // among those of `stage`; nullptr for none (an empty shortcut is no
    // key).
    const Command* find_key(const ShortcutMap& shortcuts, std::string_view shortcut,
                            KeyStage stage) const;

    std::span<const Command> commands() const { return commands_; }

  private:
    std::vector<Command> commands_;
};

// Actions of the shortcut table that are stored, edited and shown in a menu
// label but that no command answers (the barline submenu's shortcut).
inline constexpr std::string_view UNANSWERED_ACTIONS[] = {"insert_barline"};

}  // namespace brevino
