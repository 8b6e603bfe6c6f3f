// Cost of an undo snapshot: copying a large score, and copying it then
// changing one measure (what one keystroke costs in the history).
#include <benchmark/benchmark.h>

#include "core/model.h"

namespace brevino {
namespace {

Score orchestral_score(int staves, int measures) {
    Measure measure;
    for (int beat = 0; beat < 4; ++beat) {
        measure.events.push_back(Note({Pitch("c")}, Duration::QUARTER));
    }
    std::vector<Measure> voice_measures;
    for (int number = 1; number <= measures; ++number) {
        measure.number = number;
        voice_measures.push_back(measure);
    }
    Score score;
    score.staves.clear();
    for (int number = 1; number <= staves; ++number) {
        score.staves.push_back(Staff(StaffFields{
            .number = number, .voices = {Voice(1, CowVector<Measure>(voice_measures))}}));
    }
    return score;
}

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
