// The memory of the last playback shortcut, which tells a double press (the
// same key again within a short time: play from the start of the score) from
// two single presses.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brevino {

class PlaybackShortcutMemory {
  public:
    using Clock = std::chrono::steady_clock;
    // The monotonic clock the presses are timed with; tests give their own.
    using Now = std::function<Clock::time_point()>;

    // Presses this close together count as one double press.
    static constexpr std::chrono::milliseconds DOUBLE_PRESS_WINDOW{450};

    explicit PlaybackShortcutMemory(Now now = {}) : now_(std::move(now)) {}

    // A press of `shortcut`; true when it is a double press, which only a
    // `restartable` command recognises. A double press clears the memory,
    // any other press is remembered with its time.
    bool press(std::string_view shortcut, bool restartable) {
        const Clock::time_point time = now_ ? now_() : Clock::now();
        const bool twice =
            restartable && last_ == shortcut && time - last_time_ <= DOUBLE_PRESS_WINDOW;
        if (twice) {
            forget();
        } else {
            last_ = std::string(shortcut);
            last_time_ = time;
        }
        return twice;
    }

    void forget() { last_.reset(); }

  private:
    Now now_;
    std::optional<std::string> last_;
    Clock::time_point last_time_{};
};

}  // namespace brevino
