// Grace notes, double dots, hairpins and composite time signatures in the
// native file, and files written before the file knew them.
#include <gtest/gtest.h>

#include <functional>

#include "core/errors.h"
#include "io/native/native_format.h"

namespace brevino {
namespace {

// Fills one 5/8 measure exactly when the grace note is not counted: the double-dotted quarter is
// 1/4 + 1/8 + 1/16 = 7/16, the sixteenth rest makes it 8/16, and the eighth brings it to 5/8. The
// tests below rely on the event order: index 0 is the grace note and index 1 the double-dotted
// one.
Score extended_score() {
    Score score = Score::blank();
    Measure& measure = score.staves[0].voices[0].measures[0];
    measure.numerator = 5;
    measure.denominator = 8;
    // The groups must add up to the numerator, here 3 + 2 = 5. A document that breaks this is
    // refused on reading.
    measure.numerator_groups = {3, 2};
    measure.events = {
        Note(NoteFields{.pitches = {Pitch("d", 5)},
                        .duration = Duration::SIXTEENTH,
                        .grace = std::string(ACCIACCATURA)}),
        Note(NoteFields{.pitches = {Pitch("c", 5)},
                        .duration = Duration::QUARTER,
                        .double_dotted = true,
                        .hairpin_start = std::string(CRESCENDO)}),
        Rest(RestFields{.duration = Duration::SIXTEENTH}),
        Note(NoteFields{
            .pitches = {Pitch("e", 5)}, .duration = Duration::EIGHTH, .hairpin_stop = true}),
    };
    return score;
}

TEST(NativeNotationExtensions, SaveAndLoadKeepThem) {
    const Score score = extended_score();
    const Score back = score_from_json_text(score_json_text(score));
    EXPECT_EQ(back.staves[0].voices[0].measures[0], score.staves[0].voices[0].measures[0]);
    const nlohmann::ordered_json event =
        event_to_dict(score.staves[0].voices[0].measures[0].events[1]);
    // A double dot is stored under two keys: "dotted" is true as for a single dot, and "dots"
    // gives the count.
    EXPECT_EQ(event["dotted"], true);
    EXPECT_EQ(event["dots"], 2);
    EXPECT_EQ(event["hairpin_start"], "crescendo");
}

TEST(NativeNotationExtensions, OlderFilesReadAsBefore) {
    // An event and a measure as files stored them before these keys existed.
    const nlohmann::ordered_json dotted_note = {{"type", "note"},
                                                {"duration", "HALF"},
                                                {"dotted", true},
                                                {"id", "a"},
                                                {"pitches", {{{"step", "c"}, {"octave", 4}}}}};
    const Event event = event_from_dict(dotted_note);
    // With no "dots" key the count comes from "dotted", so true means one dot. The length is then
    // 1/2 + 1/4 = 3/4 of a whole note.
    EXPECT_EQ(event.dots(), 1);
    EXPECT_FALSE(event.is_grace());
    EXPECT_FALSE(event.note().hairpin_stop);
    EXPECT_EQ(event.length(), Fraction(3, 4));

    nlohmann::ordered_json document = score_to_dict(Score::blank());
    nlohmann::ordered_json& measure = document["staves"][0]["voices"][0]["measures"][0];
    // The reference points into the document, so erasing here changes what is read on the next
    // line. A missing key has to give an empty list of groups.
    measure.erase("numerator_groups");
    EXPECT_TRUE(score_from_dict(document).staves[0].voices[0].measures[0].numerator_groups.empty());
}

TEST(NativeNotationExtensions, RefusesWhatTheModelCannotHold) {
    using Json = nlohmann::ordered_json;
    // Each entry pairs one edit of the first measure with the full message expected for it. The
    // edits start from a valid score, so the edited value is what the reader objects to.
    const std::vector<std::pair<std::function<void(Json&)>, std::string>> changes = {
        {[](Json& measure) {
             // 3 + 3 = 6 does not match the numerator 5.
             measure["numerator_groups"] = {3, 3};
         },
         "The beat groups do not add up to the numerator in staves[0].voices[0].measures[0]"},
        {[](Json& measure) { measure["events"][0]["grace"] = "long"; },
         "Invalid grace note kind: long"},
        {[](Json& measure) { measure["events"][1]["dots"] = 3; },
         "Number out of range for \"dots\" in staves[0].voices[0].measures[0].events[1] "
         "(allowed: 0 to 2)"},
    };
    for (const auto& [change, message] : changes) {
        // Built anew for each case, because an edit left over from the case before would raise its
        // own error first.
        Json document = score_to_dict(extended_score());
        change(document["staves"][0]["voices"][0]["measures"][0]);
        try {
            score_from_dict(document);
            // Reached only when reading did not throw. It records the failure without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << message;
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

}  // namespace
}  // namespace brevino
