/*
 * Scopes form a per-thread chain through outer_, so they must close in reverse order of opening.
 */
#include "core/concurrency/interruption.h"

#include <utility>

namespace brevino {
namespace {

thread_local const InterruptionScope* current_scope = nullptr;

}  // namespace

InterruptionScope::InterruptionScope(std::function<void()> check)
    : check_(std::move(check)), outer_(current_scope) {
    current_scope = this;
}

InterruptionScope::~InterruptionScope() {
    current_scope = outer_;
}

void interruption_point() {
    // An empty inner check runs nothing and hides the outer one.
    if (current_scope != nullptr && current_scope->check_) {
        current_scope->check_();
    }
}

}  // namespace brevino
