#include "ui/commands/command_failure.h"

#include <stdexcept>
#include <utility>

namespace brevino {
namespace {

struct NotedFailure {
    std::exception_ptr error;
    FailedCommand command;
};

std::optional<NotedFailure>& noted_failure() {
    static std::optional<NotedFailure> noted;
    return noted;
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

void note_failed_command(const std::exception_ptr& error, FailedCommand command) {
    std::optional<NotedFailure>& noted = noted_failure();
    // An outer command sees the same exception pass after the inner one
    // that raised it; the inner one is what failed.
    if (noted && noted->error == error) {
        return;
    }
    noted = NotedFailure{.error = error, .command = std::move(command)};
}

std::optional<FailedCommand> take_failed_command(const std::exception_ptr& error) {
    std::optional<NotedFailure>& noted = noted_failure();
    if (!noted || noted->error != error) {
        return std::nullopt;
    }
    FailedCommand command = std::move(noted->command);
    noted.reset();
    return command;
}

InjectedCommandFault::InjectedCommandFault(std::string action, std::exception_ptr fault) {
    if (injected_fault()) {
        throw std::logic_error("a command fault is injected already");
    }
    injected_fault() = InjectedFault{.action = std::move(action), .fault = std::move(fault)};
}

InjectedCommandFault::~InjectedCommandFault() {
    injected_fault().reset();
}

void throw_injected_fault(std::string_view action) {
    if (const std::optional<InjectedFault>& injected = injected_fault();
        injected && !action.empty() && injected->action == action) {
        std::rethrow_exception(injected->fault);
    }
}

}  // namespace brevino
