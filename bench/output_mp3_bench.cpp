// MP3 export with the default SoundFont: the time to load the SoundFont,
// render offline and encode, against the length of the music, for a
// two-minute piano piece, a cut of the generated orchestral score and a real
// symphony ("realtime_ratio" must stay at 20 or more for the orchestra).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>

#include "bench_scores.h"
#include "core/model.h"
#include "io/musicxml/musicxml_reader.h"
#include "output/mp3_export.h"
#include "playback/score_events.h"

namespace brevino {
namespace {

constexpr int MEASURES = 60;  // 4/4 at 120 quarter notes a minute: 2 minutes

// A grand staff: eighth-note figures in the right hand over half-note
// triads in the left, with some dynamics.
Score piano_piece() {
    const char* melody = "cegcbgdf";
    CowVector<Measure> right;
    CowVector<Measure> left;
    for (int number = 1; number <= MEASURES; ++number) {
        Measure upper{.number = number};
        for (int eighth = 0; eighth < 8; ++eighth) {
            NoteFields fields{.pitches = {Pitch(melody[(eighth + number) % 8], 5)},
                              .duration = Duration::EIGHTH};
            if (eighth == 0) {
                fields.dynamics = {number % 2 == 0 ? "mf" : "p"};
            }
            upper.events.push_back(Note(fields));
        }
        right.push_back(upper);
        Measure lower{.number = number};
        for (int half = 0; half < 2; ++half) {
            lower.events.push_back(Note(
                {Pitch('c', 3), Pitch('e', 3), Pitch(number % 2 ? 'g' : 'a', 3)}, Duration::HALF));
        }
        left.push_back(lower);
    }
    Score score{.title = "Etuda", .tempo_bpm = 120};
    score.staves.clear();
    score.staves.push_back(Staff(StaffFields{.name = "Piano RH", .voices = {Voice(1, right)}}));
    score.staves.push_back(Staff(
        StaffFields{.number = 2, .name = "Piano LH", .clef = "bass", .voices = {Voice(1, left)}}));
    return score;
}

// The processor time all threads of this program have used.
double process_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Exports `score` as often as the state asks and reports the seconds of
// music per second of wall-clock time (loading included) as
// "realtime_ratio".
void export_and_report(benchmark::State& state, const Score& score, const char* file_name) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / file_name;
    double music_seconds = 0.0;
    for (const PlaybackEvent& event : score_events(score)) {
        music_seconds = std::max(music_seconds, event.end());
    }
    const auto started = std::chrono::steady_clock::now();
    const double cpu_started = process_cpu_seconds();
    for (auto _ : state) {
        export_mp3(score, path, "");
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    // Seconds of music per second of processor time of all threads: on a
    // machine busy with other work, twice this is what two free cores
    // would reach at best.
    state.counters["cpu_realtime_ratio"] = music_seconds * static_cast<double>(state.iterations()) /
                                           (process_cpu_seconds() - cpu_started);
    state.counters["music_seconds"] = music_seconds;
    state.counters["realtime_ratio"] =
        music_seconds * static_cast<double>(state.iterations()) / elapsed.count();
    state.counters["mp3_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void BM_ExportMp3TwoMinutePiano(benchmark::State& state) {
    export_and_report(state, piano_piece(), "brevino-bench-piano.mp3");
}
BENCHMARK(BM_ExportMp3TwoMinutePiano)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

// The orchestral score (29 staves of quarter notes) cut to its first 40
// measures, 80 seconds of music with every staff sounding.
void BM_ExportMp3Orchestra(benchmark::State& state) {
    export_and_report(state, bench::orchestral_score(29, 40), "brevino-bench-orchestra.mp3");
}
BENCHMARK(BM_ExportMp3Orchestra)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// Beethoven's first symphony, first movement, from the reference scores: 18
// parts, about seven minutes of music.
void BM_ExportMp3BeethovenSymphony(benchmark::State& state) {
    const std::filesystem::path path =
        bench::testdata_file("musicxml-real/openscore-orchestra_Beethoven_Op.21_1.mxl");
    if (path.empty()) {
        state.SkipWithError("reference scores not found (set BREVINO_TESTDATA)");
        return;
    }
    export_and_report(state, load_musicxml(path), "brevino-bench-beethoven.mp3");
}
BENCHMARK(BM_ExportMp3BeethovenSymphony)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace brevino
