// Speed of standard music braille on a real orchestral score.
//
// Target: Beethoven's first symphony, first movement (the shared real-score
// set), transcribed on BRF pages in under 0.5 s.
#include <benchmark/benchmark.h>

#include "core/braille/score_braille.h"
#include "io/musicxml/musicxml_reader.h"

namespace brevino {
namespace {

void BM_OrchestralScoreInStandardBraille(benchmark::State& state) {
    const Score score =
        load_musicxml(std::filesystem::path(BREVINO_TESTDATA_DIR) / "musicxml-real" /
                      "openscore-orchestra_Beethoven_Op.21_1.mxl");
    const BrailleOptions options;
    for (auto _ : state) {
        benchmark::DoNotOptimize(score_to_braille_pages(score, options));
    }
}
BENCHMARK(BM_OrchestralScoreInStandardBraille)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevino
