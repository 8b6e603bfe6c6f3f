// Typesetting for the print view on a worker thread: a score of thirty
// pages keeps LilyPond busy for tens of seconds, and the window must go on
// answering keys (Escape among them, which stops the run) meanwhile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class wxEvtHandler;

namespace brevino {

class ThreadPoster;

// What one run produced: the page files, or the text of the failure.
struct TypesetOutcome {
    std::vector<std::filesystem::path> pages;
    std::optional<std::string> error;
};

class BackgroundTypesetter {
  public:
    using Done = std::function<void(const TypesetOutcome&)>;

    // Reports to `window`'s interface thread.
    explicit BackgroundTypesetter(wxEvtHandler* window);
    // Stops a run and waits for it; its report is dropped.
    ~BackgroundTypesetter();
    BackgroundTypesetter(const BackgroundTypesetter&) = delete;
    BackgroundTypesetter& operator=(const BackgroundTypesetter&) = delete;

    // Typesets `source` into the SVG pages of `path`, stopping a run still
    // going first. `done` runs on the interface thread once the run has
    // ended, unless it was stopped: no pages is a failure of its own.
    void start(std::string source, std::filesystem::path path, Done done);
    // Stops the run and waits for its end; whether one was running.
    bool cancel();
    bool running() const { return running_; }

  private:
    void _finish(std::uint64_t run, const TypesetOutcome& outcome, const Done& done);

    std::shared_ptr<ThreadPoster> poster_;
    std::uint64_t run_ = 0;
    bool running_ = false;
    // Last: stopped and joined first when the typesetter goes.
    std::jthread worker_;
};

}  // namespace brevino
