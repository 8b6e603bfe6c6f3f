// Clef changes inside a measure: read from MusicXML onto the event they
// stand before, written back before it and read again alike.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <functional>

#include "core/model/clef_changes.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/musicxml_writer.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

// `extra` lands between the duration and the type; the chord case passes its <chord/> through
// here.
std::string note(const std::string& step, const std::string& extra = "") {
    return "<note><pitch><step>" + step +
           "</step><octave>4</octave></pitch><duration>1</duration>" + extra +
           "<type>quarter</type></note>";
}

// An empty `number` leaves the attribute out, as in a part with a single staff. An empty `line`
// still writes an empty line element, which the percussion case uses.
std::string clef(const std::string& sign, const std::string& line, const std::string& number = "") {
    const std::string attribute = number.empty() ? "" : " number=\"" + number + "\"";
    return "<attributes><clef" + attribute + "><sign>" + sign + "</sign><line>" + line +
           "</line></clef></attributes>";
}

const std::string BASS = clef("F", "4");

// Nothing here declares divisions, a time signature or an opening clef, so the cases rest on the
// reader's defaults. The first case shows that the staff's clef is then treble.
std::string one_part(const std::string& measures) {
    return "<?xml version=\"1.0\"?><score-partwise version=\"4.0\"><part-list>"
           "<score-part id=\"P1\"><part-name>Cello</part-name></score-part></part-list>"
           "<part id=\"P1\">" +
           measures + "</part></score-partwise>";
}

// The clef before each event of a measure, "" where there is none.
std::vector<std::string> clefs_of(const Measure& measure) {
    std::vector<std::string> out;
    for (const Event& event : measure.events) {
        // An event without a clef still adds an entry, so the index in the result is the index of
        // the event in the measure.
        out.push_back(clef_before(event).value_or(""));
    }
    return out;
}

const Measure& measure_of(const Score& score, std::size_t index, std::size_t staff = 0,
                          std::size_t voice = 0) {
    // The reference points into `score`. A temporary score may be passed only if the result is
    // used up within the same full expression, as the cello check further down does.
    return score.staves[staff].voices[voice].measures[index];
}

// The check receives the whole score, because a clef can end up in three places: the staff's
// opening clef, a measure's `clef_change`, or an event.
struct ClefCase {
    const char* name;
    std::string measures;
    std::function<void(const Score&)> check;
};

