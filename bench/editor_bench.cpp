// Speed and memory of note entry on an orchestral score: 29 staves of 400
// measures of 4/4 quarter notes (46,400 events).
//
// Each benchmark times single keystrokes (entry, undo, redo) and reports their
// median as `median_ms`; the history benchmark reports the bytes the undo
// history holds after 2,000 entries (`history_MB`), the steps it kept
// (`steps`, all 2,000 while the budget is not met), the bytes per step kept
// (`KB_per_step`) and the peak resident size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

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

// The orchestral score (of `measures` measures); staff 1's measure `room_in`
// (1-based) holds three quarters, so that a note fits there without reflow
// (0: every measure full).
Score orchestra(int room_in, int measures = kMeasures) {
    Score score = bench::orchestral_score(kStaves, measures);
    if (room_in > 0) {
        score.staves[0].voices[0].measures[static_cast<std::size_t>(room_in - 1)].events.pop_back();
    }
    return score;
}

enum class Timed { ENTRY, UNDO, REDO };

void run_keystrokes(benchmark::State& state, int room, Cursor cursor, Timed timed,
                    int measures = kMeasures) {
    Editor editor(orchestra(room, measures));
    std::vector<double> times;
    for (auto _ : state) {
        editor.set_cursor(cursor);
        double time = milliseconds([&] { editor.insert_pitch("d"); });
        if (timed == Timed::ENTRY) {
            editor.undo();
        } else {
            time = milliseconds([&] { editor.undo(); });
            if (timed == Timed::REDO) {
                time = milliseconds([&] { editor.redo(); });
                editor.undo();
            }
        }
        state.SetIterationTime(time / 1000.0);
        times.push_back(time);
    }
    report(state, std::move(times));
}

// Entry where the measure has room, at the measure given as the argument
// (1, 200, 400): the cost should not depend on the place in the score.
void BM_EnterNoteWithRoom(benchmark::State& state) {
    const int measure = static_cast<int>(state.range(0));
    run_keystrokes(state, measure, place(measure - 1, 3), Timed::ENTRY);
}

void BM_UndoEntry(benchmark::State& state) {
    run_keystrokes(state, 200, place(199, 3), Timed::UNDO);
}

void BM_RedoEntry(benchmark::State& state) {
    run_keystrokes(state, 200, place(199, 3), Timed::REDO);
}

// Staff 1, start of the full measure given (1 or 200): the reflow runs to the
// end of the voice.
void BM_EnterNoteWithReflowToTheEnd(benchmark::State& state) {
    const int measure = static_cast<int>(state.range(0));
    run_keystrokes(state, 0, place(measure - 1, 0), Timed::ENTRY);
}

// The same at the start of a score of 400 or 3,200 measures (the argument):
// a reflow through the whole voice should cost little more in the longer one.
void BM_EnterNoteWithReflowInLongScore(benchmark::State& state) {
    const int measures = static_cast<int>(state.range(0));
    run_keystrokes(state, 0, place(0, 0), Timed::ENTRY, measures);
}

// 2,000 entries at the end of staff 1 (first argument 0) or at the start of
// its first measure (1), where every entry pushes the whole voice on, in a
// score of as many measures as the second argument.
void BM_HistoryOf2000Entries(benchmark::State& state) {
    const bool reflowing = state.range(0) != 0;
    const int measures = static_cast<int>(state.range(1));
    for (auto _ : state) {
        Editor editor(orchestra(0, measures));
        editor.set_cursor(reflowing ? place(0, 0) : place(measures - 1, 4));
        const std::size_t before = mallinfo2().uordblks;
        std::vector<double> times;
        for (int i = 0; i < 2000; ++i) {
            times.push_back(milliseconds([&] { editor.insert_pitch("e"); }));
        }
        const std::size_t after = mallinfo2().uordblks;
        state.counters["history_MB"] = static_cast<double>(after - before) / 1e6;
        state.counters["steps"] = static_cast<double>(editor.undo_depth());
        // Everything the session added (the longer score included), per step kept.
        state.counters["KB_per_step"] = static_cast<double>(after - before) / 1e3 /
                                        static_cast<double>(editor.undo_depth());
        report(state, std::move(times));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
}

BENCHMARK(BM_EnterNoteWithRoom)
    ->Arg(1)
    ->Arg(200)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK(BM_UndoEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_RedoEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_EnterNoteWithReflowToTheEnd)
    ->Arg(1)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
BENCHMARK(BM_EnterNoteWithReflowInLongScore)
    ->Arg(400)
    ->Arg(3200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
BENCHMARK(BM_HistoryOf2000Entries)
    ->Args({0, kMeasures})
    ->Args({1, kMeasures})
    ->Args({1, 3200})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace brevino
