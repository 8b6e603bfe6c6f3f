// Speed and memory of note entry on an orchestral score: 29 staves of 400
// measures of 4/4 quarter notes (46,400 events).
//
// Each benchmark times single keystrokes (entry, undo, redo) and reports their
// median as `median_ms`; the history benchmark reports the bytes the undo
// history holds after 2,000 entries (`history_MB`) and the peak resident size.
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

// The orchestral score; staff 1's measure 200 holds three quarters when
// `room_in_measure_200` is set, so that a note fits there without reflow.
Score orchestra(bool room_in_measure_200) {
    Score score = bench::orchestral_score(kStaves, kMeasures);
    if (room_in_measure_200) {
        score.staves[0].voices[0].measures[199].events.pop_back();
    }
    return score;
}

enum class Timed { ENTRY, UNDO, REDO };

void run_keystrokes(benchmark::State& state, bool room, Cursor cursor, Timed timed) {
    Editor editor(orchestra(room));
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

void BM_EnterNoteWithRoom(benchmark::State& state) {
    run_keystrokes(state, true, place(199, 3), Timed::ENTRY);
}

void BM_UndoEntry(benchmark::State& state) {
    run_keystrokes(state, true, place(199, 3), Timed::UNDO);
}

void BM_RedoEntry(benchmark::State& state) {
    run_keystrokes(state, true, place(199, 3), Timed::REDO);
}

// Staff 1, start of the full measure 200: the reflow runs to the end of the voice.
void BM_EnterNoteWithReflowToTheEnd(benchmark::State& state) {
    run_keystrokes(state, false, place(199, 0), Timed::ENTRY);
}

void BM_HistoryOf2000Entries(benchmark::State& state) {
    for (auto _ : state) {
        Editor editor(orchestra(false));
        editor.set_cursor(place(kMeasures - 1, 4));
        const std::size_t before = mallinfo2().uordblks;
        std::vector<double> times;
        for (int i = 0; i < 2000; ++i) {
            times.push_back(milliseconds([&] { editor.insert_pitch("e"); }));
        }
        const std::size_t after = mallinfo2().uordblks;
        state.counters["history_MB"] = static_cast<double>(after - before) / 1e6;
        state.counters["steps"] = static_cast<double>(editor.undo_depth());
        report(state, std::move(times));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
}

BENCHMARK(BM_EnterNoteWithRoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_UndoEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_RedoEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_EnterNoteWithReflowToTheEnd)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
BENCHMARK(BM_HistoryOf2000Entries)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace brevino
