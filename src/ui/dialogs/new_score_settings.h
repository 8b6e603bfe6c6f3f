// What the new-score dialog collects, as a plain value, and the score it
// builds: title and credits, time and key signature, tempo and the staves.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/score.h"
#include "ui/dialogs/staff_setup.h"

namespace brevino {

struct TimeSignature {
    int numerator = 4;
    int denominator = 4;

    friend bool operator==(const TimeSignature&, const TimeSignature&) = default;
};

// "3/4" or " 7 / 8 ": two whole numbers around the first "/", blanks
// allowed, the numerator at least 1 and the denominator a power of two
// from 1 to 64. Nothing for any other text.
std::optional<TimeSignature> parse_time_signature(std::string_view text);

struct NewScoreSettings {
    std::string title{};
    std::string subtitle{};
    std::string author{};
    std::string time_signature = "4/4";
    int key_signature = 0;  // fifths, -7..7
    int tempo = 120;
    std::vector<StaffSetup> staves{};  // at least one
};

// The new score: trimmed title, subtitle and author, one staff per setup
// numbered from 1, and the tempo. Throws std::invalid_argument "Invalid time
// signature: {text}" when the time signature does not parse.
Score build_new_score(const NewScoreSettings& settings, std::string_view language);

}  // namespace brevino
