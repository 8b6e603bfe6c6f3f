// Speed of reading standard music braille back into a score.
//
// Target: Beethoven's first symphony, first movement (the shared real-score
// set, 5400 staff measures), read from its transcription in under 1 s; the
// value search remembers what it has found per note and position, so a
// long measure of short notes costs no more than its notes times its
// positions.
#include <benchmark/benchmark.h>

#include "core/braille/score_braille.h"
#include "core/braille/standard_braille_reader.h"
#include "core/braille/unicode_text.h"
#include "io/musicxml/musicxml_reader.h"

namespace brevino {
namespace {

void BM_OrchestralScoreReadFromBraille(benchmark::State& state) {
    const Score score =
        load_musicxml(std::filesystem::path(BREVINO_TESTDATA_DIR) / "musicxml-real" /
                      "openscore-orchestra_Beethoven_Op.21_1.mxl");
    const std::u32string braille = to_utf32(score_to_braille(score, BrailleOptions{}));
    for (auto _ : state) {
        benchmark::DoNotOptimize(read_standard_braille(braille));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(braille.size()));
}
BENCHMARK(BM_OrchestralScoreReadFromBraille)->Unit(benchmark::kMillisecond);

// One measure of 128 ambiguous cells (each a whole or a 16th) in 8/1 time.
void BM_LongAmbiguousMeasure(benchmark::State& state) {
    std::u32string text = U"\u2800\u2800\u2800\u283C\u2813\u2802\n\u2810";
    for (int i = 0; i < 128; ++i) {
        text.push_back(i % 2 == 0 ? U'\u283D' : U'\u2835');
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(read_standard_braille(text));
    }
}
BENCHMARK(BM_LongAmbiguousMeasure)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevino
