/*
 * Checks how commands are registered, found and run. A command can be looked up by its menu value,
 * by its action or by a key, where a key counts only in the command's own stage and is resolved
 * through a shortcut map. Running a command also decides where its exceptions go: to the caller,
 * or to a fault handler that is set for the whole process and therefore has to be removed again.
 */
#include "ui/commands/command_registry.h"

#include <gtest/gtest.h>

#include <optional>

#include "ui/commands/command_failure.h"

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
    // The trailing "=" is a fixed key of the command itself, beside the one the shortcut map gives
    // its action; the cases below find it by both.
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
    // The stage takes part in the match: Ctrl+Z finds undo in MENU and nothing in SCORE. An empty
    // shortcut finds nothing.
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
    // The first call repeats only the menu value and the second only the action, so each is shown
    // to be unique by itself.
    EXPECT_THROW(registry.add({MenuCommand::UNDO, "undo_again"}), std::invalid_argument);
    EXPECT_THROW(registry.add({MenuCommand::REDO, "undo"}), std::invalid_argument);
    // Commands without a menu item or without an action are many.
    registry.add({MenuCommand::NONE, "rest"});
    registry.add({MenuCommand::NONE, "dot"});
    registry.add({MenuCommand::ABOUT, {}});
    registry.add({MenuCommand::EXIT, {}});
    // undo, rest, dot, ABOUT and EXIT make 5; the two refused commands left no entry behind.
    EXPECT_EQ(registry.commands().size(), 5U);
}

TEST(CommandRegistryTest, AKeyCallSaysItCameFromAKey) {
    EXPECT_FALSE(CommandCall{.argument = "ppp"}.from_key());
    EXPECT_TRUE((CommandCall{.shortcut = "Ctrl+F9", .repeated = true}.from_key()));
}

TEST(CommandRegistryTest, AFailingCommandGoesToTheFaultHandlerWithWhatWasRun) {
    CommandRegistry registry;
    int runs = 0;
    registry.add({MenuCommand::INSERT_DYNAMIC, "", DocumentNeed::NEEDS, KeyStage::MENU,
                  [](const CommandCall&) { throw std::out_of_range("inner"); }});
    registry.add({MenuCommand::NONE, "outer", DocumentNeed::NONE, KeyStage::CONSOLE,
                  [&](const CommandCall&) {
                      // Counted before the nested command runs, so a failure inside it does not
                      // hide that this one was started.
                      ++runs;
                      registry.find(MenuCommand::INSERT_DYNAMIC)->run({.argument = "pp"});
                  }});

    // Without a handler the exception reaches the caller as it was.
    EXPECT_THROW(registry.find("outer")->run({}), std::out_of_range);

    std::vector<std::pair<std::string, FailedCommand>> handled;
    // An exception_ptr shows its message only when rethrown, so the handler throws it again and
    // catches it here.
    set_command_fault_handler([&](const std::exception_ptr& error, const FailedCommand& command) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& caught) {
            handled.emplace_back(caught.what(), command);
        }
    });
    // The command that failed is handed over; the one that ran it goes on.
    registry.find("outer")->run({.shortcut = "F5"});
    {
        const InjectedCommandFault fault("outer", std::make_exception_ptr(std::bad_alloc()));
        registry.find("outer")->run({});
    }
    // The handler refers to the local vector, so it must be gone before the test returns.
    set_command_fault_handler({});

    // The F5 run adds one entry, not two: the nested failure went to the handler and never reached
    // "outer". The injected fault adds the second.
    ASSERT_EQ(handled.size(), 2U);
    EXPECT_EQ(handled[0].first, "inner");
    EXPECT_EQ(handled[0].second.menu, MenuCommand::INSERT_DYNAMIC);
    EXPECT_EQ(handled[0].second.argument, "pp");
    EXPECT_EQ(handled[1].first, std::bad_alloc().what());
    EXPECT_EQ(handled[1].second.action, "outer");
    // The injected fault took the place of the command.
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace brevino
