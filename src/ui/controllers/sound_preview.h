// The window's synthesizer driver and the preview of a note as it is entered
// or read: through the staff's instrument, transposition and mixer settings,
// silent for muted staves and while music plays. Owns the driver and the
// notice of why sound cannot be heard, told once in the window's life with
// the next announcement.
#pragma once

#include <memory>
#include <string>

#include "core/model/events.h"
#include "playback/midi_preview.h"
#include "ui/window_context.h"

namespace brevino {

class SoundPreview {
  public:
    SoundPreview(const WindowContext& context, std::unique_ptr<MidiPreview> driver);

    MidiPreview& driver() { return *driver_; }
    const MidiPreview& driver() const { return *driver_; }
    // Puts `driver` in place of the current one, which is closed; a new
    // failure will be told again.
    void replace(std::unique_ptr<MidiPreview> driver);

    // Sounds the note `event` on the cursor's staff, unless it is no note,
    // music is `playing`, or the staff is muted or another staff plays solo.
    // When the synthesizer has failed, the first attempt leaves the notice.
    void preview(const Event& event, bool playing);
    // Why the synthesizer cannot sound, in the window's language.
    std::string failure_reason() const;
    // `message` followed by the waiting notice, which is then told.
    std::string with_notice(std::string message);

  private:
    void _note_failure();

    const WindowContext& context_;
    std::unique_ptr<MidiPreview> driver_;
    std::string notice_;
    bool failure_told_ = false;
};

}  // namespace brevino
