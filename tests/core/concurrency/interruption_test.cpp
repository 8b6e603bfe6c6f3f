/*
 * Checks that an interruption point calls the handler of the innermost live scope, lets its
 * exception through, and does nothing outside any scope.
 */
#include "core/concurrency/interruption.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace brevino {
namespace {

TEST(Interruption, TheInnermostScopeDecidesAndTheOuterComesBack) {
    interruption_point();  // no scope: nothing happens
    std::vector<int> calls;
    {
        const InterruptionScope outer([&] { calls.push_back(1); });
        interruption_point();
        {
            const InterruptionScope inner([&] { throw std::runtime_error("stop"); });
            EXPECT_THROW(interruption_point(), std::runtime_error);
        }
        interruption_point();
    }
    interruption_point();
    // One call before the inner scope and one after it.
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace brevino
