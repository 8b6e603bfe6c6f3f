// Speed of the braille views and the braille text import.
//
// Targets: the console view of one 400-measure staff (re-rendered after every
// keystroke) under 5 ms; the whole-score transcription of 29 staves of 400
// measures under 200 ms; importing a 200-measure piano text under 200 ms.
#include <benchmark/benchmark.h>

#include "core/braille/braille_console.h"
#include "core/braille/score_braille.h"
#include "io/braille_text/braille_export.h"
#include "io/braille_text/braille_import.h"

namespace brevino {
namespace {

// A full 4/4 measure of an eighth-note chord, a dotted quarter, an eighth
// rest, a tied quarter and an eighth: the mix of a busy part.
Measure busy_measure(int number, int octave) {
    Measure measure;
    measure.number = number;
    Note tied({Pitch('g', octave)}, Duration::QUARTER);
    tied.tie_start = true;
    measure.events = {
        Note({Pitch('c', octave), Pitch('e', octave), Pitch('g', octave)}, Duration::EIGHTH),
        Note({Pitch('f', octave, 1)}, Duration::QUARTER, true), Rest(Duration::EIGHTH), tied,
        Note({Pitch('b', octave, -1)}, Duration::EIGHTH)};
    return measure;
}

Staff busy_staff(int number, int measures, int octave) {
    CowVector<Measure> content;
    for (int index = 1; index <= measures; ++index) {
        content.push_back(busy_measure(index, octave));
    }
    StaffFields fields;
    fields.number = number;
    fields.name = "Staff " + std::to_string(number);
    fields.voices = {Voice(1, std::move(content))};
    return Staff(std::move(fields));
}

Score busy_score(int staves, int measures) {
    Score score;
    score.staves.clear();
    for (int number = 1; number <= staves; ++number) {
        score.staves.push_back(busy_staff(number, measures, 3 + number % 3));
    }
    return score;
}

void BM_StaffToBrailleConsole(benchmark::State& state) {
    const Score score = busy_score(1, 400);
    const BrailleOptions options;
    for (auto _ : state) {
        benchmark::DoNotOptimize(staff_to_braille_console(score, options, 0));
    }
}
BENCHMARK(BM_StaffToBrailleConsole)->Unit(benchmark::kMillisecond);

void BM_ScoreToBraille(benchmark::State& state) {
    const Score score = busy_score(29, 400);
    const BrailleOptions options;
    for (auto _ : state) {
        benchmark::DoNotOptimize(score_to_braille(score, options));
    }
}
BENCHMARK(BM_ScoreToBraille)->Unit(benchmark::kMillisecond);

void BM_ImportPianoText(benchmark::State& state) {
    const std::string text = score_to_everest(busy_score(2, 200), {}, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parse_braille_score(text, "piano.txt"));
    }
}
BENCHMARK(BM_ImportPianoText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevino
