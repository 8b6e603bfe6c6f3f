// Courtesy accidentals (the pitches whose sign print shows) in the native
// file, and from MusicXML's accidental element.
#include <gtest/gtest.h>

#include "io/musicxml/musicxml_reader.h"
#include "io/native/native_format.h"

namespace brevino {
namespace {

TEST(NativePrintedAccidentals, SaveAndLoadKeepThemAndOlderFilesSeeNothingNew) {
    Score score = Score::blank();
    // The first note leaves the list empty and the second marks only the c of its c-e chord, so
    // the round trip has to keep an empty list as well as one shorter than the chord.
    score.staves[0].voices[0].measures[0].events = {
        Note({Pitch("c", 4)}, Duration::HALF),
        Note(NoteFields{.pitches = {Pitch("c", 4), Pitch("e", 4)},
                        .duration = Duration::HALF,
                        .printed_accidentals = {Pitch("c", 4)}}),
    };
    const Score back = score_from_json_text(score_json_text(score));
    EXPECT_EQ(back.staves[0].voices[0].measures[0], score.staves[0].voices[0].measures[0]);
    const std::vector<Event>& events = score.staves[0].voices[0].measures[0].events;
    // The key must be absent for an empty list, not stored as an empty array.
    EXPECT_FALSE(event_to_dict(events[0]).contains("printed_accidentals"));
    EXPECT_TRUE(event_to_dict(events[1]).contains("printed_accidentals"));
}

TEST(NativePrintedAccidentals, MusicXmlAccidentalElementsMarkThePitch) {
    // Both notes are a C4 with no alter, so the accidental element is the only thing that can make
    // the second note's list differ. With divisions 1 the two quarters fill the 2/4 measure.
    const std::string document = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1"><part-list><score-part id="P1"><part-name>A</part-name></score-part></part-list>
<part id="P1"><measure number="1"><attributes><divisions>1</divisions><time><beats>2</beats><beat-type>4</beat-type></time></attributes>
<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>
<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type><accidental>natural</accidental></note>
</measure></part></score-partwise>)";
    const Score score = musicxml_from_bytes(document);
    const auto& events = score.staves[0].voices[0].measures[0].events;
    // ASSERT ends the test here on a wrong count, since indexing a shorter vector below would be
    // undefined.
    ASSERT_EQ(events.size(), 2U);
    EXPECT_TRUE(events[0].note().printed_accidentals.empty());
    EXPECT_EQ(events[1].note().printed_accidentals, std::vector<Pitch>{Pitch("c", 4)});
}

}  // namespace
}  // namespace brevino
