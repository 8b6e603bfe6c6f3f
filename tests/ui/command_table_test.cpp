// The window's command registry against its tables: every menu item and
// every shortcut-table action reaches a registered command, no key answers
// two commands, and a command needs a document exactly where its menu does.
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "frame_test_fixture.h"

namespace brevino {
namespace {

using CommandTableTest = MainFrameTest;

// Tells whether an action is listed as deliberately having no command, which excuses it from the
// registry checks below.
bool unanswered(std::string_view action) {
    return std::find(std::begin(UNANSWERED_ACTIONS), std::end(UNANSWERED_ACTIONS), action) !=
           std::end(UNANSWERED_ACTIONS);
}

// Walks depth first, a submenu's row before its children. The pointers lead into the tables passed
// in, which must outlive the collected list.
void collect_nodes(std::span<const MenuNode> nodes, std::vector<const MenuNode*>& out) {
    for (const MenuNode& node : nodes) {
        out.push_back(&node);
        collect_nodes(node.children, out);
    }
}

std::vector<const MenuNode*> menu_tree_rows() {
    std::vector<const MenuNode*> rows;
    for (const TopMenu& top : MENU_BAR) {
        collect_nodes(top.items, rows);
    }
    // These two tables are not part of the menu bar, so they are added separately.
    collect_nodes(STAFF_ACTIONS, rows);
    collect_nodes(WINDOW_CYCLE_ITEMS, rows);
    return rows;
}

TEST_F(CommandTableTest, EveryMenuRowAndShortcutActionReachesARegisteredCommand) {
    open();
    const CommandRegistry& registry = frame->commands();
    for (const MenuNode* node : menu_tree_rows()) {
        if (node->command != MenuCommand::NONE) {
            const Command* command = registry.find(node->command);
            // An assertion that ends the test, because the pointer is dereferenced next.
            ASSERT_NE(command, nullptr) << node->key;
            if (!node->action.empty() && command->action != node->action) {
                // A submenu's shortcut opens a chooser of its own.
                EXPECT_NE(registry.find(node->action), nullptr) << node->key;
            }
        } else if (!node->action.empty()) {
            EXPECT_TRUE(registry.find(node->action) != nullptr || unanswered(node->action))
                << node->action;
        }
    }
    for (const auto& [action, shortcut] : default_shortcuts()) {
        EXPECT_TRUE(registry.find(action) != nullptr || unanswered(action)) << action;
    }
    // The reverse check keeps the list of exceptions exact: an action that gains a command must
    // leave it.
    for (const std::string_view action : UNANSWERED_ACTIONS) {
        EXPECT_EQ(registry.find(action), nullptr) << action;
    }
}

TEST_F(CommandTableTest, NoTwoCommandsAnswerOneKey) {
    open();
    // Commands are held as a set, so one whose configurable and fixed shortcuts are the same key
    // counts once, while two different commands on that key give a size of 2.
    std::map<std::string, std::set<const Command*>> by_key;
    const ShortcutMap shortcuts = default_shortcuts();
    for (const Command& command : frame->commands().commands()) {
        if (const auto shortcut = find_shortcut(shortcuts, command.action)) {
            by_key[std::string(*shortcut)].insert(&command);
        }
        if (!command.fixed_shortcut.empty()) {
            by_key[std::string(command.fixed_shortcut)].insert(&command);
        }
    }
    for (const auto& [key, commands] : by_key) {
        EXPECT_EQ(commands.size(), 1U) << key;
    }
}

TEST_F(CommandTableTest, ACommandNeedsADocumentWhereItsMenuDoes) {
    open();
    for (const Command& command : frame->commands().commands()) {
        // Commands without a menu item have nothing to be compared with.
        if (command.menu != MenuCommand::NONE) {
            // Any need other than NONE counts as needing a document, as the menu side only answers
            // yes or no.
            EXPECT_EQ(command.document != DocumentNeed::NONE, command_needs_document(command.menu))
                << static_cast<int>(command.menu);
        }
    }
}

}  // namespace
}  // namespace brevino
