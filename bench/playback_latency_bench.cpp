// How soon a previewed note is heard on Linux: from the note-on to the first
// non-silent sample, through FluidSynth's real ALSA driver with the audio
// buffer the program asks for (`default_audio_period`).
//
// Run headless, the driver plays into ALSA's "null" device, which takes
// what it is given without a sound card. The time to the first non-silent
// sample is measured where the driver renders it (`render_ms`); on a sound
// card it is heard once the periods queued ahead of it have played out, at
// most periods × period size frames (`queue_ms`). `heard_ms` is the sum, the
// figure that must stay well under 30 ms for entry to feel immediate.
#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>

#include "playback/fluidsynth_backend.h"

namespace brevino {
namespace {

using Clock = std::chrono::steady_clock;

const char* const SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr double SAMPLE_RATE = 44100.0;
constexpr float SILENCE = 1e-4F;

// Renders for the driver and notes when the first sound after a note-on
// leaves the synthesizer.
struct Renderer {
    fluid_synth_t* synth = nullptr;
    std::mutex mutex;
    std::condition_variable heard_signal;
    bool listening = false;
    std::optional<Clock::time_point> heard;
};

int render(void* data, int length, int effects, float* effect_buffers[], int outputs,
           float* output_buffers[]) {
    auto& renderer = *static_cast<Renderer*>(data);
    for (int channel = 0; channel < outputs; ++channel) {
        std::fill_n(output_buffers[channel], length, 0.0F);
    }
    for (int channel = 0; channel < effects; ++channel) {
        std::fill_n(effect_buffers[channel], length, 0.0F);
    }
    const int result = fluid_synth_process(renderer.synth, length, effects, effect_buffers, outputs,
                                           output_buffers);
    const std::lock_guard lock(renderer.mutex);
    if (renderer.listening && !renderer.heard) {
        for (int channel = 0; channel < outputs; ++channel) {
            const float* samples = output_buffers[channel];
            if (std::any_of(samples, samples + length,
                            [](float sample) { return std::abs(sample) > SILENCE; })) {
                renderer.heard = Clock::now();
                renderer.heard_signal.notify_all();
                break;
            }
        }
    }
    return result;
}

void BM_PreviewLatencyAlsaNull(benchmark::State& state) {
    if (!std::filesystem::exists(SOUNDFONT)) {
        state.SkipWithError("TimGM6mb.sf2 is not installed");
        return;
    }
    const AudioPeriod period = default_audio_period();
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setstr(settings, "audio.driver", "alsa");
    fluid_settings_setstr(settings, "audio.alsa.device", "null");
    fluid_settings_setnum(settings, "synth.sample-rate", SAMPLE_RATE);
    fluid_settings_setint(settings, "audio.period-size", period.size);
    fluid_settings_setint(settings, "audio.periods", period.count);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    Renderer renderer;
    renderer.synth = new_fluid_synth(settings);
    fluid_synth_sfload(renderer.synth, SOUNDFONT, 1);
    fluid_audio_driver_t* driver = new_fluid_audio_driver2(settings, render, &renderer);
    if (driver == nullptr) {
        state.SkipWithError("the ALSA null device could not be opened");
    } else {
        double render_total = 0.0;
        for (auto _ : state) {
            fluid_synth_all_sounds_off(renderer.synth, -1);
            std::unique_lock lock(renderer.mutex);
            renderer.heard.reset();
            renderer.listening = true;
            const Clock::time_point struck = Clock::now();
            fluid_synth_noteon(renderer.synth, 0, 60, 110);
            renderer.heard_signal.wait_for(lock, std::chrono::seconds(1),
                                           [&] { return renderer.heard.has_value(); });
            renderer.listening = false;
            const Clock::time_point heard = renderer.heard.value_or(Clock::now());
            lock.unlock();
            render_total += std::chrono::duration<double, std::milli>(heard - struck).count();
            fluid_synth_noteoff(renderer.synth, 0, 60);
        }
        const double render_ms = render_total / static_cast<double>(state.iterations());
        const double queue_ms = 1000.0 * period.size * period.count / SAMPLE_RATE;
        state.counters["render_ms"] = render_ms;
        state.counters["queue_ms"] = queue_ms;
        state.counters["heard_ms"] = render_ms + queue_ms;
        state.counters["period_frames"] = period.size;
        state.counters["periods"] = period.count;
        delete_fluid_audio_driver(driver);
    }
    delete_fluid_synth(renderer.synth);
    delete_fluid_settings(settings);
}
BENCHMARK(BM_PreviewLatencyAlsaNull)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevino
