// Running independent pieces of work on the processor's cores.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace brevino {

// The cores this process may run on (at least 1): fewer than the machine
// has when it is confined to some of them, where more threads than cores
// would only take turns on them, each with its own cold caches.
std::size_t usable_cores();

// The threads worth starting for `pieces` independent pieces of work: one
// per usable core, at most one per piece, at most `limit`.
inline std::size_t useful_threads(std::size_t pieces, std::size_t limit = 8) {
    return std::min({usable_cores(), pieces, limit});
}

// Calls `work(index)` once for every index in [0, count), on up to
// `threads` threads, the calling one among them. Each thread takes the
// next index not yet taken, so that pieces of uneven size balance out.
// Returns when every piece is done. When pieces fail, the failure of the
// lowest index is thrown, as a loop in index order would have thrown it
// (the later pieces still run). When no thread can be started, the calling
// thread does all the work.
template <class Work>
void for_each_index_in_parallel(std::size_t count, std::size_t threads, Work&& work) {
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    const auto take_pieces = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            try {
                work(index);
            } catch (...) {
                failures[index] = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t started = 1; started < threads && started < count; ++started) {
            try {
                helpers.emplace_back(take_pieces);
            } catch (const std::system_error&) {
                break;  // the threads started so far and this one share the work
            }
        }
        take_pieces();
    }  // the helpers are joined here
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace brevino
