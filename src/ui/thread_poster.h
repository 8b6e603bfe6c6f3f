// Hands work from another thread (the synthesizer's worker) to the interface
// thread of one window. The window detaches it before it goes away, so a
// worker that is still running never posts to a destroyed window.
#pragma once

#include <wx/event.h>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "ui/work_poster.h"

namespace brevino {

class ThreadPoster : public WorkPoster {
  public:
    explicit ThreadPoster(wxEvtHandler* target) : target_(target) {}

    // Runs `work` later on the interface thread, or never when detached.
    // The toolkit copies what it queues, so the work travels in a shared
    // holder: a finished export's outcome is moved once, never copied.
    void post(std::function<void()> work) override {
        const std::lock_guard lock(mutex_);
        if (target_ != nullptr) {
            target_->CallAfter(
                [held = std::make_shared<std::function<void()>>(std::move(work))] { (*held)(); });
        }
    }

    void detach() override {
        const std::lock_guard lock(mutex_);
        target_ = nullptr;
    }

  private:
    std::mutex mutex_;
    wxEvtHandler* target_;
};

}  // namespace brevino
