// The synthesizer driver: plays `PlaybackEvent` timelines in real time on a
// worker thread, one playback at a time, and previews single notes. The
// synthesizer is opened in the background on creation, so a window never
// waits for a SoundFont to load; until it is ready (or when it failed, with
// `error` set) the driver is not `available` and refuses to play.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/events.h"
#include "playback/fluidsynth_backend.h"
#include "playback/playback_event.h"
#include "playback/synth_backend.h"

namespace brevino {

// How the driver opens FluidSynth; the defaults are what the sound settings
// give when nothing is customised.
struct MidiPreviewOptions {
    std::string soundfont{};  // the `soundfont` sound setting; "" for the default
    std::vector<std::string> audio_drivers = default_audio_drivers();
    double gain = 0.7;
    // Extra FluidSynth text settings, such as the file name of the "file" driver.
    std::vector<std::pair<std::string, std::string>> text_settings{};
};

class MidiPreview {
  public:
    using EventCallback = std::function<void(const PlaybackEvent&)>;
    using CompleteCallback = std::function<void()>;

    // Opens FluidSynth with the options in the background. Never throws:
    // a failure leaves `error` set and the driver unavailable.
    explicit MidiPreview(MidiPreviewOptions options = {});
    // Opens the synthesizer `opener` builds, in the background; a
    // SynthesizerError (or any exception) it throws becomes `error`.
    MidiPreview(SynthOpener opener, std::filesystem::path soundfont_path);
    // Closes.
    ~MidiPreview();

    MidiPreview(const MidiPreview&) = delete;
    MidiPreview& operator=(const MidiPreview&) = delete;

    // Previews a note or chord (only its first pitch unless `whole_chord`)
    // at time 0 on channel 0, untransposed, 0.65 s for programs 24..39 and
    // 0.4 s otherwise. Ends any playback. False when not available.
    bool play(const Note& note, int program, bool whole_chord = true);

    // Stops what plays and starts `events` on a new worker. `on_event` is
    // called after each note-on (not for a sustain pedal going down) and
    // `on_complete` once at a natural end, both
    // on the worker thread and without any lock held. False (and nothing
    // stopped) when not available or `events` is empty.
    bool play_events(std::vector<PlaybackEvent> events, EventCallback on_event = {},
                     CompleteCallback on_complete = {});

    // Cancels the playback without waiting for its worker (which then ends
    // without `on_complete`), turns all notes off on all 16 channels and
    // returns the seconds it had played (0 when nothing played).
    double stop();

    // Stops, waits up to 0.5 s for the worker (not when called from it) and
    // releases the synthesizer. Later calls do nothing.
    void close();

    bool available() const;
    bool is_playing() const;
    // Seconds since the current playback started; 0 when nothing plays.
    double playback_position() const;
    // The last event whose note-on was sent, if any since the last start.
    std::optional<PlaybackEvent> last_event() const;
    // The text of the initialization failure; "" when none (yet).
    std::string error() const;
    // Why the synthesizer could not be opened; nothing while it is loading
    // or when it opened.
    std::optional<SynthFailure> failure() const;
    // The audio driver that opened; "" until then.
    std::string audio_driver() const;
    const std::filesystem::path& soundfont_path() const { return soundfont_path_; }

    // Waits until the background opening has finished, successfully or not,
    // or `timeout` has passed; returns whether it finished.
    bool wait_until_ready(std::chrono::milliseconds timeout) const;

    struct State;

  private:
    std::filesystem::path soundfont_path_;
    std::shared_ptr<State> state_;
};

}  // namespace brevino
