// The FluidSynth synthesizer behind `SynthBackend`: settings, SoundFont,
// seventh-order interpolation and the first audio driver of a list that
// opens. Also where the SoundFont and the audio drivers are found by default.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "playback/synth_backend.h"

namespace brevino {

// The audio buffer the driver asks for: `count` periods of `size` frames.
// Everything queued in it is heard that much later, so a previewed note
// comes out after up to count × size frames.
struct AudioPeriod {
    int size = 512;
    int count = 8;
};

// The platform's buffer: on Windows 8 periods of 512 frames, as its audio
// drivers need; elsewhere 3 periods of 256 frames (17 ms at 44.1 kHz), so
// that a note previewed on entry is heard at once.
AudioPeriod default_audio_period();

struct FluidSynthOptions {
    std::filesystem::path soundfont_path{};
    // Tried in order; the first that opens is used.
    std::vector<std::string> audio_drivers{};
    double gain = 0.7;
    // Loads samples when a preset is first selected, not all at start-up.
    bool dynamic_sample_loading = true;
    AudioPeriod period = default_audio_period();
    // Extra FluidSynth text settings written before the driver opens, such as
    // {"audio.file.name", "out.wav"} for the "file" driver.
    std::vector<std::pair<std::string, std::string>> text_settings{};
};

// The audio drivers of the platform: "pulseaudio" then "alsa" on Linux,
// "dsound" then "wasapi" on Windows.
std::vector<std::string> default_audio_drivers();

// The SoundFont to load: the setting (UTF-8) when it is not empty (a leading
// "~" standing for the home folder), else "MuseScore_General.sf3" in
// "assets/soundfonts" beside the program, else the system's copy (in
// /usr/share/sounds/sf3; on Windows the one installed beside the program).
// The file is not required to exist.
std::filesystem::path resolve_soundfont_path(std::string_view setting);

// Opens FluidSynth; takes as long as the SoundFont takes to load. Throws
// SynthesizerError with "FluidSynth or the MuseScore General SoundFont is
// missing." when the file does not exist, "FluidSynth settings could not be
// created", "FluidSynth synthesizer could not be created", "SoundFont could
// not be loaded: {path}" or "Audio output could not be opened" (no driver of
// the list opened, also for an empty list).
std::unique_ptr<SynthBackend> open_fluidsynth(const FluidSynthOptions& options);

}  // namespace brevino
