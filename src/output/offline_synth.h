// The synthesizers of offline rendering: FluidSynth without an audio
// device, sounding only when asked to render, and a group of channels
// played into one of them message by message.
#pragma once

#include <fluidsynth.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "output/offline_render.h"

namespace brevino {

// A synthesizer with the settings of live playback (see
// render_performance). Throws AudioExportError as render_performance states.
class OfflineSynth {
  public:
    // `cores`: the threads FluidSynth itself may render the voices with;
    // `programs`: the melodic programs the music will select (see
    // hold_programs).
    OfflineSynth(const std::filesystem::path& soundfont, int sample_rate, int cores,
                 const std::vector<int>& programs = {});

    // Program changes go through the MIDI path (not a direct preset choice),
    // so the percussion channel plays the drum kit a MIDI player would.
    void send(const ChannelMessage& message);
    // Writes `frames` frames of interleaved stereo to `out`.
    void render(int frames, float* out);
    bool sounding() const;

  private:
    struct SettingsDeleter {
        void operator()(fluid_settings_t* settings) const;
    };
    struct SynthDeleter {
        void operator()(fluid_synth_t* synth) const;
    };
    void write_settings(int sample_rate, int cores);
    void hold_programs(const std::vector<int>& programs);

    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings_{};
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth_{};
};

// The messages of some channels, played into a synthesizer of their own.
// Each message is sent at its frame, the nearest to its time.
class ChannelGroup {
  public:
    ChannelGroup(const std::filesystem::path& soundfont, const OfflineRenderOptions& options,
                 int cores, std::vector<ChannelMessage> messages);

    // Renders `frames` frames into `out` (interleaved stereo), sending the
    // messages due on the way; messages due at the end are sent too.
    void render(int frames, std::vector<float>& out);
    bool sounding() const { return synth_.sounding(); }
    // The frame of the group's last message.
    std::int64_t last_due() const;

  private:
    std::int64_t due(std::size_t index) const;

    OfflineSynth synth_;
    int sample_rate_;
    std::vector<ChannelMessage> messages_;
    std::size_t next_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace brevino
