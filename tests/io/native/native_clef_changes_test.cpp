// Clef changes inside a measure in the native file, and files written
// before the file knew them.
#include <gtest/gtest.h>

#include "core/model/clef_changes.h"
#include "io/native/native_format.h"

namespace brevino {
namespace {

// Notes and rests both carry a change, and a plain event stands on either side, so a clef that
// slipped to a neighbour would show.
TEST(NativeClefChanges, SaveAndLoadKeepTheClefBeforeANoteOrRest) {
    Score score = Score::blank();
    score.staves[0].voices[0].measures[0].events = {
        Note({Pitch("c", 4)}, Duration::QUARTER),
        Note(NoteFields{
            .pitches = {Pitch("c", 3)}, .duration = Duration::QUARTER, .clef_before = "bass"}),
        Rest(RestFields{.duration = Duration::QUARTER, .clef_before = "alto"}),
        Rest(Duration::QUARTER),
    };
    const Score back = score_from_json_text(score_json_text(score));
    // Ids are left in place here, unlike in the MusicXML round trips, since the native file stores
    // them.
    EXPECT_EQ(back.staves[0].voices[0].measures[0], score.staves[0].voices[0].measures[0]);

    const std::vector<Event>& events = score.staves[0].voices[0].measures[0].events;
    // The clef is written on the event itself, next to its other keys.
    EXPECT_EQ(event_to_dict(events[1])["clef_before"], "bass");
    EXPECT_EQ(event_to_dict(events[2])["clef_before"], "alto");
    // Events without a change are written as before, without the key.
    EXPECT_FALSE(event_to_dict(events[0]).contains("clef_before"));
    EXPECT_FALSE(event_to_dict(events[3]).contains("clef_before"));
}

// A missing key and an explicit null mean the same: no change before the event.
TEST(NativeClefChanges, OlderEventsAndNullReadAsNoChange) {
    const nlohmann::ordered_json older_note = {{"type", "note"},
                                               {"duration", "QUARTER"},
                                               {"id", "a"},
                                               {"pitches", {{{"step", "c"}, {"octave", 4}}}}};
    EXPECT_FALSE(clef_before(event_from_dict(older_note)));
    const nlohmann::ordered_json older_rest = {{"type", "rest"}, {"duration", "HALF"}, {"id", "b"}};
    EXPECT_FALSE(clef_before(event_from_dict(older_rest)));
    // Copied from the older rest, so that the null is the only difference.
    nlohmann::ordered_json with_null = older_rest;
    with_null["clef_before"] = nullptr;
    EXPECT_FALSE(clef_before(event_from_dict(with_null)));

    nlohmann::ordered_json wrong = older_note;
    // A value of the wrong type is an error and is not quietly read as no change.
    wrong["clef_before"] = 5;
    EXPECT_THROW(event_from_dict(wrong), std::exception);
}

}  // namespace
}  // namespace brevino
