/*
 * Typesets LilyPond source on one worker thread at a time and reports through a posted callback.
 * Starting a run cancels the previous one, takes a new run number and launches the worker, which
 * renders the pages and posts its outcome. The worker carries its own copy of the number, and
 * _finish drops an outcome whose number is no longer current.
 */
#include "ui/background_typesetter.h"

#include <filesystem>
#include <stop_token>
#include <system_error>
#include <utility>

#include "core/errors.h"
#include "core/files/utf8_path.h"
#include "output/export_control.h"
#include "output/lilypond_render.h"
#include "ui/thread_poster.h"

namespace brevino {
namespace {

// Runs on the worker.
std::optional<TypesetOutcome> typeset(const std::string& source, const std::filesystem::path& path,
                                      std::stop_token stop) {
    TypesetOutcome outcome;
    CancelFlag cancelled;
    // Passes a stop request on to the flag that the renderer takes through ExportControl.
    const std::stop_callback on_stop(stop, [&cancelled] { cancelled.set(); });
    try {
        // The extension names the kind of pages: "svg" or "png".
        const std::string extension = path_to_utf8(path.extension());
        // The extension includes its dot, so ".svg" becomes "svg"; substr(1) on an empty text
        // would throw.
        const std::string format = extension.empty() ? extension : extension.substr(1);
        render_lilypond(source, path, format, std::chrono::seconds(300),
                        ExportControl{.cancel = &cancelled});
        outcome.pages = lilypond_pages(path);
        if (outcome.pages.empty()) {
            outcome.error = "LilyPond nevytvořil žádnou stránku.";
        }
    } catch (const ExportCancelled&) {
        // No outcome means cancelled: the worker then posts nothing and the callback is not
        // called.
        return std::nullopt;
    } catch (const ValueError& error) {
        outcome.error = error.what();
    } catch (const std::filesystem::filesystem_error& error) {
        outcome.error = error.what();
    } catch (const std::system_error& error) {
        outcome.error = error.what();
    }
    return outcome;
}

}  // namespace

BackgroundTypesetter::BackgroundTypesetter(wxEvtHandler* window)
    : poster_(std::make_shared<ThreadPoster>(window)) {}

// The worker's closure holds a pointer to this object, so cancel joins the thread before the
// members go away.
BackgroundTypesetter::~BackgroundTypesetter() {
    poster_->detach();
    cancel();
}

void BackgroundTypesetter::start(std::string source, std::filesystem::path path, Done done) {
    cancel();
    // Cancelling has already raised the number once: after run 4 it makes 5 and this makes 6, so a
    // late report of run 4 matches neither.
    const std::uint64_t run = ++run_;
    running_ = true;
    worker_ = std::jthread([this, run, poster = poster_, source = std::move(source),
                            path = std::move(path), done = std::move(done)](std::stop_token stop) {
        std::optional<TypesetOutcome> outcome = typeset(source, path, stop);
        if (outcome) {
            poster->post(
                [this, run, outcome = std::move(*outcome), done] { _finish(run, outcome, done); });
        }
    });
}

bool BackgroundTypesetter::cancel() {
    // Still true when the worker is done but its report has not been handled yet.
    const bool was_running = running_;
    running_ = false;
    // A report already posted by the stopped run finds a newer run number
    // and is dropped.
    ++run_;
    // Blocks until the worker has ended; without a worker, or after an earlier join, there is
    // nothing to wait for.
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    return was_running;
}

void BackgroundTypesetter::_finish(std::uint64_t run, const TypesetOutcome& outcome,
                                   const Done& done) {
    if (run != run_) {
        return;
    }
    // Cleared before the callback, so that a new run started from inside it stays marked as
    // running.
    running_ = false;
    done(outcome);
}

}  // namespace brevino
