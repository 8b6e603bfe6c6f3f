// Speed of reading and structure keys on an orchestral score: 29 staves of
// 400 measures of 4/4, each staff with a voice of quarter notes and a voice of
// half notes.
//
// Each benchmark times single calls and reports their median: `median_us` for
// the cursor moves, `median_ms` for a time-signature change at measure 1,
// which re-flows every voice of the score.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "core/editor/editor.h"

namespace brevino {
namespace {

constexpr int kStaves = 29;
constexpr int kMeasures = 400;

Measure filled(Duration duration, int count, int number) {
    Measure measure;
    measure.number = number;
    for (int i = 0; i < count; ++i) {
        measure.events.emplace_back(Note({Pitch("e", 4)}, duration));
    }
    return measure;
}

Score orchestra() {
    Score score;
    score.staves.clear();
    for (int s = 0; s < kStaves; ++s) {
        std::vector<Measure> quarters;
        std::vector<Measure> halves;
        for (int m = 0; m < kMeasures; ++m) {
            quarters.push_back(filled(Duration::QUARTER, 4, m + 1));
            halves.push_back(filled(Duration::HALF, 2, m + 1));
        }
        StaffFields fields;
        fields.number = s + 1;
        fields.voices = {Voice(1, CowVector<Measure>(std::move(quarters))),
                         Voice(2, CowVector<Measure>(std::move(halves)))};
        score.staves.push_back(Staff(std::move(fields)));
    }
    return score;
}

Cursor middle() {
    Cursor cursor;
    cursor.staff = kStaves / 2;
    cursor.measure = kMeasures / 2;
    cursor.insertion_index = 1;
    return cursor;
}

template <class F>
double microseconds(F&& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count();
}

void report(benchmark::State& state, std::vector<double> times, const char* counter, double scale) {
    std::sort(times.begin(), times.end());
    state.counters[counter] = times.empty() ? 0.0 : times[times.size() / 2] * scale;
}

// Times `move` from the middle of the score; every 50 calls the cursor goes
// back to the middle so that the walk never reaches an end.
void run_moves(benchmark::State& state, const std::function<void(Editor&, int)>& move) {
    Editor editor(orchestra());
    editor.set_cursor(middle());
    std::vector<double> times;
    int step = 0;
    for (auto _ : state) {
        if (step % 50 == 0) {
            editor.set_cursor(middle());
        }
        const double time = microseconds([&] { move(editor, step); });
        state.SetIterationTime(time / 1e6);
        times.push_back(time);
        ++step;
    }
    report(state, std::move(times), "median_us", 1.0);
}

void BM_MoveRight(benchmark::State& state) {
    run_moves(state, [](Editor& editor, int) { editor.move_right(); });
}

void BM_MoveLeft(benchmark::State& state) {
    run_moves(state, [](Editor& editor, int) { editor.move_left(); });
}

void BM_SwitchVoice(benchmark::State& state) {
    run_moves(state, [](Editor& editor, int step) { editor.switch_voice(step % 2 == 0 ? 1 : -1); });
}

void BM_SwitchStaff(benchmark::State& state) {
    run_moves(state, [](Editor& editor, int step) { editor.switch_staff(step % 2 == 0 ? 1 : -1); });
}

void BM_TimeSignatureAtMeasure1(benchmark::State& state) {
    Editor editor(orchestra());
    std::vector<double> times;
    for (auto _ : state) {
        editor.set_cursor(Cursor{});
        const double time = microseconds([&] { editor.set_time_signature(3, 4); });
        state.SetIterationTime(time / 1e6);
        times.push_back(time);
        editor.undo();
    }
    report(state, std::move(times), "median_ms", 1e-3);
}

BENCHMARK(BM_MoveRight)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_MoveLeft)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_SwitchVoice)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_SwitchStaff)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_TimeSignatureAtMeasure1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace brevino