TEST(MusicXMLClefChanges, AClefInsideAMeasureStaysBeforeItsEvent) {
    const std::vector<ClefCase> cases = {
        {"a clef between notes goes onto the note after it",
         "<measure>" + note("C") + note("D") + BASS + note("E") + note("F") +
             "</measure><measure>" + note("G") + "</measure>",
         [](const Score& s) {
             // The bass clef is written after C and D, so it belongs to E, the event at index 2.
             // The events after it carry nothing, although the bass clef stays in force.
             EXPECT_EQ(clefs_of(measure_of(s, 0)), (std::vector<std::string>{"", "", "bass", ""}));
             EXPECT_FALSE(measure_of(s, 0).clef_change);
             EXPECT_EQ(s.staves[0].clef, "treble");
             // The bass clef already holds when the second measure begins. `clef_change` marks a
             // change at the start of a measure, not the clef in force there, so it stays empty.
             EXPECT_FALSE(measure_of(s, 1).clef_change);
             EXPECT_EQ(clefs_of(measure_of(s, 1)), (std::vector<std::string>{""}));
         }},
        {"a clef after the last note stands at the next measure's start",
         "<measure>" + note("C") + note("D") + note("E") + note("F") + BASS +
             "</measure><measure>" + note("G") + "</measure>",
         [](const Score& s) {
             // No event follows the clef in its own measure, so all four entries are empty and the
             // change moves over the barline to the next measure.
             EXPECT_EQ(clefs_of(measure_of(s, 0)), (std::vector<std::string>(4, "")));
             EXPECT_EQ(measure_of(s, 1).clef_change, "bass");
             EXPECT_EQ(clefs_of(measure_of(s, 1)), (std::vector<std::string>{""}));
         }},
        {"that clef repeated at the next measure's start is the same one change",
         "<measure>" + note("C") + BASS + "</measure><measure>" + BASS + note("G") +
             "</measure><measure>" + BASS + note("A") + "</measure>",
         [](const Score& s) {
             // The clef carried over from the first measure and the same one written at the start
             // of the second give a single change. The third measure only repeats the clef in
             // force, so it has none.
             EXPECT_EQ(measure_of(s, 1).clef_change, "bass");
             EXPECT_FALSE(measure_of(s, 2).clef_change);
         }},
        {"a clef before the first note of a later measure is the measure's change",
         "<measure>" + note("C") + "</measure><measure>" + BASS + note("D") + note("E") +
             "</measure>",
         [](const Score& s) {
             // Before the first note the change goes on the measure and not also on its first
             // event, so it is not recorded twice.
             EXPECT_EQ(measure_of(s, 1).clef_change, "bass");
             EXPECT_EQ(clefs_of(measure_of(s, 1)), (std::vector<std::string>{"", ""}));
         }},
        {"a clef in force already, or one taken back before a note, is no change",
         "<measure>" + note("C") + clef("G", "2") + note("D") + BASS + clef("G", "2") + note("E") +
             "</measure>",
         [](const Score& s) {
             // What counts is the clef in force when a note arrives. The G clef before D equals
             // the default treble, and before E the bass clef is replaced by treble again, which
             // leaves nothing changed.
             EXPECT_EQ(clefs_of(measure_of(s, 0)), (std::vector<std::string>(3, "")));
         }},
        {"a clef before a rest, a chord and an unknown sign",
         "<measure>" + note("C") + BASS +
             "<note><rest/><duration>1</duration><type>quarter</type>"
             "</note>" +
             clef("C", "3") + note("D") + note("F", "<chord/>") + clef("percussion", "") +
             note("E") + "</measure>",
         [](const Score& s) {
             // There are four events: C, the rest, the chord of D and F, and E. The rest takes the
             // bass clef just as a note would, and the percussion sign leaves E without a change.
             EXPECT_EQ(clefs_of(measure_of(s, 0)),
                       (std::vector<std::string>{"", "bass", "alto", ""}));
             // F joins D as a chord tone instead of becoming an event, which is why E is the
             // fourth entry above and not the fifth.
             EXPECT_EQ(measure_of(s, 0).events[2].note().pitches.size(), 2U);
         }},
        {"in the first measure a clef before the first note is the staff's",
         "<measure>" + BASS + note("C") + clef("C", "4") + note("D") + "</measure>",
         [](const Score& s) {
             EXPECT_EQ(s.staves[0].clef, "bass");
             EXPECT_FALSE(measure_of(s, 0).clef_change);
             EXPECT_EQ(clefs_of(measure_of(s, 0)), (std::vector<std::string>{"", "tenor"}));
         }},
    };
    for (const ClefCase& item : cases) {
        SCOPED_TRACE(item.name);
        item.check(musicxml_from_bytes(one_part(item.measures)));
    }
}

std::string piano_note(const std::string& pitch, const std::string& voice, int staff) {
    // The first character of `pitch` is the step and the rest is the octave, so "C5" gives C and
    // 5. There is no room for an accidental.
    return "<note><pitch><step>" + pitch.substr(0, 1) + "</step><octave>" + pitch.substr(1) +
           "</octave></pitch><duration>1</duration><voice>" + voice +
           "</voice><type>quarter</type><staff>" + std::to_string(staff) + "</staff></note>";
}

// A piano measure whose lower staff changes to the treble clef after its
// second beat, with the change numbered for that staff.
const std::string PIANO =
    "<?xml version=\"1.0\"?><score-partwise version=\"4.0\"><part-list>"
    "<score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list>"
    "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
    "<staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef>"
    "<clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>" +
    piano_note("C5", "1", 1) + piano_note("D5", "1", 1) + piano_note("E5", "1", 1) +
    piano_note("F5", "1", 1) + "<backup><duration>4</duration></backup>" +
    piano_note("C3", "5", 2) + piano_note("D3", "5", 2) + clef("G", "2", "2") +
    piano_note("E4", "5", 2) + piano_note("F4", "5", 2) + "</measure><measure number=\"2\">" +
    piano_note("G5", "1", 1) + "<backup><duration>1</duration></backup>" +
    piano_note("G4", "5", 2) + "</measure></part></score-partwise>";

