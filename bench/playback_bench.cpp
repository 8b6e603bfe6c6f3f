// Playback speed: building the timeline of a large orchestral score, and how
// late the worker sends its note-ons against the monotonic clock over a
// 10-second timeline of sixteenth notes, with a null synthesizer and with
// FluidSynth rendering through its "file" driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "core/model.h"
#include "playback/midi_preview.h"
#include "playback/score_events.h"

namespace brevino {
namespace {

using Clock = std::chrono::steady_clock;

// One `measure` is changed and copied for each number, so all staves carry the same chord, trill,
// tie and dynamic.
Score orchestral_score(int staves, int measures) {
    Measure measure;
    measure.events = {
        Note({Pitch('c'), Pitch('e')}, Duration::QUARTER),
        Note(NoteFields{.pitches = {Pitch('d')}, .articulations = {"trill"}}),
        Note(NoteFields{.pitches = {Pitch('e')}, .tie_start = true}),
        Note(NoteFields{.pitches = {Pitch('e')}, .tie_stop = true, .dynamics = {"f"}})};
    std::vector<Measure> voice_measures;
    for (int number = 1; number <= measures; ++number) {
        measure.number = number;
        // Both branches are needed because `measure` is reused: without "normal", measure 17 would
        // keep the repeat set for measure 16. With 400 measures, 25 of them (16, 32, ... 400) end
        // in a repeat.
        measure.end_barline = number % 16 == 0 ? "repeat_both" : "normal";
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

// Argument 1 adds the metronome.
void BM_ScoreEvents(benchmark::State& state) {
    const Score score = orchestral_score(29, 400);
    std::size_t events = 0;
    for (auto _ : state) {
        const auto timeline = score_events(score, {.metronome = state.range(0) == 1});
        events = timeline.size();
        benchmark::DoNotOptimize(timeline.data());
    }
    state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_ScoreEvents)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Ten seconds of sixteenth notes at 120 quarter notes per minute.
std::vector<PlaybackEvent> sixteenths() {
    std::vector<Measure> measures;
    for (int bar = 0; bar < 5; ++bar) {
        Measure measure;
        for (int i = 0; i < 16; ++i) {
            measure.events.push_back(Note({Pitch('c', 4 + i % 2)}, Duration::SIXTEENTH));
        }
        measures.push_back(measure);
    }
    Score score;
    score.staves = {Staff(StaffFields{.voices = {Voice(1, CowVector<Measure>(measures))}})};
    score.tempo_bpm = 120;
    return score_events(score);
}

// Stamps each note-on on the monotonic clock; sends nothing anywhere.
class NullSynth final : public SynthBackend {
  public:
    explicit NullSynth(std::shared_ptr<std::vector<Clock::time_point>> stamps)
        : stamps_(std::move(stamps)) {}
    void program_select(int, int) override {}
    void control_change(int, int, int) override {}
    void note_on(int, int, int) override { stamps_->push_back(Clock::now()); }
    void note_off(int, int) override {}
    void all_notes_off(int) override {}
    std::string audio_driver() const override { return "null"; }

  private:
    std::shared_ptr<std::vector<Clock::time_point>> stamps_;
};

// Plays the timeline and returns each note-on's lateness in milliseconds,
// measured from the moment play_events was called.
std::vector<double> lateness(MidiPreview& preview, const std::vector<PlaybackEvent>& events,
                             const std::function<Clock::time_point(const PlaybackEvent&)>& sent) {
    std::promise<void> done;
    std::vector<double> late;
    std::mutex mutex;
    // Taken before play_events, so the time playback needs to get going counts as lateness too.
    const Clock::time_point begin = Clock::now();
    preview.play_events(
        events,
        [&](const PlaybackEvent& event) {
            const Clock::time_point at = sent(event);
            const std::lock_guard lock(mutex);
            // The time since `begin` less the event's planned start: an event due at 0.125 s and
            // sent 125.4 ms after `begin` is 0.4 ms late.
            late.push_back(std::chrono::duration<double, std::milli>(
                               at - begin - std::chrono::duration<double>(event.start))
                               .count());
        },
        [&] { done.set_value(); });
    // Blocks until the end callback sets the promise, which may happen only once. After that
    // `late` is sorted without the mutex, so no event callback may come later.
    done.get_future().wait();
    std::sort(late.begin(), late.end());
    return late;
}

// Expects `late` in ascending order, since it picks both figures by index. An empty list is
// reported as an error before any indexing.
void report(benchmark::State& state, const char* label, const std::vector<double>& late) {
    if (late.empty()) {
        state.SkipWithError("nothing was played");
        return;
    }
    const double median = late[late.size() / 2];
    // Multiplying before the integer division keeps the index meaningful: 80 values give 80 x 99 /
    // 100 = 79, the last and largest one, while 200 values give 198.
    const double p99 = late[std::min(late.size() - 1, late.size() * 99 / 100)];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    std::printf("%s: %zu note-ons, lateness median %.3f ms, 99th percentile %.3f ms\n", label,
                late.size(), median, p99);
}

void BM_WorkerTimingNullSynth(benchmark::State& state) {
    const auto events = sixteenths();
    auto stamps = std::make_shared<std::vector<Clock::time_point>>();
    MidiPreview preview([stamps] { return std::make_unique<NullSynth>(stamps); }, "");
    preview.wait_until_ready(std::chrono::seconds(5));
    std::vector<double> late;
    for (auto _ : state) {
        // Clears the stamps of the previous run; back() below then needs a note-on to have been
        // stamped before each event callback.
        stamps->clear();
        // The note-on stamp is the last one written before on_event runs.
        late = lateness(preview, events, [&](const PlaybackEvent&) { return stamps->back(); });
    }
    report(state, "null synthesizer", late);
}
// A pass plays the whole ten-second timeline, so the count is fixed at one; `late` keeps only the
// last pass in any case.
BENCHMARK(BM_WorkerTimingNullSynth)->Iterations(1)->Unit(benchmark::kSecond);

void BM_WorkerTimingFluidSynthFile(benchmark::State& state) {
    const std::filesystem::path soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (!std::filesystem::exists(soundfont)) {
        state.SkipWithError("TimGM6mb.sf2 is not installed");
        return;
    }
    const auto events = sixteenths();
    // The "file" driver writes raw audio to /dev/null, so FluidSynth renders the notes but the
    // sound is discarded.
    MidiPreview preview(MidiPreviewOptions{
        .soundfont = soundfont.string(),
        .audio_drivers = {"file"},
        .text_settings = {{"audio.file.name", "/dev/null"}, {"audio.file.type", "raw"}},
    });
    preview.wait_until_ready(std::chrono::seconds(30));
    // Checked only after the wait, so that start-up has had its chance; on failure the preview's
    // own error text becomes the reason for skipping.
    if (!preview.available()) {
        state.SkipWithError(preview.error().c_str());
        return;
    }
    std::vector<double> late;
    for (auto _ : state) {
        // on_event runs right after the note-ons were handed to FluidSynth.
        late = lateness(preview, events, [](const PlaybackEvent&) { return Clock::now(); });
    }
    report(state, "FluidSynth file driver", late);
}
BENCHMARK(BM_WorkerTimingFluidSynthFile)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace brevino
