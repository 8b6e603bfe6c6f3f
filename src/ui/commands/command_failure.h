// Which command an unexpected exception escaped from. The registry notes it
// on the way out of the command; the handler that catches the exception at
// the event loop asks, so that it can tell the user what failed.
//
// Also a seam for tests of that path: a fault injected into one command.
// Interface thread only.
#pragma once

#include <exception>
#include <optional>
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

// Notes that `error` escaped `command`. When commands run commands, the
// innermost one that the same exception escaped is kept.
void note_failed_command(const std::exception_ptr& error, FailedCommand command);

// The command `error` escaped, if it escaped one; forgets it.
std::optional<FailedCommand> take_failed_command(const std::exception_ptr& error);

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
