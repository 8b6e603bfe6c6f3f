// Speed of selection, transposition and range deletion on an orchestral
// score: 29 staves of 400 measures of 4/4 quarter notes (46,400 events).
//
// Each benchmark times the operation alone (the set-up and the undo that
// restores the score are not timed) and reports the median as `median_ms`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/editor/editor.h"

namespace brevino {
namespace {

constexpr int kStaves = 29;
constexpr int kMeasures = 400;

Score orchestra() {
    Score score;
    score.staves.clear();
    for (int s = 0; s < kStaves; ++s) {
        std::vector<Measure> measures;
        for (int m = 0; m < kMeasures; ++m) {
            Measure measure;
            measure.number = m + 1;
            for (int i = 0; i < 4; ++i) {
                measure.events.emplace_back(Note({Pitch("c", 4)}, Duration::QUARTER));
            }
            measures.push_back(std::move(measure));
        }
        StaffFields fields;
        fields.number = s + 1;
        fields.voices = {Voice(1, CowVector<Measure>(std::move(measures)))};
        score.staves.push_back(Staff(std::move(fields)));
    }
    return score;
}

Cursor place(int measure, int insertion_index) {
    Cursor cursor;
    cursor.measure = measure;
    cursor.insertion_index = insertion_index;
    return cursor;
}

template <class F>
double milliseconds(F&& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void report(benchmark::State& state, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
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
