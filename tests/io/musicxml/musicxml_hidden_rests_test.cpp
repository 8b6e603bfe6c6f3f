// Silent time that a MusicXML file leaves unprinted: voices that cross to
// the other staff of a piano part, forwards and unprinted rests become
// hidden rests, so that every voice accounts for its whole measure; and the
// key of each staff of such a part.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/musicxml_writer.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

// A note of one division a quarter; `staff` 0 names none.
std::string note(const std::string& pitch, int quarters, const std::string& type,
                 const std::string& voice, int staff, const std::string& extra = "") {
    // The first character of `pitch` is the step and the rest is the octave, so "C5" gives step C
    // and octave 5, and there is no way to ask for an alteration. `extra` goes in front of the
    // pitch, which is where MusicXML expects a chord mark. An empty `voice` leaves the voice
    // element out, which one case below needs.
    return "<note>" + extra + "<pitch><step>" + pitch.substr(0, 1) + "</step><octave>" +
           pitch.substr(1) + "</octave></pitch><duration>" + std::to_string(quarters) +
           "</duration>" + (voice.empty() ? "" : "<voice>" + voice + "</voice>") + "<type>" + type +
           "</type>" + (staff > 0 ? "<staff>" + std::to_string(staff) + "</staff>" : "") +
           "</note>";
}

// Four divisions at one division a quarter make a full 4/4 measure, so this goes back to the start
// of the measure after a voice whose notes add up to four quarters. After a shorter voice it would
// go back too far.
const std::string BACKUP = "<backup><duration>4</duration></backup>";

// A piano part in 4/4 whose first measure holds `content`, and its keys.
std::string piano(const std::string& content, const std::string& keys = "",
                  const std::string& more_measures = "") {
    // `keys` stands between the divisions and the time because the MusicXML schema fixes that
    // order within attributes. `more_measures` is put in after the first measure is closed, so it
    // has to consist of complete measure elements.
    return "<?xml version=\"1.0\"?><score-partwise version=\"4.0\"><part-list>"
           "<score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list>"
           "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>" +
           keys +
           "<time><beats>4</beats><beat-type>4</beat-type></time><staves>2</staves>"
           "<clef number=\"1\"><sign>G</sign><line>2</line></clef><clef number=\"2\">"
           "<sign>F</sign><line>4</line></clef></attributes>" +
           content + "</measure>" + more_measures + "</part></score-partwise>";
}

// A measure's events as "c5/1/4 s/1/2 r/1/4": the pitches of a note joined
// by "+", "s" for a hidden rest and "r" for a printed one, then the length.
std::string layout(const Measure& measure) {
    // Lengths are fractions of a whole note: a quarter reads "/1/4" and a whole note "/1".
    // Alterations are not part of the text, so a sharp and a natural on the same step would look
    // alike here.
    std::string out;
    for (const Event& event : measure.events) {
        out += out.empty() ? "" : " ";
        if (const Note* note = event.as_note()) {
            for (std::size_t index = 0; index < note->pitches.size(); ++index) {
                const Pitch& pitch = note->pitches[index];
                // The step is wrapped in a string so that `+` joins text. With a bare char it
                // would do pointer arithmetic on the literal.
                out += (index == 0 ? "" : "+") + std::string(1, pitch.step()) +
                       std::to_string(pitch.octave());
            }
        } else {
            out += event.rest().hidden ? "s" : "r";
        }
        out += "/" + event.length().str();
    }
    return out;
}

// Per staff, the layout of measure `index` in each voice.
std::vector<std::vector<std::string>> layouts(const Score& score, std::size_t index = 0) {
    std::vector<std::vector<std::string>> staves;
    for (const Staff& staff : score.staves) {
        std::vector<std::string> voices;
        for (const Voice& voice : staff.voices) {
            // `at` throws if a voice has fewer measures than asked for, so a voice that is too
            // short fails the test and is not read past its end.
            voices.push_back(layout(voice.measures.at(index)));
        }
        staves.push_back(voices);
    }
    return staves;
}

using Layouts = std::vector<std::vector<std::string>>;

