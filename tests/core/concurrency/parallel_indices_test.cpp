/*
 * Checks that a parallel loop runs each index once, whatever the thread count, and that a throwing
 * piece neither stops the others nor hides which failure is reported.
 */
#include "core/concurrency/parallel_indices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace brevino {
namespace {

TEST(ParallelIndices, DoesEveryPieceOnceOnAnyNumberOfThreads) {
    for (const std::size_t threads : {1U, 2U, 8U}) {
        // The counters are atomic because pieces may run on different threads, and they start at
        // zero.
        std::vector<std::atomic<int>> done(100);
        for_each_index_in_parallel(done.size(), threads, [&](std::size_t i) { ++done[i]; });
        for (const std::atomic<int>& count : done) {
            EXPECT_EQ(count.load(), 1) << threads << " threads";
        }
    }
}

TEST(ParallelIndices, ThrowsTheFailureOfTheLowestIndexAfterEveryPieceRan) {
    std::atomic<int> ran{0};
    try {
        for_each_index_in_parallel(50, 4, [&](std::size_t i) {
            ++ran;
            // Two pieces fail, and either may do so first in time. The caller must still get the
            // one from index 7, so the report does not depend on scheduling.
            if (i == 7 || i == 30) {
                throw std::runtime_error("piece " + std::to_string(i));
            }
        });
        FAIL() << "no failure thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "piece 7");
    }
    EXPECT_EQ(ran.load(), 50);
}

}  // namespace
}  // namespace brevino
