// Parts of several staves (a piano's two hands) and lyrics of several
// verses with their syllables, read from MusicXML and written back.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/catalogues/percussion.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/musicxml_writer.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

// Pitches are given as one step letter followed by the octave, so "C5" becomes step C and octave
// 5; there is no room for an accidental. The extra text goes in after the type, where MusicXML
// expects both the staff number and the lyrics, so one builder serves both documents below.
// Nothing is escaped, so the arguments must already be valid XML text.
std::string note(const std::string& pitch, int duration, const std::string& type,
                 const std::string& voice, const std::string& extra = "") {
    return "<note><pitch><step>" + pitch.substr(0, 1) + "</step><octave>" + pitch.substr(1) +
           "</octave></pitch><duration>" + std::to_string(duration) + "</duration><voice>" + voice +
           "</voice><type>" + type + "</type>" + extra + "</note>";
}

// The result is meant for the extra argument of note(), and also for the end of a direction, where
// MusicXML has the same element.
std::string on_staff(int staff) {
    return "<staff>" + std::to_string(staff) + "</staff>";
}

// A piano part: the right hand in voice 1 with one note crossing to the
// lower staff, a backup, the left hand in voice 5 with a dynamic of its own;
// then a measure where the lower staff changes to the treble clef.
const std::string PIANO =
    "<?xml version=\"1.0\"?><score-partwise version=\"4.0\"><part-list>"
    "<score-part id=\"P1\"><part-name>Piano</part-name></score-part>"
    "<score-part id=\"P2\"><part-name>Flute</part-name></score-part></part-list>"
    "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><key>"
    "<fifths>0</fifths></key><time><beats>4</beats><beat-type>4</beat-type></time>"
    "<staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef>"
    "<clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>" +
    note("C5", 1, "quarter", "1", on_staff(1)) + note("D5", 1, "quarter", "1", on_staff(1)) +
    note("E4", 1, "quarter", "1", on_staff(2)) + note("F5", 1, "quarter", "1", on_staff(1)) +
    "<backup><duration>4</duration></backup>"
    "<direction><direction-type><dynamics><p/></dynamics></direction-type>" +
    on_staff(2) + "</direction>" + note("C3", 4, "whole", "5", on_staff(2)) +
    "</measure><measure number=\"2\"><attributes><clef number=\"2\"><sign>G</sign>"
    "<line>2</line></clef></attributes>" +
    note("G5", 4, "whole", "1", on_staff(1)) + "<backup><duration>4</duration></backup>" +
    note("G4", 4, "whole", "5", on_staff(2)) +
    "</measure></part><part id=\"P2\"><measure number=\"1\"><attributes><divisions>1"
    "</divisions></attributes>" +
    note("A5", 4, "whole", "1") + "</measure><measure number=\"2\">" + note("B5", 4, "whole", "1") +
    "</measure></part></score-partwise>";

// One entry per event, so the list shows the order of notes and rests but not their lengths. A
// chord is named by its first pitch alone.
std::vector<std::string> pitches_of(const Measure& measure) {
    std::vector<std::string> out;
    for (const Event& event : measure.events) {
        out.push_back(event.is_note() ? pitch_key(event.note().pitches.front()) : "rest");
    }
    return out;
}

