// Details of chord tones and of lines over several notes, read from
// MusicXML and written back: each case a small score or document, written,
// read again and compared field by field, and kept by the native file.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/musicxml_writer.h"
#include "io/native/native_format.h"
#include "support/test_scores.h"
#include "support/xml_texts.h"

namespace brevino {
namespace {

using testing::xpath_texts;

pugi::xml_document parsed(const std::string& bytes) {
    return testing::parsed_xml(bytes);
}

// A one-staff score whose voice holds `measures`.
Score score_of(std::vector<Measure> measures) {
    for (std::size_t index = 0; index < measures.size(); ++index) {
        measures[index].number = static_cast<int>(index) + 1;
    }
    Score score;
    score.staves[0].voices = {Voice(1, CowVector<Measure>(std::move(measures)))};
    return score;
}

Measure measure_of(std::vector<Event> events) {
    Measure measure;
    measure.events = std::move(events);
    return measure;
}

Event quarter(char step, NoteFields fields = {}) {
    fields.pitches = {Pitch(step, 4)};
    fields.duration = Duration::QUARTER;
    return Event(Note(std::move(fields)));
}

// Export, import and the native file all keep `score` as it is.
void expect_round_trips(const Score& score) {
    EXPECT_EQ(testing::without_ids(musicxml_from_bytes(musicxml_bytes(score))),
              testing::without_ids(score));
    EXPECT_EQ(score_from_dict(score_to_dict(score)), score);
}

// An extender runs over the notes after its syllable that have none and
// stops on the last of them; the next syllable or a rest ends it. A second
// verse has lines of its own.
TEST(MusicXMLToneAndLineDetails, LyricExtendersContinueAndStopOverTheirNotes) {
    const LyricSyllable second_verse{"oh", "", true};
    Score score = score_of(
        {measure_of({quarter('c', {.lyric = "Ah", .lyric_extend = true,
                                   .more_lyrics = {second_verse}}),
                     quarter('d'), quarter('e'), quarter('f', {.lyric = "men"})}),
         measure_of({quarter('g', {.lyric = "la", .lyric_extend = true}), quarter('a'),
                     Event(Rest(Duration::HALF))})});
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    EXPECT_EQ(xpath_texts(xml, "//lyric[@number='1']/extend/@type"),
              (std::vector<std::string>{"start", "continue", "stop", "start", "stop"}));
    EXPECT_EQ(xpath_texts(xml, "//lyric[@number='2']/extend/@type"),
              (std::vector<std::string>{"start", "continue", "continue", "continue", "continue",
                                        "stop"}));
    // The notes under a line carry no syllable.
    EXPECT_EQ(xpath_texts(xml, "//lyric/text"),
              (std::vector<std::string>{"Ah", "oh", "men", "la"}));
    expect_round_trips(score);
}

}  // namespace
}  // namespace brevino
