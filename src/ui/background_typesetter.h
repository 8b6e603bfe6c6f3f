// Typesetting for the print view on a worker thread: a score of thirty
// pages keeps LilyPond busy for tens of seconds, and the window must go on
// answering keys (Escape among them, which stops the run) meanwhile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "ui/print/page_typesetter.h"

class wxEvtHandler;

namespace brevino {

class ThreadPoster;

class BackgroundTypesetter : public PageTypesetter {
  public:
    // Reports to `window`'s interface thread.
    explicit BackgroundTypesetter(wxEvtHandler* window);
    // Stops a run and waits for it; its report is dropped.
    ~BackgroundTypesetter() override;
    BackgroundTypesetter(const BackgroundTypesetter&) = delete;
    BackgroundTypesetter& operator=(const BackgroundTypesetter&) = delete;

    void start(std::string source, std::filesystem::path path, Done done) override;
    bool cancel() override;
    bool running() const override { return running_; }

  private:
    void _finish(std::uint64_t run, const TypesetOutcome& outcome, const Done& done);

    std::shared_ptr<ThreadPoster> poster_;
    std::uint64_t run_ = 0;
    bool running_ = false;
    // Last: stopped and joined first when the typesetter goes.
    std::jthread worker_;
};

}  // namespace brevino
