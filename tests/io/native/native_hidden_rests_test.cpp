// Hidden rests (silent time the source does not print) in the native file,
// and files written before the flag existed.
#include <gtest/gtest.h>

#include "io/native/native_format.h"

namespace brevino {
namespace {

// The first rest leaves the flag at its default and the second sets it, so one measure covers both
// cases. The score goes through the JSON text and back before the single events are looked at.
TEST(NativeHiddenRests, TheFlagIsWrittenOnlyWhenSetAndReadBack) {
    Score score = Score::blank();
    score.staves[0].voices[0].measures[0].events = {
        Rest(RestFields{.duration = Duration::HALF, .id = "shown"}),
        Rest(RestFields{.duration = Duration::HALF, .id = "hidden", .hidden = true}),
    };
    const std::string text = score_json_text(score);
    const Score back = score_from_json_text(text);
    EXPECT_EQ(back.staves[0].voices[0].measures[0], score.staves[0].voices[0].measures[0]);
    // Checked apart from the measure comparison, so the flag is proved to arrive as true and not
    // merely to be equal on both sides.
    EXPECT_TRUE(back.staves[0].voices[0].measures[0].events[1].rest().hidden);

    const Measure& measure = score.staves[0].voices[0].measures[0];
    // A shown rest gets no key at all rather than a false one, so its entry looks the same as in
    // files from before the flag.
    EXPECT_FALSE(event_to_dict(measure.events[0]).contains("hidden"));
    EXPECT_EQ(event_to_dict(measure.events[1])["hidden"], true);
}

TEST(NativeHiddenRests, ARestOfAnOlderFileIsAnOrdinaryRest) {
    // Has no "hidden" key. The reader must take the missing key as false and not refuse the event.
    const nlohmann::ordered_json old_rest = {
        {"type", "rest"}, {"duration", "QUARTER"}, {"dotted", false}, {"id", "a"}};
    const Event event = event_from_dict(old_rest);
    ASSERT_TRUE(event.is_rest());
    EXPECT_FALSE(event.rest().hidden);
    // Other tools write flags as numbers.
    nlohmann::ordered_json numbered = old_rest;
    numbered["hidden"] = 1;
    EXPECT_TRUE(event_from_dict(numbered).rest().hidden);
}

TEST(NativeHiddenRests, HiddenAndShownRestsDiffer) {
    // Both rests carry the same id and duration, so the flag alone has to make them unequal.
    EXPECT_NE(Event(Rest(RestFields{.duration = Duration::QUARTER, .id = "a"})),
              Event(Rest(RestFields{.duration = Duration::QUARTER, .id = "a", .hidden = true})));
}

}  // namespace
}  // namespace brevino
