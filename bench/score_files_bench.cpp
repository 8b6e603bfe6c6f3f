// Score files on an orchestral score (29 staves x 400 measures): native save
// and load, and MusicXML import measured against pugixml merely parsing the
// same document, for the score's own export and for a real symphony (the
// "ratio" counters; they should stay at or below 3). Native save and load
// should each stay under 300 ms on an ordinary desktop.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <optional>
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

// The processor time this process has used, in milliseconds, on every core
// (the import reads on several): unlike the wall clock, it does not count
// the time other programs held the processor.
double process_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall-clock and processor milliseconds of one run of `action`, added to
// `wall` and `cpu`.
template <class F>
void time_into(double& wall, double& cpu, F&& action) {
    const double cpu_start = process_cpu_ms();
    wall += bench::milliseconds(action);
    cpu += process_cpu_ms() - cpu_start;
}

// Times pugixml parsing `bytes` and the import of the same bytes, in turn
// in every iteration, so that both meet the same load of the machine: the
// counters give the mean of each and their ratio (to stay at or below 3),
// by the wall clock, which is what the user waits, and by the processor
// time of every core ("cpu_ratio": the work done, which the import shares
// among the cores while a parse has one).
void import_against_parse(benchmark::State& state, const std::string& bytes) {
    // One untimed round first: the first parse also pays for the pages
    // the allocator takes from the system.
    benchmark::DoNotOptimize(musicxml_from_bytes(bytes));
    double parse_wall = 0;
    double parse_cpu = 0;
    double import_wall = 0;
    double import_cpu = 0;
    // Each side is timed until its result is ready; freeing the document
    // and the score comes after, untimed, as it does not delay the reader.
    std::optional<pugi::xml_document> document;
    std::optional<decltype(musicxml_from_bytes(bytes))> score;
    for (auto _ : state) {
        time_into(parse_wall, parse_cpu, [&] {
            document.emplace();
            benchmark::DoNotOptimize(document->load_buffer(bytes.data(), bytes.size()));
        });
        document.reset();
        time_into(import_wall, import_cpu, [&] { score.emplace(musicxml_from_bytes(bytes)); });
        benchmark::DoNotOptimize(score);
        score.reset();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["parse_only_ms"] = parse_wall / runs;
    state.counters["import_ms"] = import_wall / runs;
    state.counters["ratio"] = import_wall / parse_wall;
    state.counters["parse_cpu_ms"] = parse_cpu / runs;
    state.counters["import_cpu_ms"] = import_cpu / runs;
    state.counters["cpu_ratio"] = import_cpu / parse_cpu;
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
