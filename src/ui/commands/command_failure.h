// What happens to an unexpected exception that escapes a command. Without a
// handler it goes on to the caller, as any exception does; the window
// program installs its recovery as the handler, so that a failed command
// ends as a command that was carried out (its key or menu item is not
// tried again by the toolkit) and the user is told which command failed.
//
// Also a seam for tests of that path: a fault injected into one command.
// Interface thread only.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "ui/menu_tree.h"

namespace brevino {

// A command as it was run: its menu item, its action (either may be empty)
// and the item's argument.
struct FailedCommand {
    MenuCommand menu = MenuCommand::NONE;
    std::string action;
    std::string argument;
};

using CommandFaultHandler =
    std::function<void(const std::exception_ptr& error, const FailedCommand& command)>;

// Installs `handler` for the exceptions that escape commands; an empty one
// lets them go on to the caller again.
void set_command_fault_handler(CommandFaultHandler handler);

// Hands `error`, escaped from `command`, to the installed handler; false
// when there is none (the caller then lets the exception go on).
bool handle_command_fault(const std::exception_ptr& error, const FailedCommand& command);

// For tests of what the window does when a command fails unexpectedly:
// while one is alive, running the command of `action` throws `fault`
// instead. Only one at a time.
class InjectedCommandFault {
  public:
    InjectedCommandFault(std::string action, std::exception_ptr fault);
    ~InjectedCommandFault();
    InjectedCommandFault(const InjectedCommandFault&) = delete;
    InjectedCommandFault& operator=(const InjectedCommandFault&) = delete;
};

// Throws the injected fault when it is set for `action`; else nothing.
void throw_injected_fault(std::string_view action);

}  // namespace brevino
