// Hands work from another thread (a synthesizer's worker) to the thread of
// the interface. Detached, it drops what it is given: a worker still running
// when its window goes never reaches the window.
#pragma once

#include <functional>

namespace brevino {

class WorkPoster {
  public:
    virtual ~WorkPoster() = default;
    // Runs `work` later on the interface thread, or never when detached;
    // callable from any thread.
    virtual void post(std::function<void()> work) = 0;
    virtual void detach() = 0;
};

}  // namespace brevino
