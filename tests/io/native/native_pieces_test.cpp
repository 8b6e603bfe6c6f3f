// The event, measure, voice and staff objects of the native document on
// their own, as user scripts see them.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "io/native/native_format.h"

namespace brevino {
namespace {

TEST(NativePieces, EventsRoundTripWithEveryField) {
    // Pitches, articulations and dynamics are lists, and the tuplet is given as a pair of numbers,
    // three in the time of two. The dotted eighth also carries a tie start and a slur stop, so
    // flags, texts, lists and numbers all pass through the conversion.
    const Note note(NoteFields{.pitches = {Pitch("c", 4, 1), Pitch("e", 5)},
                               .duration = Duration::EIGHTH,
                               .dotted = true,
                               .articulations = {"staccato"},
                               .lyric = "la",
                               .tie_start = true,
                               .slur_stop = true,
                               .dynamics = {"p"},
                               .chord_symbol = "C",
                               .text = "dolce",
                               .tuplet_actual = 3,
                               .tuplet_normal = 2,
                               .fingering = "1"});
    const Rest rest(RestFields{.duration = Duration::HALF, .id = "0123"});
    for (const Event& event : {Event(note), Event(rest)}) {
        const nlohmann::ordered_json data = event_to_dict(event);
        // Puts the event into an otherwise blank score. The check below reads index 0, so it
        // depends on the first measure of a blank score having no events before the push.
        const Score score = [&] {
            Score blank = Score::blank();
            blank.staves[0].voices[0].measures[0].events.push_back(event);
            return blank;
        }();
        // An event converted alone must give the same object as the one inside a whole document,
        // so scripts can move pieces between the two.
        EXPECT_EQ(data, score_to_dict(score)["staves"][0]["voices"][0]["measures"][0]["events"][0]);
        const Event back = event_from_dict(data);
        EXPECT_EQ(event_to_dict(back), data);
    }
}

TEST(NativePieces, PiecesMatchTheDocument) {
    const Score score = Score::blank();
    // Both sides come from the same score object, so a difference can only come from how the
    // single pieces are converted.
    const nlohmann::ordered_json document = score_to_dict(score);
    const Staff& staff = score.staves[0];
    EXPECT_EQ(staff_to_dict(staff), document["staves"][0]);
    EXPECT_EQ(voice_to_dict(staff.voices[0]), document["staves"][0]["voices"][0]);
    EXPECT_EQ(measure_to_dict(staff.voices[0].measures[0]),
              document["staves"][0]["voices"][0]["measures"][0]);
}

TEST(NativePieces, ReadingAnEventChecksItAndGivesNewIdentifiers) {
    const nlohmann::ordered_json plain = {{"type", "rest"}, {"duration", "QUARTER"}, {"id", ""}};
    // An empty id is not kept: the reader replaces it with a new one of 32 characters.
    EXPECT_EQ(event_from_dict(plain).id().size(), 32u);
    // The messages that name a place take it from the second argument of the reader, which is
    // "here" in this test. The message about the missing pitch has no place in it.
    const std::vector<std::pair<nlohmann::ordered_json, std::string>> failures = {
        {{{"type", "rest"}, {"duration", "LONG"}, {"id", "x"}},
         "Unknown duration \"LONG\" in here"},
        {{{"type", "note"}, {"duration", "QUARTER"}, {"id", "x"}},
         "A note must contain at least one pitch"},
        {{{"type", "rest"}, {"id", "x"}}, "Missing key \"duration\" in here"},
        {nlohmann::ordered_json::array(), "Expected an object at here"},
    };
    for (const auto& [data, text] : failures) {
        try {
            event_from_dict(data, "here");
            ADD_FAILURE() << data;
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), text);
            // The cast gives null for an exception that is not a NamedError, so this checks the
            // kind of error as well as its text.
            EXPECT_NE(dynamic_cast<const NamedError*>(&error), nullptr);
        }
    }
}

}  // namespace
}  // namespace brevino
