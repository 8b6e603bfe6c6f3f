// Timing single operations in the editor benchmarks, which report medians of
// what they time rather than Google Benchmark's means.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/editor/cursor.h"

namespace brevino::bench {

// The cursor in staff 1 at `insertion_index` of measure index `measure`.
inline Cursor place(int measure, int insertion_index) {
    Cursor cursor;
    cursor.measure = measure;
    cursor.insertion_index = insertion_index;
    return cursor;
}

// How long `action` took, in milliseconds.
template <class F>
double milliseconds(F&& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Reports the median of `times` as the counter `median_ms`.
inline void report(benchmark::State& state, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
}

}  // namespace brevino::bench
