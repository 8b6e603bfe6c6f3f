// Playing the score from the window: the whole score, the cursor's staff,
// voice or measure, the chord at the cursor as an arpeggio, with a key
// pressed twice quickly starting from the beginning; pausing and resuming
// where the pause left the cursor; the cursor following the music; and the
// two tempo commands. Owns the playback session (what was started, where a
// pause left it, a start waiting for the synthesizer).
//
// The driver reports started events and the natural end on its worker
// thread; those reports only remember the event and post the work to the
// interface thread, where every change to the cursor is made. A new
// playback command is one `registry.add` in `register_commands`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playback/playback_event.h"
#include "playback/score_events.h"
#include "ui/commands/command_registry.h"
#include "ui/controllers/sound_preview.h"
#include "ui/feedback.h"
#include "ui/playback_session.h"
#include "ui/window_context.h"
#include "ui/work_poster.h"

namespace brevino {

// What playback needs of the window besides its feedback.
struct PlaybackWindow {
    // Hands the driver's reports to the interface thread; detached when the
    // controller goes.
    std::shared_ptr<WorkPoster> poster{};
    // Starts and stops the poll (every given milliseconds, calling
    // `poll_ready`) for a synthesizer that is still loading.
    std::function<void(int)> start_ready_poll{};
    std::function<void()> stop_ready_poll{};
    // Asks for a text (caption, prompt, value); nothing when cancelled.
    std::function<std::optional<std::string>(const std::string&, const std::string&,
                                             const std::string&)>
        ask_text{};
    // Puts the console's caret where the cursor is.
    std::function<void()> place_caret{};
    // Where the cursor stands, in words.
    std::function<std::string()> describe_context{};
};

class PlaybackController {
  public:
    PlaybackController(WindowContext& context, Feedback& feedback, SoundPreview& sound,
                       PlaybackWindow window, PlaybackShortcutMemory::Now clock = {});
    ~PlaybackController();
    PlaybackController(const PlaybackController&) = delete;
    PlaybackController& operator=(const PlaybackController&) = delete;

    // The playback commands (their keys act before the braille and source
    // views take theirs), pausing and inserting a tempo.
    void register_commands(CommandRegistry& registry);

    // Plays from the cursor (or from the start); resumes a paused playback
    // when the cursor is still where the pause left it.
    void play_all(bool from_start);
    void play_staff(bool from_start);
    void play_voice(bool from_start);
    void play_measure();
    // The chord at the cursor (after a measure's last event, the one just
    // played), or "nothing at position".
    void play_arpeggio();
    // Pauses the music (leaving the cursor on the last event heard) or
    // cancels a start waiting for the synthesizer.
    void pause();
    bool active() const { return session_.active; }
    // Playing, or waiting for the synthesizer to start.
    bool busy() const { return session_.active || session_.waiting.has_value(); }
    // A later press of a playback key is a fresh one.
    void forget_shortcuts() { session_.shortcuts.forget(); }
    // Stops the sound and forgets the playback (the document goes away).
    void reset();
    // Starts a waiting playback once the synthesizer is ready.
    void poll_ready();

    // The score's tempo and the playback tempo, asked for in BPM (20 to
    // 400); another answer is refused and changes nothing.
    void insert_tempo();
    void playback_tempo();

    // Starts `events` (or says there is nothing to play), announcing
    // `announcement`; waits while the SoundFont is still loading.
    void start(std::vector<PlaybackEvent> events, const std::string& announcement);

  private:
    // Whether a playback command starts from the beginning (see
    // PlaybackShortcutMemory); nothing for a held key.
    std::optional<bool> _from_start(const CommandCall& call, bool restartable);
    ScoreEventsOptions _options(ScoreEventsOptions options) const;
    ScoreEventsOptions _from_cursor(bool from_start) const;
    bool _begin(std::vector<PlaybackEvent> events, const std::string& announcement);
    void _follow(const PlaybackEvent& event, std::uint64_t playback);
    void _finished(std::uint64_t playback);
    void _move_cursor_to_event(const PlaybackEvent& event);
    void _ask_tempo(const std::string& title, const std::string& prompt);

    WindowContext& context_;
    Feedback& feedback_;
    SoundPreview& sound_;
    PlaybackWindow window_;
    PlaybackSession session_;
};

}  // namespace brevino