TEST(MusicXMLHiddenRests, AVoiceCrossingStavesLeavesSilentTimeOnBoth) {
    // The expected texts add up to a whole measure in each voice. In the first case voice 1 spends
    // two quarters on staff 1 and two on staff 2, so staff 1 ends with s/1/2 and staff 2 gets an
    // added voice that begins with s/1/2. On both staves the voices stand in the order of their
    // numbers in the file: the crossing voice 1 comes before voice 5 on staff 2, and the crossing
    // voice 5 comes after voice 1 on staff 1.
    const std::vector<std::tuple<const char*, std::string, Layouts>> cases = {
        {"the upper voice goes down for the rest of the measure",
         note("C5", 1, "quarter", "1", 1) + note("D5", 1, "quarter", "1", 1) +
             note("E4", 1, "quarter", "1", 2) + note("F4", 1, "quarter", "1", 2) + BACKUP +
             note("C3", 4, "whole", "5", 2),
         {{"c5/1/4 d5/1/4 s/1/2"}, {"s/1/2 e4/1/4 f4/1/4", "c3/1"}}},
        {"the lower voice comes up for one beat",
         note("C5", 4, "whole", "1", 1) + BACKUP + note("C3", 1, "quarter", "5", 2) +
             note("D3", 1, "quarter", "5", 2) + note("G4", 1, "quarter", "5", 1) +
             note("E3", 1, "quarter", "5", 2),
         {{"c5/1", "s/1/2 g4/1/4 s/1/4"}, {"c3/1/4 d3/1/4 s/1/4 e3/1/4"}}},
        {"a chord tone without a voice stays with its note",
         note("C5", 4, "whole", "1", 1) + BACKUP + note("E2", 4, "whole", "3", 2) +
             note("B2", 4, "whole", "", 2, "<chord/>"),
         {{"c5/1"}, {"e2+b2/1"}}},
        {"a forward on the other staff makes no voice on this one",
         note("C5", 4, "whole", "1", 1) + BACKUP +
             "<forward><duration>2</duration><voice>5</voice><staff>2</staff></forward>" +
             note("C3", 2, "half", "5", 2),
         {{"c5/1"}, {"s/1/2 c3/1/2"}}},
    };
    for (const auto& [name, content, expected] : cases) {
        SCOPED_TRACE(name);
        const Score score = musicxml_from_bytes(piano(content));
        // The comparison covers the number of staves and of voices as well as their contents, so a
        // stray voice made up of nothing but silence fails here too. That is what the case of the
        // forward on the other staff depends on.
        EXPECT_EQ(layouts(score), expected);
    }
}

TEST(MusicXMLHiddenRests, ForwardsAndUnprintedRestsBecomeHiddenRests) {
    // Its duration of 2 is a half note, since the document below sets one division a quarter.
    const std::string hidden_half =
        "<note print-object=\"no\"><rest/><duration>2</duration><voice>1</voice>"
        "<type>half</type></note>";
    // Each case fills four quarters, as the document gives no time signature. The forwards name no
    // voice and are expected to count for the voice of the note before them: a quarter, a forward
    // of 2 and another quarter give c4/1/4 s/1/2 d4/1/4. The last case is the counterpart, a rest
    // without print-object that has to stay "r".
    const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
        {"a forward inside a voice",
         note("C4", 1, "quarter", "1", 0) + "<forward><duration>2</duration></forward>" +
             note("D4", 1, "quarter", "1", 0),
         "c4/1/4 s/1/2 d4/1/4"},
        {"a forward at the end of a voice",
         note("C4", 2, "half", "1", 0) + "<forward><duration>2</duration></forward>",
         "c4/1/2 s/1/2"},
        {"a rest that is not printed", hidden_half + note("C4", 2, "half", "1", 0), "s/1/2 c4/1/2"},
        {"a measure rest that is not printed",
         "<note print-object=\"no\"><rest measure=\"yes\"/><duration>4</duration>"
         "<voice>1</voice></note>",
         "s/1"},
        {"a printed rest stays printed",
         "<note><rest/><duration>2</duration><voice>1</voice><type>half</type></note>" +
             note("C4", 2, "half", "1", 0),
         "r/1/2 c4/1/2"},
    };
    for (const auto& [name, content, expected] : cases) {
        SCOPED_TRACE(name);
        const Score score = musicxml_from_bytes(
            "<?xml version=\"1.0\"?><score-partwise><part-list><score-part id=\"P1\">"
            "<part-name>Flute</part-name></score-part></part-list><part id=\"P1\"><measure>"
            "<attributes><divisions>1</divisions></attributes>" +
            content + "</measure></part></score-partwise>");
        EXPECT_EQ(layout(score.staves[0].voices[0].measures[0]), expected);
    }
}

