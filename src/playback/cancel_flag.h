// A thread-safe event flag with a timed wait: the cancel signal of one
// playback, which the worker sleeps on between actions.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace brevino {

class CancelFlag {
  public:
    void set() {
        {
            const std::lock_guard lock(mutex_);
            set_ = true;
        }
        changed_.notify_all();
    }

    bool is_set() const {
        const std::lock_guard lock(mutex_);
        return set_;
    }

    // Sleeps until `deadline` or until the flag is set, whichever is first;
    // returns whether it is set. A deadline in the past does not sleep.
    bool wait_until(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        changed_.wait_until(lock, deadline, [this] { return set_; });
        return set_;
    }

  private:
    mutable std::mutex mutex_{};
    std::condition_variable changed_{};
    bool set_ = false;
};

}  // namespace brevino
