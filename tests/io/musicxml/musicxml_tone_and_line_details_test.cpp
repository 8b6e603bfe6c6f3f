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

std::string document(const std::string& measures) {
    return "<?xml version=\"1.0\"?><score-partwise version=\"4.0\"><part-list><score-part "
           "id=\"P1\"><part-name>Piano</part-name></score-part></part-list><part id=\"P1\">" +
           measures + "</part></score-partwise>";
}

// A half note of voice 1 at divisions 1; `inside` follows its type.
std::string half(const std::string& step, const std::string& inside = "",
                 const std::string& before_pitch = "") {
    return "<note>" + before_pitch + "<pitch><step>" + step +
           "</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice><type>half</"
           "type>" +
           inside + "</note>";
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
        {measure_of(
             {quarter('c', {.lyric = "Ah", .lyric_extend = true, .more_lyrics = {second_verse}}),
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

// A tie on one tone of a chord stays on that tone: read, written back on
// that tone alone, and kept by the native file.
TEST(MusicXMLToneAndLineDetails, ATieOnOneChordToneStaysOnThatTone) {
    const Score score = musicxml_from_bytes(document(
        "<measure><attributes><divisions>1</divisions></attributes>" + half("C") +
        half("E", "<notations><tied type=\"start\"/></notations>", "<chord/>") +
        half("G", "", "<chord/>") + half("E", "<notations><tied type=\"stop\"/></notations>") +
        half("A", "", "<chord/>") + "</measure>"));
    const std::vector<Event>& events = score.staves[0].voices[0].measures[0].events;
    ASSERT_EQ(events.size(), 2U);
    const Note& first = events[0].note();
    EXPECT_TRUE(first.tie_start);
    EXPECT_EQ(first.tie_start_pitches, std::vector<Pitch>{Pitch('e', 4)});
    const Note& second = events[1].note();
    EXPECT_TRUE(second.tie_stop);
    EXPECT_EQ(second.tie_stop_pitches, std::vector<Pitch>{Pitch('e', 4)});
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    EXPECT_EQ(xpath_texts(xml, "//note[pitch/step='E']/tie/@type"),
              (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(xpath_texts(xml, "//note[pitch/step!='E']/tie/@type"), std::vector<std::string>{});
    expect_round_trips(score);

    // Ties on every tone stay ties of the whole chord.
    const std::string tie = "<tie type=\"start\"/>";
    const Score whole = musicxml_from_bytes(
        document("<measure><attributes><divisions>1</divisions></attributes>" + half("C", "", tie) +
                 half("E", "", "<chord/>" + tie) + "</measure>"));
    EXPECT_TRUE(whole.staves[0].voices[0].measures[0].events[0].note().tie_start);
    EXPECT_TRUE(whole.staves[0].voices[0].measures[0].events[0].note().tie_start_pitches.empty());
}

// Every chord symbol over a note is kept: the second of a lead sheet's
// whole note (placed at its third beat) comes after the first.
TEST(MusicXMLToneAndLineDetails, SeveralChordSymbolsOverOneNote) {
    const auto harmony = [](const std::string& step, const std::string& inside) {
        return "<harmony><root><root-step>" + step +
               "</root-step></root><kind text=\"7\">"
               "dominant</kind>" +
               inside + "</harmony>";
    };
    const Score score = musicxml_from_bytes(document(
        "<measure><attributes><divisions>1</divisions></attributes>" + harmony("C", "") +
        harmony("G", "<offset>2</offset>") +
        "<note><pitch><step>E</step><octave>4</octave></pitch><duration>4</duration><voice>1</"
        "voice><type>whole</type></note></measure>"));
    const Note& note = score.staves[0].voices[0].measures[0].events.at(0).note();
    EXPECT_EQ(note.chord_symbol, "C7");
    EXPECT_EQ(note.more_chord_symbols, std::vector<std::string>{"G7"});
    EXPECT_EQ(xpath_texts(parsed(musicxml_bytes(score)), "//harmony/root/root-step"),
              (std::vector<std::string>{"C", "G"}));
    expect_round_trips(score);
}

// A two-note tremolo: two half notes sharing a half note's time, the
// strokes on both, no tuplet bracket.
TEST(MusicXMLToneAndLineDetails, TwoNoteTremolosJoinTheirNotes) {
    const std::string halved =
        "<time-modification><actual-notes>2</actual-notes><normal-notes>1</normal-notes>"
        "</time-modification>";
    const auto tremolo = [&](const std::string& step, const std::string& type) {
        return "<note><pitch><step>" + step +
               "</step><octave>4</octave></pitch><duration>1</duration><voice>1</voice><type>half"
               "</type>" +
               halved + "<notations><ornaments><tremolo type=\"" + type +
               "\">2</tremolo></ornaments></notations></note>";
    };
    const Score score = musicxml_from_bytes(
        document("<measure><attributes><divisions>1</divisions><time><beats>2</beats><beat-type>4"
                 "</beat-type></time></attributes>" +
                 tremolo("C", "start") + tremolo("E", "stop") + "</measure>"));
    const Measure& measure = score.staves[0].voices[0].measures[0];
    ASSERT_EQ(measure.events.size(), 2U);
    EXPECT_EQ(measure.used(), Fraction(1, 2));
    EXPECT_EQ(measure.events[0].note().tremolo_start, 2);
    EXPECT_TRUE(measure.events[0].note().articulations.empty());
    EXPECT_TRUE(measure.events[1].note().tremolo_stop);
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    EXPECT_EQ(xpath_texts(xml, "//tremolo/@type"), (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(xpath_texts(xml, "//tremolo"), (std::vector<std::string>{"2", "2"}));
    EXPECT_TRUE(xpath_texts(xml, "//tuplet/@type").empty());
    expect_round_trips(score);
}

// How a tuplet group is printed (its bracket, its number) is kept from the
// start of the group, on a rest as on a note.
TEST(MusicXMLToneAndLineDetails, TupletBracketAndNumberDisplayAreKept) {
    const std::string triplet =
        "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
        "</time-modification>";
    const auto eighth = [&](const std::string& step, const std::string& tuplet) {
        const std::string sound =
            step.empty() ? "<rest/>" : "<pitch><step>" + step + "</step><octave>4</octave></pitch>";
        return "<note>" + sound + "<duration>2</duration><voice>1</voice><type>eighth</type>" +
               triplet + (tuplet.empty() ? "" : "<notations>" + tuplet + "</notations>") +
               "</note>";
    };
    const Score score = musicxml_from_bytes(
        document("<measure><attributes><divisions>6</divisions><time><beats>2</beats><beat-type>4"
                 "</beat-type></time></attributes>" +
                 eighth("", "<tuplet type=\"start\" bracket=\"no\" show-number=\"both\"/>") +
                 eighth("C", "") + eighth("D", "<tuplet type=\"stop\"/>") +
                 eighth("E", "<tuplet type=\"start\" show-number=\"none\" bracket=\"yes\"/>") +
                 eighth("F", "") + eighth("G", "<tuplet type=\"stop\"/>") + "</measure>"));
    const std::vector<Event>& events = score.staves[0].voices[0].measures[0].events;
    ASSERT_EQ(events.size(), 6U);
    EXPECT_EQ(events[0].tuplet_display(), (TupletDisplay{"no", "both"}));
    EXPECT_EQ(events[3].tuplet_display(), (TupletDisplay{"yes", "none"}));
    EXPECT_TRUE(events[1].tuplet_display().empty());
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    EXPECT_EQ(xpath_texts(xml, "//tuplet[@type='start']/@bracket"),
              (std::vector<std::string>{"no", "yes"}));
    EXPECT_EQ(xpath_texts(xml, "//tuplet[@type='start']/@show-number"),
              (std::vector<std::string>{"both", "none"}));
    expect_round_trips(score);
}

}  // namespace
}  // namespace brevino