// Both voices fill the 4/4 measure exactly, so reading the file back has no gap to fill. Voice 1
// has 1/4 + 3/8 + 1/8 + 1/4 = 1. Voice 2 has 1/2 and three triplet quarters of 1/4 * 2/3 = 1/6
// each, which again makes 1. The dotted rest is there because its length has to survive being
// written as a bare duration.
Score with_hidden_rests() {
    Score score = Score::blank();
    Voice second(2);
    score.staves[0].voices[0].measures[0].events = {
        Note({Pitch("c", 4)}, Duration::QUARTER),
        Rest(RestFields{.duration = Duration::QUARTER, .dotted = true, .hidden = true}),
        Note({Pitch("d", 4)}, Duration::EIGHTH),
        Note({Pitch("e", 4)}, Duration::QUARTER),
    };
    // A hidden rest inside a tuplet keeps its value as an unprinted rest.
    second.measures[0].events = {
        Rest(RestFields{.duration = Duration::HALF, .hidden = true}),
        Rest(RestFields{
            .duration = Duration::QUARTER, .tuplet_actual = 3, .tuplet_normal = 2, .hidden = true}),
        Note(NoteFields{.pitches = {Pitch("g", 4)},
                        .duration = Duration::QUARTER,
                        .tuplet_actual = 3,
                        .tuplet_normal = 2}),
        Note(NoteFields{.pitches = {Pitch("a", 4)},
                        .duration = Duration::QUARTER,
                        .tuplet_actual = 3,
                        .tuplet_normal = 2}),
    };
    score.staves[0].voices.push_back(second);
    return score;
}

// A piano part of two staves: a whole note above, and below a grace note
// before a measure of silence (its main note is the upper staff's).
Score piano_with_lower_grace_note() {
    Measure upper;
    upper.events = {Note({Pitch("c", 5)}, Duration::WHOLE)};
    Measure lower;
    // The grace note takes no time of the measure, so the whole hidden rest after it fills the
    // measure by itself.
    lower.events = {
        Note(NoteFields{.pitches = {Pitch("g", 3)},
                        .duration = Duration::EIGHTH,
                        .grace = std::string(ACCIACCATURA)}),
        Rest(RestFields{.duration = Duration::WHOLE, .hidden = true}),
    };
    Score score;
    // The shared `part_group` ties the two staves together as one part, and the test that uses
    // this score looks for the second staff inside the first part of the file.
    score.staves = {
        Staff(StaffFields{
            .number = 1, .name = "Piano", .voices = {Voice(1, {upper})}, .part_group = "P1"}),
        Staff(StaffFields{.number = 2,
                          .name = "Piano",
                          .clef = "bass",
                          .voices = {Voice(1, {lower})},
                          .part_group = "P1"})};
    return score;
}

TEST(MusicXMLHiddenRests, HiddenRestsAreWrittenAsForwardsAndReadBack) {
    const Score score = with_hidden_rests();
    const std::string written = musicxml_bytes(score);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(written.c_str()));
    // A missing child gives pugixml's null node, on which further calls are harmless and find
    // nothing, so a wrong structure shows up below as counts of 0.
    const pugi::xml_node measure = document.child("score-partwise").child("part").child("measure");
    // The two forwards are the dotted quarter of voice 1 and the half of voice 2. The triplet rest
    // is the one unprinted note, and as it is also the sole note holding a rest, neither forward
    // was written a second time as a rest.
    EXPECT_EQ(measure.select_nodes("forward").size(), 2U);
    EXPECT_EQ(measure.select_nodes("note[@print-object='no']").size(), 1U);
    EXPECT_EQ(measure.select_nodes("note/rest").size(), 1U);

    // Ids are taken off both scores, so that the comparison is about the notation and not about
    // which objects hold it.
    const Score back = testing::without_ids(musicxml_from_bytes(written));
    const Score expected = testing::without_ids(score);
    // This has to stop the test on failure, because the loop below indexes both voices.
    ASSERT_EQ(back.staves[0].voices.size(), 2U);
    for (std::size_t voice = 0; voice < 2; ++voice) {
        SCOPED_TRACE(voice);
        EXPECT_EQ(back.staves[0].voices[voice].measures[0].events,
                  expected.staves[0].voices[voice].measures[0].events);
    }
}

