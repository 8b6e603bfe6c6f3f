// Cost of an undo snapshot: copying a large score, and copying it then
// changing one measure (what one keystroke costs in the history).
#include <benchmark/benchmark.h>

#include "bench_scores.h"

#include "core/model.h"

namespace brevino {
namespace {

using bench::orchestral_score;

void BM_CopyScore(benchmark::State& state) {
    const Score score = orchestral_score(29, 400);
    for (auto _ : state) {
        Score snapshot = score;
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_CopyScore);

void BM_CopyScoreAndEditOneMeasure(benchmark::State& state) {
    Score score = orchestral_score(29, 400);
    std::vector<Score> history;
    for (auto _ : state) {
        history.push_back(score);
        auto& events = score.staves[14].voices[0].measures[200].events;
        events[0] = Rest(Duration::QUARTER);
        if (history.size() > 1000) {
            state.PauseTiming();
            history.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CopyScoreAndEditOneMeasure);

}  // namespace
}  // namespace brevino
