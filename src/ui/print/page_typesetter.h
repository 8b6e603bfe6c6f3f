// Typesetting for the print view, as the print view sees it: a run that
// ends on the interface thread with the page files or the text of the
// failure, and that can be stopped. BackgroundTypesetter is the real one;
// tests give their own.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brevino {

// What one run produced: the page files, or the text of the failure.
struct TypesetOutcome {
    std::vector<std::filesystem::path> pages;
    std::optional<std::string> error;
};

class PageTypesetter {
  public:
    using Done = std::function<void(const TypesetOutcome&)>;

    virtual ~PageTypesetter() = default;

    // Typesets `source` into the pages of `path`, whose extension (".svg"
    // or ".png") names their kind, stopping a run still going first.
    // `done` runs on the interface thread once the run has ended, unless it
    // was stopped: no pages is a failure of its own.
    virtual void start(std::string source, std::filesystem::path path, Done done) = 0;
    // Stops the run and waits for its end; whether one was running.
    virtual bool cancel() = 0;
    virtual bool running() const = 0;
};

}  // namespace brevino
