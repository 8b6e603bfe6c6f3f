// Hands work from another thread (the synthesizer's worker) to the interface
// thread of one window. The window detaches it before it goes away, so a
// worker that is still running never posts to a destroyed window.
#pragma once

#include <wx/event.h>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace brevino {

class ThreadPoster {
  public:
    explicit ThreadPoster(wxEvtHandler* target) : target_(target) {}

    // Runs `work` later on the interface thread, or never when detached.
    void post(std::function<void()> work) {
        const std::lock_guard lock(mutex_);
        if (target_ != nullptr) {
            target_->CallAfter(std::move(work));
        }
    }

    void detach() {
        const std::lock_guard lock(mutex_);
        target_ = nullptr;
    }

  private:
    std::mutex mutex_;
    wxEvtHandler* target_;
};

}  // namespace brevino
