/*
 * Wraps wxTimer as an IntervalTimer: start stores the tick and runs a repeating timer, whose
 * Notify then calls that tick on each expiry until stop or destruction.
 */
#include "ui/interval_timer.h"

#include <wx/timer.h>

#include <utility>

namespace brevino {
namespace {

class ToolkitTimer : public IntervalTimer, private wxTimer {
  public:
    void start(std::chrono::milliseconds interval, std::function<void()> tick) override {
        tick_ = std::move(tick);
        Start(static_cast<int>(interval.count()));
    }
    void stop() override { Stop(); }

  private:
    void Notify() override { tick_(); }

    std::function<void()> tick_;
};

}  // namespace

std::unique_ptr<IntervalTimer> make_toolkit_timer() {
    return std::make_unique<ToolkitTimer>();
}

}  // namespace brevino