TEST(MusicXMLStaves, APartOfTwoStavesBecomesTwoGroupedStavesWithTheirOwnClefsAndNotes) {
    const Score score = musicxml_from_bytes(PIANO);
    // Three staves come from two parts: two from the piano and one from the flute. The check is
    // fatal because the staves are indexed right below.
    ASSERT_EQ(score.staves.size(), 3U);
    const Staff& upper = score.staves[0];
    const Staff& lower = score.staves[1];
    EXPECT_EQ(upper.clef, "treble");
    EXPECT_EQ(lower.clef, "bass");
    // The clef of a staff stays the one it opens with. The change in the second measure is kept on
    // that measure, in the first voice of the lower staff, and must not leak to the upper staff,
    // whose clef element is not repeated there.
    EXPECT_EQ(lower.voices[0].measures[1].clef_change, "treble");
    EXPECT_FALSE(upper.voices[0].measures[1].clef_change.has_value());
    EXPECT_EQ(upper.name, "Piano");
    EXPECT_FALSE(upper.part_group.empty());
    // The name of the group is left open. What counts is that both hands share one that is not
    // empty, while the flute, a part of one staff, has none.
    EXPECT_EQ(upper.part_group, lower.part_group);
    EXPECT_TRUE(score.staves[2].part_group.empty());
    // Staves are numbered through the whole score and not within their part, so the flute follows
    // the piano's 1 and 2.
    EXPECT_EQ(score.staves[2].number, 3);

    // The note written for the lower staff lands there, in time, with
    // silent time around it so that its voice there fills the measure.
    ASSERT_EQ(upper.voices.size(), 1U);
    // E4 sits on the third beat of voice 1 but is marked for staff 2, so the upper staff keeps a
    // rest in its place and F5 stays on the fourth beat.
    EXPECT_EQ(pitches_of(upper.voices[0].measures[0]),
              (std::vector<std::string>{"c5", "d5", "rest", "f5"}));
    // The lower staff gets two voices: first the part of voice 1 that crosses over, then the left
    // hand's own voice 5.
    ASSERT_EQ(lower.voices.size(), 2U);
    // Two silent beats are one rest here: 2 beats of rest, 1 of e4 and 1 of rest make the 4 beats
    // that the next check asks for.
    EXPECT_EQ(pitches_of(lower.voices[0].measures[0]),
              (std::vector<std::string>{"rest", "e4", "rest"}));
    EXPECT_EQ(lower.voices[0].measures[0].used(), lower.voices[0].measures[0].capacity());
    EXPECT_EQ(pitches_of(lower.voices[1].measures[0]), (std::vector<std::string>{"c3"}));
    // The dynamic stands after the backup and names staff 2, so it belongs to c3. The c5 that
    // starts at the same moment in the other hand must stay without it.
    EXPECT_EQ(lower.voices[1].measures[0].events[0].note().dynamics,
              (std::vector<std::string>{"p"}));
    EXPECT_TRUE(upper.voices[0].measures[0].events[0].note().dynamics.empty());
}

TEST(MusicXMLStaves, GroupedStavesAreWrittenAsOnePartAndReadBackAlike) {
    const Score score = musicxml_from_bytes(PIANO);
    const std::string written = musicxml_bytes(score);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(written.c_str()));
    const pugi::xml_node root = document.child("score-partwise");
    // The two piano staves have to fold back into one entry, so three staves give two parts.
    EXPECT_EQ(root.child("part-list").select_nodes("score-part").size(), 2U);
    // Taking the first child each time leads to the first measure of the piano, the only one whose
    // layout is examined.
    const pugi::xml_node measure = root.child("part").child("measure");
    EXPECT_STREQ(measure.child("attributes").child_value("staves"), "2");
    EXPECT_STREQ(measure.child("attributes")
                     .find_child_by_attribute("clef", "number", "2")
                     .child_value("sign"),
                 "F");
    // Without a backup the left hand would follow the right one in time instead of sounding with
    // it.
    EXPECT_FALSE(measure.child("backup").empty());
    EXPECT_EQ(measure.select_nodes("note[staff='2']").size(), 2U);  // e4 and c3
    // The silent time around e4, which the source does not print either.
    EXPECT_EQ(measure.select_nodes("forward[staff='2']").size(), 2U);
    // The only direction for the lower staff is its dynamic; a second one would mean that a mark
    // was doubled or moved to the wrong hand.
    EXPECT_EQ(measure.select_nodes("direction[staff='2']").size(), 1U);

    // Ids are taken off both scores, so that the comparison rests on the music alone.
    const Score again = testing::without_ids(musicxml_from_bytes(written));
    const Score expected = testing::without_ids(score);
    // Fatal, like the check on voices below, since the loops index both scores by the sizes of the
    // first.
    ASSERT_EQ(again.staves.size(), score.staves.size());
    for (std::size_t index = 0; index < score.staves.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(again.staves[index].clef, score.staves[index].clef);
        // Only being grouped or not is compared, so a group may come back under a different name.
        EXPECT_EQ(again.staves[index].part_group.empty(), score.staves[index].part_group.empty());
        ASSERT_EQ(again.staves[index].voices.size(), score.staves[index].voices.size());
        for (std::size_t voice = 0; voice < score.staves[index].voices.size(); ++voice) {
            EXPECT_EQ(again.staves[index].voices[voice].measures,
                      expected.staves[index].voices[voice].measures);
        }
    }
}

