// Score files on an orchestral score (29 staves x 400 measures): native save
// and load, and MusicXML import measured against pugixml merely parsing the
// same document, for the score's own export and for a real symphony (the
// "ratio" counters; they should stay at or below 3). Native save and load
// should each stay under 300 ms on an ordinary desktop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <pugixml.hpp>

#include "bench_scores.h"
#include "bench_timing.h"
#include "core/model.h"
#include "io/file_bytes.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/musicxml_writer.h"
#include "io/musicxml/mxl_archive.h"
#include "io/native/native_format.h"

namespace brevino {
namespace {

using bench::orchestral_score;

const Score& big_score() {
    static const Score score = orchestral_score(29, 400);
    return score;
}

std::filesystem::path bench_file(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

void BM_NativeSave(benchmark::State& state) {
    const std::filesystem::path path = bench_file("brevino-bench.brv.json");
    for (auto _ : state) {
        save_score(big_score(), path);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_NativeSave)->Unit(benchmark::kMillisecond);

void BM_NativeLoad(benchmark::State& state) {
    const std::filesystem::path path = bench_file("brevino-bench-load.brv.json");
    save_score(big_score(), path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(load_score(path));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_NativeLoad)->Unit(benchmark::kMillisecond);

// The machine's yardstick for the native figures: allocating and filling a
// buffer the size of the native file, which no reader or writer can beat.
void BM_FillBufferOfNativeFileSize(benchmark::State& state) {
    const std::size_t size = score_json_text(big_score()).size();
    for (auto _ : state) {
        std::string buffer(size, ' ');
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_FillBufferOfNativeFileSize)->Unit(benchmark::kMillisecond);

void BM_PugixmlParseOnly(benchmark::State& state) {
    const std::string bytes = musicxml_bytes(big_score());
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size()));
    }
}
BENCHMARK(BM_PugixmlParseOnly)->Unit(benchmark::kMillisecond);

// Times pugixml parsing `bytes` and the import of the same bytes, in turn
// in every iteration, so that both meet the same load of the machine: the
// counters give the mean of each and their ratio (to stay at or below 3).
void import_against_parse(benchmark::State& state, const std::string& bytes) {
    // One untimed round first: the first parse also pays for the pages
    // the allocator takes from the system.
    benchmark::DoNotOptimize(musicxml_from_bytes(bytes));
    double parse_total = 0;
    double import_total = 0;
    for (auto _ : state) {
        parse_total += bench::milliseconds([&] {
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size()));
        });
        import_total +=
            bench::milliseconds([&] { benchmark::DoNotOptimize(musicxml_from_bytes(bytes)); });
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["parse_only_ms"] = parse_total / runs;
    state.counters["import_ms"] = import_total / runs;
    state.counters["ratio"] = import_total / parse_total;
}

void BM_MusicXMLImport(benchmark::State& state) {
    import_against_parse(state, musicxml_bytes(big_score()));
}
BENCHMARK(BM_MusicXMLImport)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// A real orchestral score: Beethoven's first symphony, first movement (18
// parts, 300 measures), from the reference scores.
void BM_MusicXMLImportBeethovenSymphony(benchmark::State& state) {
    const std::filesystem::path path =
        bench::testdata_file("musicxml-real/openscore-orchestra_Beethoven_Op.21_1.mxl");
    if (path.empty()) {
        state.SkipWithError("reference scores not found (set BREVINO_TESTDATA)");
        return;
    }
    import_against_parse(state, mxl_score_entry(read_file_bytes(path)));
}
BENCHMARK(BM_MusicXMLImportBeethovenSymphony)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace brevino
