// Grace and cue notes, double dots, hairpins and composite time signatures
// read from MusicXML and written back.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/review/review.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/musicxml_writer.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

// The caller supplies complete measure elements, tags included, because this only wraps them in a
// single part. The id P1 has to match in the part list and the part.
std::string document(const std::string& measures) {
    return "<?xml version=\"1.0\"?><score-partwise version=\"4.0\"><part-list><score-part "
           "id=\"P1\"><part-name>Flute</part-name></score-part></part-list><part id=\"P1\">" +
           measures + "</part></score-partwise>";
}

// With 4 divisions to the quarter, a sixteenth lasts 1, an eighth 2 and a quarter 4; the durations
// in the tests below count in these units. The beats go in as text, so a composite "3+2" passes
// through unchanged.
std::string attributes(const std::string& beats, const std::string& beat_type) {
    return "<attributes><divisions>4</divisions><time><beats>" + beats + "</beats><beat-type>" +
           beat_type + "</beat-type></time></attributes>";
}

std::string note(const std::string& step, int duration, const std::string& type,
                 const std::string& before = "", const std::string& after = "") {
    // A duration of 0 leaves the element out altogether, since a grace note in MusicXML has no
    // duration.
    const std::string length =
        duration > 0 ? "<duration>" + std::to_string(duration) + "</duration>" : "";
    // What comes before lands ahead of the pitch, where the format puts grace and cue; what comes
    // after follows the type, where dots and the time modification belong.
    return "<note>" + before + "<pitch><step>" + step + "</step><octave>5</octave></pitch>" +
           length + "<voice>1</voice><type>" + type + "</type>" + after + "</note>";
}

// A direction has no note of its own: where the caller puts this string among the notes decides
// which note the hairpin starts or stops on.
std::string wedge(const std::string& type) {
    return "<direction><direction-type><wedge type=\"" + type + "\"/></direction-type></direction>";
}

// The result refers into the score passed in, so that score has to outlive it.
const Measure& first_measure(const Score& score) {
    return score.staves[0].voices[0].measures[0];
}

// A 2/4 measure: two grace notes (one slashed) before a quarter, a
// grace note with a stray time modification, a dotted eighth and a sixteenth.
const std::string GRACE_MEASURE =
    "<measure number=\"1\">" + attributes("2", "4") +
    note("D", 0, "16th", "<grace slash=\"yes\"/>") + note("E", 0, "16th", "<grace/>") +
    note("C", 4, "quarter") +
    note("B", 0, "eighth", "<grace/>",
         "<time-modification><actual-notes>125</actual-notes><normal-notes>8</normal-notes>"
         "</time-modification>") +
    note("A", 3, "eighth", "", "<dot/>") + note("G", 1, "16th") + "</measure>";

TEST(MusicXMLNotationExtensions, GraceNotesTakeNoTimeAndLeaveTheMeasureFull) {
    const Score score = musicxml_from_bytes(document(GRACE_MEASURE));
    const std::vector<Event>& events = first_measure(score).events;
    ASSERT_EQ(events.size(), 6U);
    EXPECT_EQ(events[0].note().grace, ACCIACCATURA);
    EXPECT_EQ(events[1].note().grace, APPOGGIATURA);
    EXPECT_FALSE(events[2].is_grace());
    EXPECT_EQ(events[3].tuplet_actual(), 1);  // the time modification of a grace note means nothing
    // The three sounding notes alone fill the measure: 1/4 + 3/16 + 1/16 = 1/2, the whole of 2/4.
    EXPECT_EQ(first_measure(score).used(), first_measure(score).capacity());
    // The review adds up the measure as well. If it gave the grace notes their written values,
    // 1/16 + 1/16 + 1/8 would push the full measure a quarter over and raise this issue.
    for (const ReviewIssue& issue : review_score(score, "en")) {
        EXPECT_NE(issue.code, "overfull_measure") << issue.message;
    }
}

TEST(MusicXMLNotationExtensions, CueNotesKeepTheirTimeAsSilence) {
    const Score score = musicxml_from_bytes(document("<measure>" + attributes("3", "8") +
                                                     note("F", 2, "eighth", "<cue/>") +
                                                     note("C", 4, "quarter") + "</measure>"));
    // The cue note becomes a hidden rest instead of being dropped; without it the C would move to
    // the start of the measure.
    EXPECT_TRUE(first_measure(score).events[0].rest().hidden);
    EXPECT_EQ(first_measure(score).events[1].note().pitches[0].step(), 'c');
    // The hidden eighth counts with the quarter: 2 + 4 = 6 divisions, which is 3/8.
    EXPECT_EQ(first_measure(score).used(), Fraction(3, 8));
}