TEST(MusicXMLClefChanges, AClefForTheSecondStaffOfAPianoPartStaysOnThatStaff) {
    const Score score = musicxml_from_bytes(PIANO);
    ASSERT_EQ(score.staves.size(), 2U);
    // The upper staff's notes come first in the file, and the backup then returns to the start of
    // the measure for the lower staff. The clef numbered 2 must leave these four notes alone.
    EXPECT_EQ(clefs_of(measure_of(score, 0, 0)), (std::vector<std::string>(4, "")));
    EXPECT_EQ(clefs_of(measure_of(score, 0, 1)), (std::vector<std::string>{"", "", "treble", ""}));
    // The change inside the measure does not alter the clef that the staff opens with.
    EXPECT_EQ(score.staves[1].clef, "bass");
    EXPECT_FALSE(measure_of(score, 1, 1).clef_change);
    // The last three arguments are the voice, the measure and the event. Event 1 still reads in
    // the bass clef, while event 2, which carries the change, already reads in treble, and so does
    // the start of the next measure.
    EXPECT_EQ(clef_at_event(score.staves[1], 0, 0, 1), "bass");
    EXPECT_EQ(clef_at_event(score.staves[1], 0, 0, 2), "treble");
    EXPECT_EQ(clef_at_measure_start(score.staves[1], 1), "treble");
}

TEST(MusicXMLClefChanges, AWrittenClefChangeStandsBeforeItsNoteAndReadsBackAlike) {
    const Score score = musicxml_from_bytes(PIANO);
    const std::string written = musicxml_bytes(score);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(written.c_str()));
    const pugi::xml_node measure = document.child("score-partwise").child("part").child("measure");
    // The change follows the lower staff's second note and precedes its third.
    const pugi::xml_node change = measure.find_child([](const pugi::xml_node& item) {
        // The opening attributes hold clefs too, but no note precedes them. Asking for an earlier
        // note picks out the change in the middle of the measure.
        return std::string_view(item.name()) == "attributes" && item.child("clef") &&
               item.previous_sibling("note");
    });
    ASSERT_TRUE(change);
    EXPECT_STREQ(change.child("clef").attribute("number").value(), "2");
    EXPECT_STREQ(change.child("clef").child_value("sign"), "G");
    // Looking up siblings by name skips any backup or other element in between and gives the
    // nearest note on each side.
    EXPECT_STREQ(change.previous_sibling("note").child("pitch").child_value("step"), "D");
    EXPECT_STREQ(change.next_sibling("note").child("pitch").child_value("step"), "E");

    const Score again = musicxml_from_bytes(written);
    ASSERT_EQ(again.staves.size(), score.staves.size());
    for (std::size_t staff = 0; staff < score.staves.size(); ++staff) {
        SCOPED_TRACE(staff);
        // Ids are stripped from both scores so that the notation alone is compared. The voices
        // hold the measures and events, and with them the clef changes.
        EXPECT_EQ(testing::without_ids(again).staves[staff].voices,
                  testing::without_ids(score).staves[staff].voices);
    }

    // A one-staff part names no staff in its clef.
    const Score cello =
        musicxml_from_bytes(one_part("<measure>" + note("C") + BASS + note("D") + "</measure>"));
    const std::string cello_written = musicxml_bytes(cello);
    // With a single staff the clef has to be written without a number, and it must still be read
    // back onto the second note.
    EXPECT_EQ(cello_written.find("<clef number"), std::string::npos);
    EXPECT_EQ(clefs_of(measure_of(musicxml_from_bytes(cello_written), 0)),
              (std::vector<std::string>{"", "bass"}));
}

TEST(MusicXMLClefChanges, RealPianoScoresKeepTheirClefChangesInsideMeasures) {
    const std::filesystem::path data = testing::testdata_dir();
    // An empty path means that the shared data is not available here, so the test is skipped
    // rather than failed.
    if (data.empty()) {
        GTEST_SKIP() << "shared test data not present";
    }
    // Lindenbaum, measure 46: the right hand turns to the bass clef after
    // its ninth note.
    const Score song = load_musicxml(data / "musicxml-real" / "schubert_Lindenbaum.xml");
    // Measure 46 has index 45, and the staff at index 1 is the right hand.
    const std::vector<std::string> clefs = clefs_of(measure_of(song, 45, 1));
    ASSERT_GE(clefs.size(), 10U);
    EXPECT_EQ(clefs[9], "bass");
    // All entries but one are empty. Together with the entry at index 9, this shows that the bass
    // clef is the only change in the measure.
    EXPECT_EQ(std::count(clefs.begin(), clefs.end(), ""),
              static_cast<std::ptrdiff_t>(clefs.size() - 1));
    // Index 8 is the ninth note, the last one before the change, so it still reads in treble.
    EXPECT_EQ(clef_at_event(song.staves[1], 0, 45, 8), "treble");
    EXPECT_EQ(clef_at_event(song.staves[1], 0, 45, 9), "bass");
}

}  // namespace
}  // namespace brevino