TEST(MusicXMLStaves, APianoPartOfARealSongKeepsItsHandsApart) {
    // The song lies in a shared data directory that need not be present, and the test is skipped
    // then instead of failing.
    const std::filesystem::path data = testing::testdata_dir();
    if (data.empty()) {
        GTEST_SKIP() << "shared test data not present";
    }
    const Score score = load_musicxml(data / "musicxml-real" / "schubert_Lindenbaum.xml");
    // The expected layout is a single ungrouped staff first, then the two grouped staves of the
    // piano.
    ASSERT_EQ(score.staves.size(), 3U);
    EXPECT_TRUE(score.staves[0].part_group.empty());
    EXPECT_EQ(score.staves[1].part_group, score.staves[2].part_group);
    EXPECT_EQ(score.staves[1].clef, "treble");
    EXPECT_EQ(score.staves[2].clef, "bass");
    for (const Staff& staff : score.staves) {
        SCOPED_TRACE(staff.number);
        int notes = 0;
        for (const Measure& measure : staff.voices[0].measures) {
            for (const Event& event : measure.events) {
                notes += event.is_note() ? 1 : 0;
            }
            // A measure may hold less than its capacity but not more; notes of one hand counted
            // into the other would push it over.
            EXPECT_LE(measure.used(), measure.capacity()) << "measure " << measure.number;
        }
        // Only the first voice is counted. The bound is loose and serves to catch a staff that
        // ends up empty or nearly so.
        EXPECT_GT(notes, 20);
    }
}

// The verse is chosen by the number. The extender is an empty element after the text, left out
// unless asked for, and several results can be joined to give one note several verses.
std::string lyric(const std::string& number, const std::string& syllabic, const std::string& text,
                  bool extend = false) {
    return "<lyric number=\"" + number + "\"><syllabic>" + syllabic + "</syllabic><text>" + text +
           "</text>" + (extend ? "<extend/>" : "") + "</lyric>";
}

// Two verses: "Hal-lo" with an extender on its last syllable in the first,
// "Sun" held over both notes in the second; a third note sings only in the
// second verse.
const std::string VERSES =
    "<?xml version=\"1.0\"?><score-partwise version=\"4.0\"><part-list><score-part id=\"P1\">"
    "<part-name>Voice</part-name></score-part></part-list><part id=\"P1\"><measure number=\"1\">"
    "<attributes><divisions>1</divisions><time><beats>3</beats><beat-type>4</beat-type></time>"
    "</attributes>" +
    note("C5", 1, "quarter", "1", lyric("1", "begin", "Hal") + lyric("2", "single", "Sun", true)) +
    note("D5", 1, "quarter", "1", lyric("1", "end", "lo", true)) +
    note("E5", 1, "quarter", "1", lyric("2", "single", "shine")) +
    "</measure></part></score-partwise>";

TEST(MusicXMLVerses, EachLyricLineKeepsItsSyllablesAndExtenders) {
    const Score score = musicxml_from_bytes(VERSES);
    const std::vector<Event>& events = score.staves[0].voices[0].measures[0].events;
    ASSERT_EQ(events.size(), 3U);
    const Note& first = events[0].note();
    // The first verse lives in the note's own lyric fields, and the later ones follow in
    // more_lyrics.
    EXPECT_EQ(first.lyric, "Hal");
    EXPECT_EQ(first.lyric_syllabic, SYLLABLE_BEGIN);
    EXPECT_FALSE(first.lyric_extend);
    // A syllable marked "single" is stored with an empty syllabic, so "Sun" has only its text and
    // its extender.
    EXPECT_EQ(first.more_lyrics, (std::vector<LyricSyllable>{{"Sun", "", true}}));
    EXPECT_EQ(events[1].note().lyric, "lo");
    EXPECT_EQ(events[1].note().lyric_syllabic, SYLLABLE_END);
    EXPECT_TRUE(events[1].note().lyric_extend);
    EXPECT_TRUE(events[1].note().more_lyrics.empty());
    // A note silent in the first verse has no lyric at all, which is not the same as an empty one.
    EXPECT_FALSE(events[2].note().lyric.has_value());
    // An empty syllable holds the place of the first verse, so that a syllable's position still
    // tells its verse: "shine" at index 1 belongs to verse 2.
    EXPECT_EQ(lyric_lines(events[2].note()),
              (std::vector<LyricSyllable>{{"", "", false}, {"shine", "", false}}));

    const std::string written = musicxml_bytes(score);
    EXPECT_NE(written.find("<lyric number=\"2\">"), std::string::npos);
    EXPECT_NE(written.find("<syllabic>begin</syllabic>"), std::string::npos);
    // The whole measure must survive the round trip, including the gap in the first verse of the
    // third note.
    EXPECT_EQ(testing::without_ids(musicxml_from_bytes(written)).staves[0].voices[0].measures[0],
              testing::without_ids(score).staves[0].voices[0].measures[0]);
}

}  // namespace
}  // namespace brevino