TEST(MusicXMLNotationExtensions, DoubleDotsAndCompositeTime) {
    const Score score = musicxml_from_bytes(document(
        "<measure>" + attributes("3+2", "8") + note("C", 7, "quarter", "", "<dot/><dot/>") +
        "<note><rest/><duration>3</duration><voice>1</voice><type>16th</type></note>" +
        "</measure><measure>" + note("D", 10, "quarter", "", "<dot/>") + "</measure>"));
    const Measure& measure = first_measure(score);
    // The numerator holds the sum, 3 + 2 = 5, while the groups keep the way it was written, which
    // the writer needs to give "3+2" back.
    EXPECT_EQ(measure.numerator, 5);
    EXPECT_EQ(measure.numerator_groups, (std::vector<int>{3, 2}));
    EXPECT_EQ(measure.events[0].dots(), 2);
    // Each dot adds half of the value before it: 1/4 + 1/8 + 1/16 = 7/16, which agrees with the 7
    // divisions in the document.
    EXPECT_EQ(measure.events[0].length(), Fraction(7, 16));
    // The signature holds on in the measures that follow.
    EXPECT_EQ(score.staves[0].voices[0].measures[1].numerator_text(), "3+2");
}

TEST(MusicXMLNotationExtensions, WedgesBecomeHairpinsOnTheirNotes) {
    const Score score = musicxml_from_bytes(
        document("<measure>" + attributes("3", "4") + wedge("crescendo") + note("C", 4, "quarter") +
                 note("D", 4, "quarter") + wedge("stop") + wedge("diminuendo") +
                 note("E", 4, "quarter") + "</measure><measure>" +
                 note("F", 12, "half", "", "<dot/>") + wedge("stop") + "</measure>"));
    const auto& measures = score.staves[0].voices[0].measures;
    EXPECT_EQ(measures[0].events[0].note().hairpin_start, CRESCENDO);
    // The stop and the diminuendo both stand between D and E, so both fall to E. One note can end
    // a hairpin and start the next, which is why start and stop are separate fields.
    EXPECT_TRUE(measures[0].events[2].note().hairpin_stop);
    EXPECT_EQ(measures[0].events[2].note().hairpin_start, DIMINUENDO);
    // A stop after the measure's last note ends the hairpin on that note.
    EXPECT_TRUE(measures[1].events[0].note().hairpin_stop);
}

// Collects one string for each match: the element's name when the path selects elements, the
// attribute's value when it selects attributes. In the second case node() is empty, and that
// decides the branch.
std::vector<std::string> values(const pugi::xml_document& xml, const char* xpath) {
    std::vector<std::string> out;
    for (const pugi::xpath_node& node : xml.select_nodes(xpath)) {
        out.push_back(node.node() ? node.node().name() : node.attribute().value());
    }
    return out;
}

// The written XML is checked by itself first, because a reader and a writer with the same mistake
// could still agree with each other on a round trip.
TEST(MusicXMLNotationExtensions, WritesThemBackAndReadsThemAgain) {
    const Score score =
        musicxml_from_bytes(document("<measure>" + attributes("3+2", "8") + wedge("crescendo") +
                                     note("D", 0, "16th", "<grace slash=\"yes\"/>") +
                                     note("C", 7, "quarter", "", "<dot/><dot/>") + wedge("stop") +
                                     note("E", 1, "16th") + "</measure>"));
    const std::string bytes = musicxml_bytes(score);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_buffer(bytes.data(), bytes.size()));
    EXPECT_EQ(std::string(xml.select_node("//time/beats").node().text().get()), "3+2");
    // The format wants grace as the first child of its note, so the place is tested and not just
    // the presence.
    EXPECT_EQ(values(xml, "//note[1]/*[1]"), std::vector<std::string>{"grace"});
    EXPECT_EQ(values(xml, "//note[1]/grace/@slash"), std::vector<std::string>{"yes"});
    EXPECT_TRUE(values(xml, "//note[1]/duration").empty());
    EXPECT_EQ(values(xml, "//note[2]/dot").size(), 2U);
    EXPECT_EQ(values(xml, "//wedge/@type"), (std::vector<std::string>{"crescendo", "stop"}));
    // Both scores go through without_ids, so that the comparison rests on the musical content and
    // not on ids given during each reading.
    const Score again = testing::without_ids(musicxml_from_bytes(bytes));
    EXPECT_EQ(first_measure(again), first_measure(testing::without_ids(score)));
}

}  // namespace
}  // namespace brevino