// A grace note on the lower staff of a piano part whose main note stands on
// the upper one: the silence after it is an unprinted rest, not a forward,
// for other readers drop grace notes that no note or rest of theirs follows.
TEST(MusicXMLHiddenRests, AGraceNoteBeforeSilenceOnTheOtherStaffKeepsARestToStandBefore) {
    Score score = piano_with_lower_grace_note();
    const std::string written = musicxml_bytes(score);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(written.c_str()));
    const pugi::xml_node measure = document.child("score-partwise").child("part").child("measure");
    EXPECT_TRUE(measure.select_nodes("forward[staff='2']").empty());
    // `following-sibling::note[1]` picks the nearest note element after the grace note, so a
    // forward standing between them would go unnoticed here. The check above rules that out for
    // staff 2.
    const pugi::xpath_node after_grace =
        measure.select_node("note[grace and staff='2']/following-sibling::note[1]");
    ASSERT_TRUE(after_grace);
    EXPECT_STREQ(after_grace.node().attribute("print-object").value(), "no");
    EXPECT_TRUE(after_grace.node().child("rest"));
    EXPECT_EQ(testing::without_ids(musicxml_from_bytes(written)), testing::without_ids(score));
}

TEST(MusicXMLStaffKeys, EachStaffOfAPartGetsTheKeyMeantForIt) {
    const std::string content =
        note("C5", 4, "whole", "1", 1) + BACKUP + note("C3", 4, "whole", "5", 2);
    // Without a `number` the key element has no number attribute, which in MusicXML means that it
    // holds for all staves of the part. Negative fifths are flats.
    const auto key = [](int fifths, int number = 0) {
        return std::string("<key") +
               (number > 0 ? " number=\"" + std::to_string(number) + "\"" : "") + "><fifths>" +
               std::to_string(fifths) + "</fifths></key>";
    };
    // The last two cases hold the same keys in opposite order and expect the same result: a key
    // that names its staff wins over one for all, whichever comes first. If the reader simply let
    // the later key win, key(-1, 2) + key(2) would give 2 on both staves.
    const std::vector<std::tuple<const char*, std::string, std::pair<int, int>>> cases = {
        {"one key for every staff", key(3), {3, 3}},
        {"a key for each staff", key(2, 1) + key(-1, 2), {2, -1}},
        {"a key for the lower staff after one for all", key(2) + key(-1, 2), {2, -1}},
        {"a key for the lower staff before one for all", key(-1, 2) + key(2), {2, -1}},
    };
    for (const auto& [name, keys, expected] : cases) {
        SCOPED_TRACE(name);
        const Score score = musicxml_from_bytes(piano(content, keys));
        ASSERT_EQ(score.staves.size(), 2U);
        EXPECT_EQ(std::pair(score.staves[0].key_signature, score.staves[1].key_signature),
                  expected);
        // Written back, each staff keeps its key.
        const Score back = musicxml_from_bytes(musicxml_bytes(score));
        EXPECT_EQ(std::pair(back.staves[0].key_signature, back.staves[1].key_signature), expected);
    }
}

TEST(MusicXMLStaffKeys, AKeyChangeForOneStaffReachesOnlyThatStaff) {
    const std::string content =
        note("C5", 4, "whole", "1", 1) + BACKUP + note("C3", 4, "whole", "5", 2);
    // The second measure repeats the notes of the first, so both staves have a second measure to
    // look at. It gives no divisions, so those of the first measure stay in force.
    const std::string second =
        "<measure number=\"2\"><attributes><key number=\"2\"><fifths>3</fifths></key>"
        "</attributes>" +
        content + "</measure>";
    const Score score =
        musicxml_from_bytes(piano(content, "<key><fifths>0</fifths></key>", second));
    // One body checks the score as first read and again after a trip through the writer. The
    // braced list holds copies, which live until the loop ends.
    for (const Score& read : {score, musicxml_from_bytes(musicxml_bytes(score))}) {
        ASSERT_EQ(read.staves.size(), 2U);
        // The upper staff must have no change at all. A stored change to 0 would be wrong, though
        // it names the key already in force.
        EXPECT_FALSE(read.staves[0].voices[0].measures[1].key_signature_change.has_value());
        EXPECT_EQ(read.staves[1].voices[0].measures[1].key_signature_change, 3);
    }
}

}  // namespace
}  // namespace brevino
