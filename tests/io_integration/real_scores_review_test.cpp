// Real scores from the shared test data, as a user opens them: the review
// finds an overfull measure only where the source file itself has one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/review/review.h"
#include "io/score_files/score_files.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

TEST(RealScoresReview, FindsOverfullMeasuresOnlyWhereTheSourceHasThem) {
    // The Weber piano part writes four dotted quarters into three 6/8
    // measures (staff, measure, 1-based).
    const std::set<std::string> in_the_sources = {
        "weber_concertino_clarinet.mxl 2/237",
        "weber_concertino_clarinet.mxl 3/238",
        "weber_concertino_clarinet.mxl 3/239",
    };
    std::set<std::string> found;
    const std::filesystem::path folder = testing::testdata_dir() / "musicxml-real";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".xml") && !name.ends_with(".mxl")) {
            continue;
        }
        SCOPED_TRACE(name);
        for (const ReviewIssue& issue : review_score(load_score_file(entry.path()), "en")) {
            if (issue.code == "overfull_measure") {
                found.insert(name + " " + std::to_string(*issue.staff_index + 1) + "/" +
                             std::to_string(*issue.measure_index + 1));
            }
        }
    }
    EXPECT_EQ(found, in_the_sources);
}

}  // namespace
}  // namespace brevino
