/*
 * Runs one export on a worker thread and brings its outcome back through a posted call to
 * `_finish`. The worker shares only a cancel flag and an atomic progress value with the object; a
 * timer reads the latter and passes it on. `running_` stays set from `start` until `_finish`,
 * which joins the worker before telling the caller.
 */
#include "ui/background_export.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/errors.h"

namespace brevino {
namespace {

// Below zero: the export has not said how far it is.
constexpr double UNKNOWN = -1.0;

}  // namespace

// A worker must not let an exception escape, hence everything is caught.
ExportOutcome run_export(const ExportWork& work, const ExportControl& control) {
    try {
        return {.announcement = work(control)};
    } catch (const ExportCancelled&) {
        return {};
    } catch (const std::exception& error) {
        if (control.cancelled()) {
            return {};  // e.g. the typesetter killed on the way out
        }
        return {.error = std::string(error.what())};
    }
}

BackgroundExport::BackgroundExport(wxEvtHandler* window)
    : poster_(std::make_shared<ThreadPoster>(window)) {}

BackgroundExport::~BackgroundExport() {
    // Detaching comes before the join because the worker's last act is to post a call that uses
    // this object.
    poster_->detach();
    ticker_.Stop();
    if (worker_.joinable()) {
        cancel_->set();
        worker_.join();
    }
}

bool BackgroundExport::start(Work work, Progress progress, Finished finished) {
    if (running_) {
        return false;
    }
    if (worker_.joinable()) {
        worker_.join();  // it has posted its outcome as its last act
    }
    running_ = true;
    finished_ = std::move(finished);
    // Each run gets its own flag and progress value, so nothing carries over from the run before.
    cancel_ = std::make_shared<CancelFlag>();
    done_ = std::make_shared<std::atomic<double>>(UNKNOWN);
    ticker_.tick = [done = done_, progress = std::move(progress)] {
        const double share = done->load();
        progress(share < 0.0 ? std::nullopt : std::optional<double>(share));
    };
    ticker_.Start(static_cast<int>(interval_.count()));
    worker_ = std::thread(
        [this, work = std::move(work), cancel = cancel_, done = done_, poster = poster_] {
            // `control` holds a bare pointer to the flag; the captured `cancel` keeps the flag
            // alive while the work runs.
            const ExportControl control{.cancel = cancel.get(),
                                        .progress = [done](double share) { done->store(share); }};
            ExportOutcome outcome = run_export(work, control);
            poster->post([this, outcome = std::move(outcome)] { _finish(outcome); });
        });
    return true;
}

void BackgroundExport::cancel() {
    if (running_) {
        cancel_->set();
    }
}

void BackgroundExport::_finish(const ExportOutcome& outcome) {
    if (worker_.joinable()) {
        worker_.join();
    }
    ticker_.Stop();
    running_ = false;
    // The callback is moved out and `running_` cleared before the call, so the callback may itself
    // start the next export without overwriting the function being executed.
    const Finished finished = std::move(finished_);
    finished_ = {};
    finished(outcome);
}

}  // namespace brevino
