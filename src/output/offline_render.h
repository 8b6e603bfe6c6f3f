// Offline synthesis: a performance (the channel messages of a timeline) played
// into a fresh FluidSynth synthesizer with no audio device and rendered block
// by block as fast as the machine allows, followed by the release tail.
#pragma once

#include <filesystem>
#include <functional>
#include <span>

#include "output/performance_messages.h"

namespace brevino {

// Receives each rendered block: interleaved stereo float samples, nominally
// in -1..1, in order. May throw; the rendering then stops with that error.
using AudioBlockSink = std::function<void(std::span<const float> interleaved_stereo)>;

struct OfflineRenderOptions {
    int sample_rate = 44100;
    // After the last message, rendering continues until every voice has
    // faded out, but no longer than this.
    double max_tail_seconds = 4.0;
    // The synthesizers the music is shared out to (see `synth_groups`), each
    // rendering on a thread of its own; 0 for one per core this process may
    // use (at most 32), but one per 256 notes at most. Never more than the
    // keys played.
    int synthesizers = 0;
};

// Renders `performance` with the SoundFont at `soundfont` (used as given),
// with the synthesizer settings of live playback (gain 0.7, reverb and
// chorus off, 256 voices) except for fourth-order interpolation, which sounds
// practically the same at 44.1 kHz and renders about twice as fast as the
// seventh order. Message times become the nearest sample frame. An empty
// performance renders nothing. The music is split into groups (see
// `synthesizers`), each rendered by a synthesizer of its own on its own
// thread, and the groups' sound is added up: the sum is the sound one
// synthesizer would make, as no reverb or chorus joins channels or keys.
//
// Throws AudioExportError "SoundFont not found: {path}" when the file does
// not exist, "SoundFont could not be loaded: {path}" when FluidSynth cannot
// read it, "FluidSynth synthesizer could not be created" or "FluidSynth
// could not render the audio" when the synthesizer fails.
void render_performance(const PerformanceMessages& performance,
                        const std::filesystem::path& soundfont, const AudioBlockSink& sink,
                        const OfflineRenderOptions& options = {});

}  // namespace brevino
