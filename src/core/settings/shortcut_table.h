// The configurable keyboard-shortcut table: action key to shortcut string,
// its default contents and the rewrites of shortcuts stored by older
// versions.
//
// The table keeps its entries in order (the order a new settings file lists
// them) and may hold actions the program does not know; they are kept and
// written back unchanged.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brevino {

// Action key to shortcut string (canonical form, such as "Ctrl+Shift+A"),
// in insertion order, each action at most once.
using ShortcutMap = std::vector<std::pair<std::string, std::string>>;

struct ShortcutEntry {
    std::string_view action;
    std::string_view shortcut;
};

// Groups merged into the default table; stored, edited and looked up like
// every other entry.
extern const std::array<ShortcutEntry, 5> FIXED_EDIT_SHORTCUTS;
extern const std::array<ShortcutEntry, 5> FIXED_CONSOLE_SHORTCUTS;
extern const std::array<ShortcutEntry, 2> FIXED_SCRIPT_SHORTCUTS;

// A new table with the 96 default entries, in their fixed order.
ShortcutMap default_shortcuts();

// The shortcut stored for `action`, or nothing when the table lacks it.
std::optional<std::string_view> find_shortcut(const ShortcutMap& shortcuts,
                                              std::string_view action);

// Whether `shortcut` is the one stored for `action`. An empty shortcut (a
// key without a name) is never anyone's.
bool is_shortcut_of(const ShortcutMap& shortcuts, std::string_view action,
                    std::string_view shortcut);

// Stores `shortcut` for `action`, in place when the action is present,
// otherwise as a new last entry.
void set_shortcut(ShortcutMap& shortcuts, std::string_view action, std::string shortcut);

// Rewrites the stored shortcuts of older versions, one rule after the other
// on the values as they stand: select_staff Ctrl+Shift+A to Ctrl+Shift+O;
// octave_down Ctrl+Alt+Down or Ctrl+F3 to Ctrl+F4; octave_up Ctrl+Alt+Up or
// Ctrl+F4 to Ctrl+F5; chord_mode Ctrl+Alt+A to Ctrl+Shift+A. Absent actions
// stay absent.
void migrate_shortcuts(ShortcutMap& shortcuts);

}  // namespace brevino
