// The actions of the shortcut settings, in the order the dialog lists them,
// with their labels, and the check of a set of typed shortcuts before they
// replace the configured ones.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/settings/shortcut_table.h"

namespace brevino {

struct ShortcutAction {
    std::string_view action;
    std::string_view czech;
    std::string_view english;

    std::string_view label(std::string_view language) const {
        return language == "cs" ? czech : english;
    }
};

// Exactly the actions of the default shortcut table, in display order.
extern const std::array<ShortcutAction, 96> SHORTCUT_ACTIONS;

// The row of `action`; nullptr for an action the table does not list.
const ShortcutAction* shortcut_action(std::string_view action);

// What typed shortcuts (action key, typed text) would be refused for: the
// canonicalizer's error for a text it rejects, a shortcut the window's key
// dispatch never delivers to that action, or a shortcut typed for more than
// one action ("Duplicate shortcut: F7 (Save, Open)", naming the actions in
// `language`). Gives the canonical form of every entry, in the given order.
// Throws ValueError with the text to show; the first entry's problem wins,
// and duplicates are only looked for when every entry is valid.
std::vector<std::pair<std::string, std::string>> checked_shortcuts(
    const std::vector<std::pair<std::string, std::string>>& typed, std::string_view language);

// `shortcuts` with each checked entry stored in place (entries of actions
// the table does not list are kept as they are).
ShortcutMap with_shortcuts(ShortcutMap shortcuts,
                           const std::vector<std::pair<std::string, std::string>>& checked);

}  // namespace brevino
