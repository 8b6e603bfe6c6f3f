// A timer of the interface thread that calls its tick every interval until
// stopped (or destroyed). The window makes the toolkit's; a test ticks its
// own by hand.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace brevino {

class IntervalTimer {
  public:
    virtual ~IntervalTimer() = default;
    // Calls `tick` every `interval` from now on, in place of an earlier tick.
    virtual void start(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
    virtual void stop() = 0;
};

// The toolkit's timer.
std::unique_ptr<IntervalTimer> make_toolkit_timer();

}  // namespace brevino
