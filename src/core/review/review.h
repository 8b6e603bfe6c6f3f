// The score review: a deterministic list of problems in a score's structure
// and notation (missing title, jumps without markers, measures that are over-
// or underfull, incomplete tuplets, broken ties and slurs...). It only reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/model/score.h"

namespace brevino {

struct ReviewIssue {
    std::string severity;              // "error", "warning" or "info"
    std::string code;                  // such as "overfull_measure"
    std::string message;               // in the requested language
    std::optional<int> staff_index{};  // 0-based; absent for score-wide findings
    std::optional<int> voice_index{};
    std::optional<int> measure_index{};

    // (staff, voice, measure) when all three are present.
    std::optional<std::tuple<int, int, int>> location() const;

    friend bool operator==(const ReviewIssue&, const ReviewIssue&) = default;
};

// Every finding in production order. Messages are Czech for "cs" and English
// for any other language. An empty score gives only the score-wide findings.
std::vector<ReviewIssue> review_score(const Score& score, std::string_view language = "cs");

}  // namespace brevino
