// Speed of selection, transposition and range deletion on an orchestral
// score: 29 staves of 400 measures of 4/4 quarter notes (46,400 events).
//
// Each benchmark times the operation alone (the set-up and the undo that
// restores the score are not timed) and reports the median as `median_ms`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_scores.h"
#include "bench_timing.h"
#include "core/editor/editor.h"

namespace brevino {
namespace {

using bench::milliseconds;
using bench::place;
using bench::report;

constexpr int kStaves = 29;
constexpr int kMeasures = 400;

Score orchestra() {
    return bench::orchestral_score(kStaves, kMeasures);
}

void BM_SelectAllAndTranspose(benchmark::State& state) {
    Editor editor(orchestra());
    std::vector<double> times;
    for (auto _ : state) {
        const double time = milliseconds([&] {
            editor.select_all();
            editor.transpose_selection(2);
        });
        editor.undo();
        state.SetIterationTime(time / 1000.0);
        times.push_back(time);
    }
    report(state, std::move(times));
}

// Staff 1, measure 200: the compaction runs to the end of the voice.
void BM_DeleteBackInMeasure200(benchmark::State& state) {
    Editor editor(orchestra());
    std::vector<double> times;
    for (auto _ : state) {
        editor.set_cursor(place(199, 2));
        const double time = milliseconds([&] { editor.delete_back(); });
        editor.undo();
        state.SetIterationTime(time / 1000.0);
        times.push_back(time);
    }
    report(state, std::move(times));
}

void BM_ExtendByMeasureAcrossAllStaves(benchmark::State& state) {
    Editor editor(orchestra());
    std::vector<double> times;
    for (auto _ : state) {
        editor.clear_selection();
        editor.set_cursor(place(199, 0));
        const double time = milliseconds([&] { editor.extend_selection_by_measure(+1, true); });
        state.SetIterationTime(time / 1000.0);
        times.push_back(time);
    }
    report(state, std::move(times));
}

BENCHMARK(BM_SelectAllAndTranspose)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DeleteBackInMeasure200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
BENCHMARK(BM_ExtendByMeasureAcrossAllStaves)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace
}  // namespace brevino
