#include "ui/commands/command_registry.h"

#include <stdexcept>
#include <utility>

namespace brevino {

void CommandRegistry::add(Command command) {
    if (command.menu != MenuCommand::NONE && find(command.menu) != nullptr) {
        throw std::invalid_argument("menu command registered twice: " +
                                    std::to_string(static_cast<int>(command.menu)));
    }
    if (!command.action.empty() && find(command.action) != nullptr) {
        throw std::invalid_argument("action registered twice: " + std::string(command.action));
    }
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
