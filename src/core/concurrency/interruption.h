// Stopping long work of the core from outside it, on the same thread: a
// caller that must end the work at a deadline (a user script's time limit)
// opens an InterruptionScope with a check, and the work calls
// `interruption_point()` between whole steps (each pasted event, each
// measure a reflow rewrites). The check may throw to end the work; the
// caller then discards what the work had half done.
//
// Without an open scope an interruption point does nothing, so the window's
// own commands never stop half way.
#pragma once

#include <functional>

namespace brevino {

class InterruptionScope {
  public:
    // Makes `check` the current thread's check until the scope closes; the
    // check it replaces comes back then (scopes nest).
    explicit InterruptionScope(std::function<void()> check);
    ~InterruptionScope();

    InterruptionScope(const InterruptionScope&) = delete;
    InterruptionScope& operator=(const InterruptionScope&) = delete;

  private:
    std::function<void()> check_;
    const InterruptionScope* outer_;

    friend void interruption_point();
};

// Runs the current thread's check, which may throw; nothing without a scope.
void interruption_point();

}  // namespace brevino
