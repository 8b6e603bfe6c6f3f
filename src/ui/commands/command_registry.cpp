/*
 * Keeps the commands in the order they were added and searches them linearly by menu item, action
 * or key. Adding one wraps its function, so a run from a key and a run from a menu meet the same
 * fault handling. The pointers handed out point into the vector, so a later add can leave them
 * dangling.
 */
#include "ui/commands/command_registry.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "ui/commands/command_failure.h"

namespace brevino {

void CommandRegistry::add(Command command) {
    // NONE and the empty action stand for "has none" and may be shared by many commands, so
    // neither is checked for duplicates.
    if (command.menu != MenuCommand::NONE && find(command.menu) != nullptr) {
        throw std::invalid_argument("menu command registered twice: " +
                                    std::to_string(static_cast<int>(command.menu)));
    }
    if (!command.action.empty() && find(command.action) != nullptr) {
        throw std::invalid_argument("action registered twice: " + std::string(command.action));
    }
    // The closure is built before the assignment, so it owns the original function. It copies the
    // action's view, not its text, which must outlive the registry.
    command.run = [run = std::move(command.run), menu = command.menu,
                   action = command.action](const CommandCall& call) {
        try {
            // Inside the try, so an injected fault takes the same path as a real one.
            throw_injected_fault(action);
            run(call);
        } catch (...) {
            // The window program's recovery takes it from here; elsewhere
            // (tests of other things, tools) it goes on as it came.
            if (!handle_command_fault(
                    std::current_exception(),
                    {.menu = menu, .action = std::string(action), .argument = call.argument})) {
                throw;
            }
        }
    };
    commands_.push_back(std::move(command));
}

const Command* CommandRegistry::find(MenuCommand menu) const {
    for (const Command& command : commands_) {
        if (command.menu == menu) {
            return &command;
        }
    }
    return nullptr;
}

const Command* CommandRegistry::find(std::string_view action) const {
    for (const Command& command : commands_) {
        if (command.action == action) {
            return &command;
        }
    }
    return nullptr;
}

// The first match in order of adding wins when two commands of a stage share a key.
const Command* CommandRegistry::find_key(const ShortcutMap& shortcuts, std::string_view shortcut,
                                         KeyStage stage) const {
    if (shortcut.empty()) {
        return nullptr;
    }
    for (const Command& command : commands_) {
        if (command.stage != stage) {
            continue;
        }
        if (command.fixed_shortcut == shortcut ||
            (!command.action.empty() && is_shortcut_of(shortcuts, command.action, shortcut))) {
            return &command;
        }
    }
    return nullptr;
}

}  // namespace brevino
