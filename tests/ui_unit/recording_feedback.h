// A `Feedback` that records what a controller did, for tests without a
// display: every announcement (with its speech choices), renders, focus
// returns, log entries and error boxes, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/feedback.h"

namespace brevino {

struct RecordingFeedback : Feedback {
    struct Announcement {
        std::string message;
        bool interrupt = true;
        bool spoken = true;
        friend bool operator==(const Announcement&, const Announcement&) = default;
    };
    std::vector<Announcement> announcements;
    std::vector<std::string> logged;
    std::vector<std::string> errors;
    int renders = 0;
    int focus_returns = 0;

    void announce(const std::string& message, bool interrupt = true, bool spoken = true) override {
        announcements.push_back({message, interrupt, spoken});
    }
    void render() override { ++renders; }
    void focus_console() override { ++focus_returns; }
    void log(std::string_view action, const LogResult&) override { logged.emplace_back(action); }
    void show_error(const std::string& text) override { errors.push_back(text); }

    // The last announced message, or "" when none was.
    std::string last() const { return announcements.empty() ? "" : announcements.back().message; }
};

}  // namespace brevino
