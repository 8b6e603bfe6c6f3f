#include "ui/commands/command_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace brevino {
namespace {

TEST(CommandRegistryTest, FindsCommandsByMenuActionAndKeyOfTheirStage) {
    std::vector<std::string> runs;
    CommandRegistry registry;
    registry.add({MenuCommand::UNDO, "undo", DocumentNeed::NEEDS, KeyStage::MENU,
                  [&](const CommandCall& call) { runs.push_back("undo " + call.shortcut); }});
    registry.add({MenuCommand::INSERT_TIE, "insert_tie", DocumentNeed::SAYS, KeyStage::SCORE,
                  [&](const CommandCall&) { runs.push_back("tie"); }, "="});
    registry.add({MenuCommand::NONE, "rest", DocumentNeed::NEEDS, KeyStage::CONSOLE,
                  [&](const CommandCall&) { runs.push_back("rest"); }});
    const ShortcutMap shortcuts = {{"undo", "Ctrl+Z"}, {"insert_tie", "Ctrl+T"}, {"rest", "Space"}};

    ASSERT_NE(registry.find(MenuCommand::UNDO), nullptr);
    EXPECT_EQ(registry.find(MenuCommand::UNDO)->action, "undo");
    EXPECT_EQ(registry.find(MenuCommand::REDO), nullptr);
    EXPECT_EQ(registry.find("rest")->stage, KeyStage::CONSOLE);
    EXPECT_EQ(registry.find("dot"), nullptr);

    struct Case {
        std::string shortcut;
        KeyStage stage;
        std::string_view action;  // empty: no command
    };
    for (const Case& c :
         {Case{"Ctrl+Z", KeyStage::MENU, "undo"}, Case{"Ctrl+Z", KeyStage::SCORE, ""},
          Case{"Ctrl+T", KeyStage::SCORE, "insert_tie"}, Case{"=", KeyStage::SCORE, "insert_tie"},
          Case{"=", KeyStage::CONSOLE, ""}, Case{"Space", KeyStage::CONSOLE, "rest"},
          Case{"", KeyStage::CONSOLE, ""}}) {
        const Command* found = registry.find_key(shortcuts, c.shortcut, c.stage);
        EXPECT_EQ(found == nullptr ? std::string_view() : found->action, c.action) << c.shortcut;
    }
    registry.find_key(shortcuts, "Ctrl+Z", KeyStage::MENU)->run({.shortcut = "Ctrl+Z"});
    EXPECT_EQ(runs, std::vector<std::string>{"undo Ctrl+Z"});
}

TEST(CommandRegistryTest, AMenuCommandOrActionIsRegisteredOnce) {
    CommandRegistry registry;
    registry.add({MenuCommand::UNDO, "undo", DocumentNeed::NEEDS, KeyStage::MENU, {}});
    EXPECT_THROW(registry.add({MenuCommand::UNDO, "undo_again"}), std::invalid_argument);
    EXPECT_THROW(registry.add({MenuCommand::REDO, "undo"}), std::invalid_argument);
    // Commands without a menu item or without an action are many.
    registry.add({MenuCommand::NONE, "rest"});
    registry.add({MenuCommand::NONE, "dot"});
    registry.add({MenuCommand::ABOUT, {}});
    registry.add({MenuCommand::EXIT, {}});
    EXPECT_EQ(registry.commands().size(), 5U);
}

TEST(CommandRegistryTest, AKeyCallSaysItCameFromAKey) {
    EXPECT_FALSE(CommandCall{.argument = "ppp"}.from_key());
    EXPECT_TRUE((CommandCall{.shortcut = "Ctrl+F9", .repeated = true}.from_key()));
}

}  // namespace
}  // namespace brevino
