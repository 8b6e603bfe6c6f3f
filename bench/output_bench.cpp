// LilyPond source for a full orchestral score: 29 staves of 400 measures
// with chords, tuplets, dynamics, articulations and lyrics.
#include <benchmark/benchmark.h>

#include "core/model.h"
#include "output/lilypond_export.h"

namespace brevino {
namespace {

// One measure mixes a chord with a lyric, a triplet, a slur and a rest. Three eighths played 3 in
// the time of 2 last 3 x 1/8 x 2/3 = 1/4, so the triplet fills one beat. The slur opens on its
// last note and closes on the g after it, crossing the end of the triplet.
Measure busy_measure(int number) {
    Measure measure{.number = number};
    measure.events = {
        Note(NoteFields{.pitches = {Pitch('c', 4), Pitch('e', 4), Pitch('g', 4)},
                        .articulations = {"staccato"},
                        .lyric = "la",
                        .dynamics = {"mf"}}),
        Note(NoteFields{.pitches = {Pitch('d', 4, 1)},
                        .duration = Duration::EIGHTH,
                        .tuplet_actual = 3,
                        .tuplet_normal = 2}),
        Note(NoteFields{.pitches = {Pitch('e', 4)},
                        .duration = Duration::EIGHTH,
                        .tuplet_actual = 3,
                        .tuplet_normal = 2}),
        Note(NoteFields{.pitches = {Pitch('f', 4)},
                        .duration = Duration::EIGHTH,
                        .slur_start = true,
                        .tuplet_actual = 3,
                        .tuplet_normal = 2}),
        Note(NoteFields{.pitches = {Pitch('g', 4)}, .dotted = false, .slur_stop = true}),
        Rest(Duration::QUARTER),
    };
    return measure;
}

// The measures are built once and `voice_measures` is not moved into a staff, because the next
// turn of the loop needs it again; staves differ only in number and name.
Score orchestral_score(int staves, int measures) {
    CowVector<Measure> voice_measures;
    for (int number = 1; number <= measures; ++number) {
        voice_measures.push_back(busy_measure(number));
    }
    Score score{.title = "Symfonie", .authors = "Skladatel"};
    // Drops whatever staves a new Score may hold, so that the result has exactly `staves` of them.
    score.staves.clear();
    for (int number = 1; number <= staves; ++number) {
        score.staves.push_back(Staff(StaffFields{.number = number,
                                                 .name = "Nástroj " + std::to_string(number),
                                                 .voices = {Voice(1, voice_measures)}}));
    }
    return score;
}

// The score is built before the loop, so only the export is timed. Each pass exports the same
// score, so the last size serves as the counter.
void BM_ExportLilyPond(benchmark::State& state) {
    const Score score = orchestral_score(29, 400);
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string source = export_lilypond(score);
        size = source.size();
        benchmark::DoNotOptimize(source);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ExportLilyPond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevino
