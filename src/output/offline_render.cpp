#include "output/offline_render.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "output/audio_export_error.h"

namespace brevino {
namespace {

struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};

constexpr int BLOCK_FRAMES = 4096;

int rendering_cores() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
}
constexpr int TAIL_BLOCK_FRAMES = 1024;

// A synthesizer without an audio driver: it sounds only when asked to render.
class OfflineSynth {
  public:
    OfflineSynth(const std::filesystem::path& soundfont, int sample_rate) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(soundfont, ignored)) {
            throw AudioExportError("SoundFont not found: " + soundfont.string());
        }
        settings_.reset(new_fluid_settings());
        if (!settings_) {
            throw AudioExportError("FluidSynth synthesizer could not be created");
        }
        write_settings(sample_rate);
        synth_.reset(new_fluid_synth(settings_.get()));
        if (!synth_) {
            throw AudioExportError("FluidSynth synthesizer could not be created");
        }
        // No preset reset: with dynamic sample loading only the programs the
        // music selects are decoded, not a piano and a drum kit in advance
        // (every used channel receives its program before its first note).
        if (fluid_synth_sfload(synth_.get(), soundfont.string().c_str(), 0) < 0) {
            throw AudioExportError("SoundFont could not be loaded: " + soundfont.string());
        }
        fluid_synth_set_interp_method(synth_.get(), -1, FLUID_INTERP_4THORDER);
    }

    // Program changes go through the MIDI path (not a direct preset choice),
    // so the percussion channel plays the drum kit a MIDI player would.
    void send(const ChannelMessage& message) {
        fluid_synth_t* synth = synth_.get();
        const int channel = message.channel();
        switch (message.kind()) {
            case NOTE_ON:
                fluid_synth_noteon(synth, channel, message.data1, message.data2);
                break;
            case NOTE_OFF:
                fluid_synth_noteoff(synth, channel, message.data1);
                break;
            case CONTROL_CHANGE:
                fluid_synth_cc(synth, channel, message.data1, message.data2);
                break;
            case PROGRAM_CHANGE:
                fluid_synth_program_change(synth, channel, message.data1);
                break;
            default:
                break;
        }
    }

    void render(int frames, const AudioBlockSink& sink) {
        buffer_.resize(static_cast<std::size_t>(frames) * 2);
        if (fluid_synth_write_float(synth_.get(), frames, buffer_.data(), 0, 2, buffer_.data(), 1,
                                    2) != FLUID_OK) {
            throw AudioExportError("FluidSynth could not render the audio");
        }
        sink(buffer_);
    }

    bool sounding() const { return fluid_synth_get_active_voice_count(synth_.get()) > 0; }

  private:
    void write_settings(int sample_rate) {
        fluid_settings_t* settings = settings_.get();
        fluid_settings_setnum(settings, "synth.sample-rate", sample_rate);
        fluid_settings_setnum(settings, "synth.gain", 0.7);
        fluid_settings_setint(settings, "synth.polyphony", 256);
        fluid_settings_setint(settings, "synth.reverb.active", 0);
        fluid_settings_setint(settings, "synth.chorus.active", 0);
        // The voices of a large score are rendered on every core the
        // machine has (the encoder runs beside them, see the MP3 export).
        fluid_settings_setint(settings, "synth.cpu-cores", rendering_cores());
        // Only the presets the music selects are decoded, which matters for
        // a compressed SoundFont of a few hundred instruments.
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    }

    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings_{};
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth_{};
    std::vector<float> buffer_{};
};

}  // namespace

void render_performance(const PerformanceMessages& performance,
                        const std::filesystem::path& soundfont, const AudioBlockSink& sink,
                        const OfflineRenderOptions& options) {
    OfflineSynth synth(soundfont, options.sample_rate);
    if (performance.messages.empty()) {
        return;
    }
    std::int64_t frame = 0;
    for (const ChannelMessage& message : performance.messages) {
        const std::int64_t due = std::llround(std::max(0.0, message.seconds) * options.sample_rate);
        while (frame < due) {
            const auto frames = static_cast<int>(std::min<std::int64_t>(BLOCK_FRAMES, due - frame));
            synth.render(frames, sink);
            frame += frames;
        }
        synth.send(message);
    }
    const auto tail_limit =
        static_cast<std::int64_t>(options.max_tail_seconds * options.sample_rate);
    for (std::int64_t tail = 0; tail < tail_limit && synth.sounding(); tail += TAIL_BLOCK_FRAMES) {
        synth.render(TAIL_BLOCK_FRAMES, sink);
    }
}

}  // namespace brevino
