// Score files on an orchestral score (29 staves x 400 measures): native save
// and load, and MusicXML import of the score's own export measured against
// pugixml merely parsing the same document (the "ratio" counter of
// BM_MusicXMLImport; it should stay at or below 3). Native save and load
// should each stay under 300 ms on an ordinary desktop.
#include <benchmark/benchmark.h>

#include "bench_scores.h"
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <pugixml.hpp>

#include "core/model.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/musicxml_writer.h"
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

double average_seconds(int runs, const auto& action) {
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < runs; ++run) {
        action();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

void BM_MusicXMLImport(benchmark::State& state) {
    const std::string bytes = musicxml_bytes(big_score());
    // The yardstick: pugixml only parsing the same document.
    const double parse = average_seconds(5, [&] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size()));
    });
    double import_total = 0;
    std::int64_t imports = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(musicxml_from_bytes(bytes));
        import_total +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++imports;
    }
    const double import = import_total / static_cast<double>(imports);
    state.counters["import_ms"] = import * 1000;
    state.counters["parse_only_ms"] = parse * 1000;
    state.counters["ratio"] = import / parse;
}
BENCHMARK(BM_MusicXMLImport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevino
