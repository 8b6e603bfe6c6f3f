// Scores shared by the benchmarks.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/model.h"

namespace brevino::bench {

// `staves` staves of `measures` 4/4 measures, four quarter-note c's each
// (29 x 400 is the orchestral score the speed targets speak of).
inline Score orchestral_score(int staves, int measures) {
    Measure measure;
    for (int beat = 0; beat < 4; ++beat) {
        measure.events.push_back(Note({Pitch("c")}, Duration::QUARTER));
    }
    std::vector<Measure> voice_measures;
    for (int number = 1; number <= measures; ++number) {
        measure.number = number;
        voice_measures.push_back(measure);
    }
    Score score;
    score.staves.clear();
    for (int number = 1; number <= staves; ++number) {
        score.staves.push_back(Staff(StaffFields{
            .number = number, .voices = {Voice(1, CowVector<Measure>(voice_measures))}}));
    }
    return score;
}

// A file of the reference scores (the environment's BREVINO_TESTDATA, else
// the shared folder beside the sources), or an empty path when it is missing.
inline std::filesystem::path testdata_file(const char* name) {
    const char* override = std::getenv("BREVINO_TESTDATA");
    const std::filesystem::path path =
        std::filesystem::path(override != nullptr ? override : BREVINO_TESTDATA_DIR) / name;
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored) ? path : std::filesystem::path();
}

}  // namespace brevino::bench
