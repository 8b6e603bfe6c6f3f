// One long export at a time on a worker thread, so that the window keeps
// answering keys while an MP3 file renders or LilyPond typesets. The work
// reads a copy of the score taken when it started, never the live one. The
// window hears how far it has come every few seconds, to speak it, and can
// cancel it; the outcome comes back on the interface thread.
#pragma once

#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "output/export_control.h"
#include "playback/cancel_flag.h"
#include "ui/thread_poster.h"

namespace brevino {

// How an export ended: its announcement, the text of its error, or neither
// when it was cancelled.
struct ExportOutcome {
    std::optional<std::string> announcement{};
    std::optional<std::string> error{};
    bool cancelled() const { return !announcement && !error; }
};

// Writes an export and gives the announcement of its result; may throw the
// export's errors, or ExportCancelled.
using ExportWork = std::function<std::string(const ExportControl&)>;

// Runs `work` here and now; what it throws becomes the outcome's error text
// (or a cancelled outcome), whatever its kind, since every failure of an
// export is shown to the user as its text.
ExportOutcome run_export(const ExportWork& work, const ExportControl& control = {});

class BackgroundExport {
  public:
    using Work = ExportWork;
    // Hears the share done (0 to 1, or nothing for an export that cannot
    // tell) every `interval` while the export runs.
    using Progress = std::function<void(std::optional<double>)>;
    using Finished = std::function<void(const ExportOutcome&)>;

    static constexpr std::chrono::milliseconds DEFAULT_INTERVAL{4000};

    // Posts its reports and outcomes to `window`.
    explicit BackgroundExport(wxEvtHandler* window);
    // Cancels a running export and waits for it: nothing is left half
    // written.
    ~BackgroundExport();
    BackgroundExport(const BackgroundExport&) = delete;
    BackgroundExport& operator=(const BackgroundExport&) = delete;

    // Starts `work` unless an export is running (then false).
    bool start(Work work, Progress progress, Finished finished);
    bool running() const { return running_; }
    // Asks the running export to stop; its outcome follows as cancelled.
    void cancel();
    void set_interval(std::chrono::milliseconds interval) { interval_ = interval; }

  private:
    class Ticker : public wxTimer {
      public:
        std::function<void()> tick;
        void Notify() override { tick(); }
    };

    void _finish(const ExportOutcome& outcome);

    std::shared_ptr<ThreadPoster> poster_;
    Ticker ticker_;
    std::chrono::milliseconds interval_ = DEFAULT_INTERVAL;
    bool running_ = false;
    Finished finished_{};
    // Shared with the worker, which may outlive a report in flight.
    std::shared_ptr<CancelFlag> cancel_{};
    std::shared_ptr<std::atomic<double>> done_{};
    std::thread worker_{};
};

}  // namespace brevino
