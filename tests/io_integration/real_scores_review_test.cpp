// Real scores from the shared test data, as a user opens them: the review
// finds an overfull or incomplete measure only where the source file itself
// has one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/review/review.h"
#include "io/score_files/score_files.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

TEST(RealScoresReview, FindsOverfullAndIncompleteMeasuresOnlyWhereTheSourceHasThem) {
    // The Weber piano part writes four dotted quarters into three 6/8
    // measures (staff, measure, 1-based).
    const std::set<std::string> overfull_in_the_sources = {
        "weber_concertino_clarinet.mxl 2/237",
        "weber_concertino_clarinet.mxl 3/238",
        "weber_concertino_clarinet.mxl 3/239",
    };
    // Measures the sources split in two at a repeat or a double bar, in
    // every staff. Piano parts whose voices cross between the hands (the
    // Schubert and Schumann songs) have none.
    std::set<std::string> incomplete_in_the_sources;
    for (int staff = 1; staff <= 4; ++staff) {
        for (const std::string measure : {"91", "92"}) {
            incomplete_in_the_sources.insert("mozart_k458_movement1.mxl " + std::to_string(staff) +
                                             "/" + measure);
        }
        for (const std::string measure : {"662", "663"}) {
            incomplete_in_the_sources.insert("beethoven_opus133.mxl " + std::to_string(staff) +
                                             "/" + measure);
        }
    }
    std::set<std::string> overfull;
    std::set<std::string> incomplete;
    const std::filesystem::path folder = testing::testdata_dir() / "musicxml-real";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".xml") && !name.ends_with(".mxl")) {
            continue;
        }
        SCOPED_TRACE(name);
        for (const ReviewIssue& issue : review_score(load_score_file(entry.path()), "en")) {
            const std::string place = name + " " + std::to_string(*issue.staff_index + 1) + "/" +
                                      std::to_string(*issue.measure_index + 1);
            if (issue.code == "overfull_measure") {
                overfull.insert(place);
            } else if (issue.code == "incomplete_measure") {
                incomplete.insert(place);
            }
        }
    }
    EXPECT_EQ(overfull, overfull_in_the_sources);
    EXPECT_EQ(incomplete, incomplete_in_the_sources);
}

}  // namespace
}  // namespace brevino
