/*
 * Runs grace_timing over a table of written grace lengths, beat times and previous note starts,
 * and compares the resulting starts, the delay of the principal note and the optional end of the
 * previous note.
 */
#include "playback/grace_timing.h"

#include <gtest/gtest.h>

namespace brevino {
namespace {

TEST(GraceTimingTest, BeforeTheBeatWhenThereIsRoomElseOnIt) {
    // In the first row 0.25 is cut to 0.08 and 0.03 stays, so the graces begin 0.11 before the
    // beat, at 0.89 and 0.97, and the previous note ends at 0.89. In the last two rows the grace
    // falls on the beat and the principal note waits 0.08.
    const struct {
        const char* name;
        std::vector<double> written;
        double beat;
        std::optional<double> previous_start;
        std::vector<double> starts;
        double delay;
        std::optional<double> previous_end;
    } cases[] = {
        {"room before the beat", {0.25, 0.03}, 1.0, 0.0, {0.89, 0.97}, 0.0, 0.89},
        {"nothing sounding before", {0.25}, 1.0, std::nullopt, {0.92}, 0.0, 0.92},
        {"previous note began too recently", {0.25}, 1.0, 0.9, {1.0}, 0.08, std::nullopt},
        {"start of the timeline", {0.25}, 0.05, std::nullopt, {0.05}, 0.08, std::nullopt},
    };
    for (const auto& test : cases) {
        const GraceTiming timing = grace_timing(test.written, test.beat, test.previous_start);
        ASSERT_EQ(timing.starts.size(), test.starts.size()) << test.name;
        for (std::size_t i = 0; i < test.starts.size(); ++i) {
            EXPECT_NEAR(timing.starts[i], test.starts[i], 1e-9) << test.name;
        }
        EXPECT_NEAR(timing.principal_delay, test.delay, 1e-9) << test.name;
        // Presence is compared first, so the values are read only when both sides have one.
        EXPECT_EQ(timing.previous_end.has_value(), test.previous_end.has_value()) << test.name;
        if (timing.previous_end && test.previous_end) {
            EXPECT_NEAR(*timing.previous_end, *test.previous_end, 1e-9) << test.name;
        }
    }
}

}  // namespace
}  // namespace brevino
