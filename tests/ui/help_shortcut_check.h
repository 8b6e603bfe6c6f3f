// Finds keys a help text teaches that no longer do what it says: a shortcut
// written in the text that is the default of some action but, in the
// current table, belongs to no action at all.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "core/settings/shortcut_table.h"

namespace brevino::testing {

// The key names a text mentions: combinations with Ctrl, Alt or Shift,
// function keys, and the named editing keys.
inline std::vector<std::string> mentioned_keys(const std::string& text) {
    static const std::regex KEY(R"((?:(?:Ctrl|Alt|Shift)\+)+(?:F\d{1,2}|[A-Za-z]+|\d|[=.*]))"
                                R"(|\bF\d{1,2}\b|\b(?:Delete|Backspace|Space)\b)");
    std::vector<std::string> keys;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), KEY);
         it != std::sregex_iterator(); ++it) {
        keys.push_back(it->str());
    }
    return keys;
}

// The keys of `text` that are a default shortcut but none of `current`.
inline std::vector<std::string> stale_shortcuts(const std::string& text,
                                                const ShortcutMap& current) {
    const ShortcutMap defaults = default_shortcuts();
    const auto holds = [](const ShortcutMap& table, const std::string& key) {
        for (const auto& [action, shortcut] : table) {
            if (shortcut == key) {
                return true;
            }
        }
        return false;
    };
    std::vector<std::string> stale;
    for (const std::string& key : mentioned_keys(text)) {
        if (holds(defaults, key) && !holds(current, key)) {
            stale.push_back(key);
        }
    }
    return stale;
}

}  // namespace brevino::testing
