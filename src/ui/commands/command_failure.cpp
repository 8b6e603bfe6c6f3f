/*
 * Holds two process-wide slots, the installed handler and at most one injected fault, each in a
 * function-local static. A command's wrapper first asks whether to throw the injected fault, then
 * offers whatever escaped to the handler, which decides by its presence whether the exception goes
 * on.
 */
#include "ui/commands/command_failure.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace brevino {
namespace {

CommandFaultHandler& fault_handler() {
    static CommandFaultHandler handler;
    return handler;
}

struct InjectedFault {
    std::string action;
    std::exception_ptr fault;
};

std::optional<InjectedFault>& injected_fault() {
    static std::optional<InjectedFault> injected;
    return injected;
}

}  // namespace

void set_command_fault_handler(CommandFaultHandler handler) {
    fault_handler() = std::move(handler);
}

bool handle_command_fault(const std::exception_ptr& error, const FailedCommand& command) {
    if (!fault_handler()) {
        return false;
    }
    fault_handler()(error, command);
    return true;
}

InjectedCommandFault::InjectedCommandFault(std::string action, std::exception_ptr fault) {
    // Throwing here means the refused object's destructor never runs, so the fault already set
    // stays in place.
    if (injected_fault()) {
        throw std::logic_error("a command fault is injected already");
    }
    injected_fault() = InjectedFault{.action = std::move(action), .fault = std::move(fault)};
}

InjectedCommandFault::~InjectedCommandFault() {
    injected_fault().reset();
}

void throw_injected_fault(std::string_view action) {
    // An empty action never matches, so commands without one cannot be failed this way.
    if (const std::optional<InjectedFault>& injected = injected_fault();
        injected && !action.empty() && injected->action == action) {
        std::rethrow_exception(injected->fault);
    }
}

}  // namespace brevino
