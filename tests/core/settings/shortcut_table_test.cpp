/*
 * Checks the default shortcut table, the lookup and change functions on a shortcut map, and the
 * migration of old stored values. The map is treated as an ordered sequence of action and shortcut
 * pairs, so the tests pin positions as well as contents. Migration works in place on a map that
 * was filled beforehand, and it is tested here without any file.
 */
#include "core/settings/shortcut_table.h"

#include <gtest/gtest.h>

#include <set>
#include <span>

namespace brevino {
namespace {

// Returns the size of the map when the action is missing. The caller reads through at(), so a
// missing action then throws and fails the test instead of reading past the end.
std::size_t position_of(const ShortcutMap& shortcuts, std::string_view action) {
    for (std::size_t i = 0; i < shortcuts.size(); ++i) {
        if (shortcuts[i].first == action) {
            return i;
        }
    }
    return shortcuts.size();
}

TEST(DefaultShortcuts, HoldsTheDefaultTableInOrderWithTheFixedGroupsInPlace) {
    const ShortcutMap shortcuts = default_shortcuts();
    // Has to be an ASSERT: the table below indexes up to position 95 with operator[], which does
    // not check its range.
    ASSERT_EQ(shortcuts.size(), 96u);
    std::set<std::string> actions;
    for (const auto& [action, shortcut] : shortcuts) {
        // insert() reports false in second when the action is already in the set, which exposes a
        // duplicate that the size check alone would miss.
        EXPECT_TRUE(actions.insert(action).second) << "duplicate " << action;
        EXPECT_FALSE(shortcut.empty()) << action;
    }
    struct Expected {
        std::size_t position;
        std::string_view action;
        std::string_view shortcut;
    };
    // Samples of the order, many of them where one run of entries ends and the next begins. An
    // action added in the middle shifts the later positions: after one new entry at 20,
    // "delete_forward" would be expected at 21.
    const Expected expected[] = {
        {0, "new_blank", "Ctrl+N"},
        {14, "delete_measure", "Ctrl+Shift+Backspace"},
        {15, "copy", "Ctrl+C"},
        {19, "select_staff", "Ctrl+Shift+O"},
        {20, "delete_forward", "Delete"},
        {37, "insert_tie", "="},
        {58, "navigation", "Ctrl+Alt+J"},
        {59, "focus_console", "F2"},
        {63, "toggle_panes", "F6"},
        {64, "play_all", "Ctrl+F9"},
        {73, "chord_mode", "Ctrl+Shift+A"},
        {80, "delete_backward", "Backspace"},
        {81, "rest", "Space"},
        {82, "dot", "."},
        {83, "duration_1", "1"},
        {91, "duration_9", "9"},
        {92, "user_scripts", "Ctrl+F3"},
        {93, "repeat_script", "Ctrl+R"},
        {94, "help_topics", "F1"},
        {95, "go_to_measure", "Ctrl+G"},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(shortcuts[e.position].first, e.action) << e.position;
        EXPECT_EQ(shortcuts[e.position].second, e.shortcut) << e.action;
    }
    // The spans give the separate fixed tables one common type, so that a single loop can go
    // through them.
    for (const auto& group : {std::span<const ShortcutEntry>(FIXED_EDIT_SHORTCUTS),
                              std::span<const ShortcutEntry>(FIXED_CONSOLE_SHORTCUTS),
                              std::span<const ShortcutEntry>(FIXED_SCRIPT_SHORTCUTS)}) {
        // The search finds just the first action of the group. The others must follow it without a
        // gap and in the same order.
        const std::size_t first = position_of(shortcuts, group.front().action);
        for (std::size_t i = 0; i < group.size(); ++i) {
            EXPECT_EQ(shortcuts.at(first + i).first, group[i].action);
            EXPECT_EQ(shortcuts.at(first + i).second, group[i].shortcut);
        }
    }
}

TEST(DefaultShortcuts, GivesAFreshTableEachTime) {
    ShortcutMap changed = default_shortcuts();
    set_shortcut(changed, "save", "F12");
    EXPECT_EQ(find_shortcut(default_shortcuts(), "save"), "Ctrl+S");
}

TEST(ShortcutMap, FindsSetsAndMatches) {
    ShortcutMap shortcuts = {{"save", "Ctrl+S"}};
    set_shortcut(shortcuts, "save", "F12");
    set_shortcut(shortcuts, "my_macro", "Ctrl+Q");
    // Setting an existing action replaces its value in place, and a new action goes to the end.
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(shortcuts, (ShortcutMap{{"save", "F12"}, {"my_macro", "Ctrl+Q"}}));
    EXPECT_EQ(find_shortcut(shortcuts, "open"), std::nullopt);
    EXPECT_TRUE(is_shortcut_of(shortcuts, "save", "F12"));
    EXPECT_FALSE(is_shortcut_of(shortcuts, "save", "Ctrl+S"));
    // A key without a name gives an empty shortcut, which belongs to nothing.
    set_shortcut(shortcuts, "blank", "");
    // Here the stored value equals the argument and the answer is still no. In the next check the
    // action is not in the map at all.
    EXPECT_FALSE(is_shortcut_of(shortcuts, "blank", ""));
    EXPECT_FALSE(is_shortcut_of(shortcuts, "open", ""));
}

TEST(MigrateShortcuts, RewritesOldValuesOneRuleAfterTheOther) {
    struct Case {
        ShortcutMap stored;
        ShortcutMap migrated;
    };
    // A rule looks at the action and its old value together, so Ctrl+Shift+A moves for
    // select_staff but stays for select_voice. The key that select_staff gives up is the one
    // chord_mode receives. octave_down and octave_up have two old values each, and both lead to
    // the same new one.
    const Case cases[] = {
        {{{"select_staff", "Ctrl+Shift+A"}}, {{"select_staff", "Ctrl+Shift+O"}}},
        {{{"octave_down", "Ctrl+Alt+Down"}}, {{"octave_down", "Ctrl+F4"}}},
        {{{"octave_down", "Ctrl+F3"}}, {{"octave_down", "Ctrl+F4"}}},
        {{{"octave_up", "Ctrl+Alt+Up"}}, {{"octave_up", "Ctrl+F5"}}},
        {{{"octave_up", "Ctrl+F4"}}, {{"octave_up", "Ctrl+F5"}}},
        {{{"chord_mode", "Ctrl+Alt+A"}}, {{"chord_mode", "Ctrl+Shift+A"}}},
        // The chain: octave_down takes Ctrl+F4 while octave_up moves on to Ctrl+F5.
        {{{"octave_down", "Ctrl+F3"}, {"octave_up", "Ctrl+F4"}},
         {{"octave_down", "Ctrl+F4"}, {"octave_up", "Ctrl+F5"}}},
        // A migrated octave_down value is not taken for octave_up's old one.
        {{{"octave_up", "Ctrl+F3"}}, {{"octave_up", "Ctrl+F3"}}},
        // Other actions and other values stay as they are.
        {{{"select_voice", "Ctrl+Shift+A"}, {"chord_mode", "Ctrl+Alt+B"}},
         {{"select_voice", "Ctrl+Shift+A"}, {"chord_mode", "Ctrl+Alt+B"}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Migration changes the map it is given, so it works on a copy of the constant case. The
        // empty map stays empty: migration adds no missing actions.
        ShortcutMap shortcuts = c.stored;
        migrate_shortcuts(shortcuts);
        EXPECT_EQ(shortcuts, c.migrated);
    }
}

}  // namespace
}  // namespace brevino
