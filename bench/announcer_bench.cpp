// Speed of what a reading key costs on an orchestral score of 29 staves of
// 400 measures of 4/4 quarter notes: describing the event at the cursor in
// measure 200 of staff 29 (the announcer walks the voice for the slur state
// and the whole key history), building a diagnostic-log record there, and
// reviewing the whole score.
//
// Each benchmark times single calls and reports their median as `median_us`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/announcer/object_announcer.h"
#include "core/diagnostics/diagnostic_record.h"
#include "core/diagnostics/json_line.h"
#include "core/editor/editor.h"
#include "core/review/review.h"

namespace brevino {
namespace {

constexpr int kStaves = 29;
constexpr int kMeasures = 400;

Measure quarters(int number) {
    Measure measure;
    measure.number = number;
    for (int i = 0; i < 4; ++i) {
        measure.events.emplace_back(Note({Pitch("c", 4)}, Duration::QUARTER));
    }
    return measure;
}

Score orchestra() {
    Score score;
    score.title = "Orchestra";
    score.staves.clear();
    for (int s = 0; s < kStaves; ++s) {
        std::vector<Measure> measures;
        for (int m = 0; m < kMeasures; ++m) {
            measures.push_back(quarters(m + 1));
        }
        StaffFields fields;
        fields.number = s + 1;
        fields.name = "staff" + std::to_string(s + 1);
        fields.transposition = s % 3 == 0 ? -3 : 0;
        fields.voices = {Voice(1, CowVector<Measure>(std::move(measures)))};
        score.staves.push_back(Staff(std::move(fields)));
    }
    return score;
}

// The editor with its cursor before the second event of measure 200 of staff 29.
Editor editor_in_the_middle() {
    Editor editor(orchestra());
    Cursor cursor;
    cursor.staff = kStaves - 1;
    cursor.measure = 199;
    cursor.insertion_index = 1;
    editor.set_cursor(cursor);
    return editor;
}

template <class F>
void timed(benchmark::State& state, F&& action) {
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        action();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times.empty() ? 0.0 : times[times.size() / 2];
}

void BM_DescribeEventAtCursor(benchmark::State& state) {
    const Editor editor = editor_in_the_middle();
    const ObjectAnnouncer announcer("cs");
    timed(state, [&] {
        const std::string text = announcer.cursor_event(editor, *editor.event_to_right());
        benchmark::DoNotOptimize(text.data());
    });
}
BENCHMARK(BM_DescribeEventAtCursor);

void BM_DescribeContext(benchmark::State& state) {
    const Editor editor = editor_in_the_middle();
    const ObjectAnnouncer announcer("en");
    timed(state, [&] {
        const std::string text = announcer.context(editor);
        benchmark::DoNotOptimize(text.data());
    });
}
BENCHMARK(BM_DescribeContext);

void BM_DiagnosticRecordLine(benchmark::State& state) {
    const Editor editor = editor_in_the_middle();
    timed(state, [&] {
        const std::string line =
            json_line(diagnostic_record("2025-03-01T14:05:09.123+01:00", "announcement", editor,
                                        LogResult("4c4, takt 200 plus 1")));
        benchmark::DoNotOptimize(line.data());
    });
}
BENCHMARK(BM_DiagnosticRecordLine);

void BM_ReviewWholeScore(benchmark::State& state) {
    const Score score = orchestra();
    timed(state, [&] {
        const std::vector<ReviewIssue> issues = review_score(score, "cs");
        benchmark::DoNotOptimize(issues.data());
    });
}
BENCHMARK(BM_ReviewWholeScore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevino
