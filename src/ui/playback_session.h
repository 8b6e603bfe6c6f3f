// What a window remembers about its playback: the timeline last started,
// whether it runs, where a pause left it, which staff the cursor follows,
// the last playback shortcut, and a start waiting for the synthesizer.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/model/fraction.h"
#include "playback/playback_event.h"
#include "ui/playback_shortcut_memory.h"

namespace brevino {

// Where the cursor stood: staff, voice and measure index and the offset in
// the measure. Resuming needs the cursor exactly where the pause left it.
struct PlaybackCursorKey {
    int staff = 0;
    int voice = 0;
    int measure = 0;
    Fraction offset{};

    friend bool operator==(const PlaybackCursorKey&, const PlaybackCursorKey&) = default;
};

// The last started event of the followed staff, written by the driver's
// worker thread and read by the window when it pauses. Each start has its
// own number, so an event of an earlier playback is never taken for one of
// the current.
class TrackedEvent {
  public:
    void set(const PlaybackEvent& event, std::uint64_t playback) {
        const std::lock_guard lock(mutex_);
        event_ = event;
        playback_ = playback;
    }
    std::optional<PlaybackEvent> get(std::uint64_t playback) const {
        const std::lock_guard lock(mutex_);
        return playback_ == playback ? event_ : std::nullopt;
    }

  private:
    mutable std::mutex mutex_;
    std::optional<PlaybackEvent> event_;
    std::uint64_t playback_ = 0;
};

// A start asked for while the SoundFont was still loading.
struct WaitingPlayback {
    std::vector<PlaybackEvent> events;
    std::string announcement;
};

struct PlaybackSession {
    explicit PlaybackSession(PlaybackShortcutMemory::Now now) : shortcuts(std::move(now)) {}

    std::vector<PlaybackEvent> events;
    bool active = false;
    std::optional<std::vector<PlaybackEvent>> resume_events;
    std::optional<PlaybackCursorKey> resume_cursor;
    int tracking_staff = 0;
    std::shared_ptr<TrackedEvent> last_event = std::make_shared<TrackedEvent>();
    // Counts the starts; callbacks of an earlier start are ignored.
    std::uint64_t playback = 0;
    PlaybackShortcutMemory shortcuts;
    std::optional<WaitingPlayback> waiting;
};

}  // namespace brevino
