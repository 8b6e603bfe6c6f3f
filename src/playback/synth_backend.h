// The narrow seam between the playback driver and a synthesizer: the five
// MIDI messages the driver sends, and the opener that builds a synthesizer
// (which may take seconds while a SoundFont loads). FluidSynth implements it
// for real playback; tests and benchmarks put a recorder in its place.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace brevino {

// An open synthesizer with its audio output. Calls come from one thread at a
// time (the driver serialises them); values are MIDI ranges and are not
// checked here.
class SynthBackend {
  public:
    virtual ~SynthBackend() = default;

    // Bank 0 of the loaded SoundFont.
    virtual void program_select(int channel, int program) = 0;
    virtual void control_change(int channel, int controller, int value) = 0;
    virtual void note_on(int channel, int key, int velocity) = 0;
    virtual void note_off(int channel, int key) = 0;
    // Ends every note of the channel, also those a held sustain pedal keeps
    // sounding (the pedal is released).
    virtual void all_notes_off(int channel) = 0;
    // The audio driver that opened, such as "pulseaudio"; "" when none.
    virtual std::string audio_driver() const = 0;
};

// Why a synthesizer could not be set up, for telling the user in their
// language.
enum class SynthFailure { no_audio_output, soundfont_unusable, other };

// A synthesizer that could not be set up; `what()` is the English text,
// `failure()` the reason.
class SynthesizerError : public std::runtime_error {
  public:
    explicit SynthesizerError(const std::string& what, SynthFailure failure = SynthFailure::other)
        : std::runtime_error(what), failure_(failure) {}
    SynthFailure failure() const { return failure_; }

  private:
    SynthFailure failure_;
};

// Builds a ready synthesizer or throws SynthesizerError.
using SynthOpener = std::function<std::unique_ptr<SynthBackend>()>;

}  // namespace brevino
