// Notation details of real scores read from MusicXML and written back: each
// case a small document, read, written and read again, compared field by
// field.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/musicxml_writer.h"
#include "io/native/native_format.h"
#include "support/test_scores.h"
#include "support/xml_texts.h"

namespace brevino {
namespace {

// `measures` must be complete measure elements. The document has a single part, so the part number
// in warnings is 1 for whatever is built with it.
std::string document(const std::string& measures, const std::string& part_name = "Flute") {
    return "<?xml version=\"1.0\"?><score-partwise version=\"4.0\"><part-list><score-part "
           "id=\"P1\"><part-name>" +
           part_name + "</part-name></score-part></part-list><part id=\"P1\">" + measures +
           "</part></score-partwise>";
}

// Divisions 4 per quarter, and a time signature.
std::string attributes(const std::string& beats = "4", const std::string& beat_type = "4") {
    // At four divisions a quarter, an eighth is 2, a half 8 and a whole 16. Tests with several
    // measures put this in the first one and rely on the divisions staying in force afterwards.
    return "<attributes><divisions>4</divisions><time><beats>" + beats + "</beats><beat-type>" +
           beat_type + "</beat-type></time></attributes>";
}

// The octave is fixed at 4 and there is no alteration, so a test that needs either one spells out
// its note. `inside` follows the type and carries dots, staves, lyrics and notations, but also
// chord and cue marks, which the reader therefore has to find by name wherever they stand in the
// note.
std::string note(const std::string& step, int duration, const std::string& type,
                 const std::string& inside = "", const std::string& voice = "1") {
    return "<note><pitch><step>" + step + "</step><octave>4</octave></pitch><duration>" +
           std::to_string(duration) + "</duration><voice>" + voice + "</voice><type>" + type +
           "</type>" + inside + "</note>";
}

// Unlike in `note`, `inside` lands within the rest tag itself. It holds attributes and has to
// begin with a space, as in " measure=\"yes\"".
std::string rest(int duration, const std::string& type, const std::string& inside = "") {
    return "<note><rest" + inside + "/><duration>" + std::to_string(duration) +
           "</duration><voice>1</voice><type>" + type + "</type></note>";
}

using testing::xpath_texts;

pugi::xml_document parsed(const std::string& bytes) {
    return testing::parsed_xml(bytes);
}

// The result refers into `score`, so the score must be a named object that outlives it; a
// reference kept from a temporary would dangle. It looks at the first voice of the staff and does
// not check the indexes.
const Measure& measure_of(const Score& score, std::size_t index, std::size_t staff = 0) {
    return score.staves[staff].voices[0].measures[index];
}

std::vector<std::string> warning_keys(const MusicXMLImport& read) {
    std::vector<std::string> keys;
    for (const ImportMessage& warning : read.warnings) {
        // A warning reads as key@part:measure, with both numbers counted from 1, and the list
        // keeps the order in which the importer reported them. Comparing the whole list therefore
        // also catches a warning too many.
        keys.push_back(warning.key + "@" + std::to_string(warning.part) + ":" +
                       std::to_string(warning.measure));
    }
    return keys;
}

// Export, import and the native file all keep `score` as it is.
void expect_round_trips(const Score& score) {
    // The MusicXML trip is compared without ids, but the native one with them: the dictionary form
    // has to bring back the score exactly, ids included.
    EXPECT_EQ(testing::without_ids(musicxml_from_bytes(musicxml_bytes(score))),
              testing::without_ids(score));
    EXPECT_EQ(score_from_dict(score_to_dict(score)), score);
}

TEST(MusicXMLNotationDetails, TempoIsWrittenOnlyWhenTheScoreHasOne) {
    // A blank score plays at the default tempo but prints none.
    EXPECT_TRUE(xpath_texts(parsed(musicxml_bytes(Score::blank())), "//metronome").empty());
    EXPECT_TRUE(xpath_texts(parsed(musicxml_bytes(Score::blank())), "//sound/@tempo").empty());
    const Score unmarked = musicxml_from_bytes(document("<measure>" + note("C", 16, "whole") +
                                                        "</measure>"));
    // The tempo and the question whether it is printed are held apart: 120 is there for playing,
    // while `tempo_marked` stays false because the document has no tempo.
    EXPECT_FALSE(unmarked.tempo_marked);
    EXPECT_EQ(unmarked.tempo_bpm, 120);
    // A file that states the default tempo keeps its mark.
    const Score marked = musicxml_from_bytes(
        document("<measure><direction><direction-type><metronome><beat-unit>quarter</"
                 "beat-unit><per-minute>120</per-minute></metronome></direction-type><sound "
                 "tempo=\"120\"/></direction>" +
                 note("C", 16, "whole") + "</measure>"));
    EXPECT_TRUE(marked.tempo_marked);
    EXPECT_EQ(xpath_texts(parsed(musicxml_bytes(marked)), "//sound/@tempo"),
              std::vector<std::string>{"120"});
    expect_round_trips(marked);
    expect_round_trips(unmarked);
    // A tempo the user set is written whether or not a file stated one.
    Score set = unmarked;
    // `tempo_marked` is still false here. The writer must therefore go by the value as well as by
    // the mark: an unmarked 120 is left out, an unmarked 72 is written.
    set.tempo_bpm = 72;
    EXPECT_EQ(xpath_texts(parsed(musicxml_bytes(set)), "//per-minute"), std::vector<std::string>{"72"});
    // The native file stores the mark only where there is one.
    EXPECT_FALSE(score_to_dict(unmarked).contains("tempo_marked"));
}

TEST(MusicXMLNotationDetails, PickupMeasureRestFillsOnlyThePickup) {
    // The first measure is implicit and lasts 4 divisions, one quarter, under a 3/4 signature. Its
    // rest is marked as a measure rest, which would fill three quarters if the signature decided
    // its length.
    const std::string voice_part =
        "<measure number=\"0\" implicit=\"yes\">" + attributes("3", "4") +
        rest(4, "quarter", " measure=\"yes\"") + "</measure><measure number=\"1\">" +
        note("C", 12, "half", "<dot/>") + "</measure>";
    const Score score = musicxml_from_bytes(document(voice_part));
    const Measure& pickup = measure_of(score, 0);
    // The capacity has to shrink along with the rest. With 1/4 used out of 3/4 the pickup would
    // look unfinished.
    EXPECT_EQ(pickup.capacity(), Fraction(1, 4));
    EXPECT_EQ(pickup.used(), Fraction(1, 4));
    // A whole-measure rest in an ordinary measure still fills it.
    const Score full = musicxml_from_bytes(document(
        "<measure>" + attributes("3", "4") + rest(4, "whole", " measure=\"yes\"") + "</measure>"));
    // The rest has the same 4 divisions as the one in the pickup, yet here it counts as 3/4: in a
    // measure that is not implicit, the measure mark outweighs the duration.
    EXPECT_EQ(measure_of(full, 0).used(), Fraction(3, 4));
}

TEST(MusicXMLNotationDetails, CueNotesLeaveTheirTimeAndAWarning) {
    // The two cue notes form one chord, so together they take a single quarter, followed by an
    // ordinary quarter.
    const MusicXMLImport read = import_musicxml_bytes(document(
        "<measure>" + attributes("2", "4") + note("F", 4, "quarter", "<cue/>") +
        note("A", 4, "quarter", "<cue/><chord/>") + note("C", 4, "quarter") + "</measure>"));
    const Measure& measure = measure_of(read.score, 0);
    // This must stop the test, since the lines below index both events. Two events also show that
    // the second cue tone added no time of its own.
    ASSERT_EQ(measure.events.size(), 2U);
    ASSERT_TRUE(measure.events[0].is_rest());
    EXPECT_TRUE(measure.events[0].rest().hidden);
    EXPECT_EQ(measure.events[1].note().pitches, std::vector<Pitch>{Pitch('c')});
    // The hidden rest of 1/4 and the note of 1/4 fill the 2/4 measure. If the cue notes were
    // dropped without a rest, the C would move to the first beat.
    EXPECT_EQ(measure.used(), Fraction(1, 2));
    // There is one warning for the measure, although two cue notes were left out.
    EXPECT_EQ(warning_keys(read), std::vector<std::string>{"import_cue_notes_left_out@1:1"});
}

TEST(MusicXMLNotationDetails, KeyForTheSecondStaffAfterABackup) {
    // The key of staff 2 comes in a second attributes element, after the notes of staff 1. The
    // backup has returned to time 0 by then, so it is the staff's opening key and not a change
    // within the measure.
    const std::string piano =
        "<measure><attributes><divisions>4</divisions><key number=\"1\"><fifths>2</fifths></"
        "key><staves>2</staves></attributes>" +
        note("D", 16, "whole", "<staff>1</staff>") +
        "<backup><duration>16</duration></backup><attributes><key "
        "number=\"2\"><fifths>2</fifths></key></attributes>" +
        note("D", 16, "whole", "<staff>2</staff>", "2") + "</measure>";
    const Score score = musicxml_from_bytes(document(piano, "Piano"));
    ASSERT_EQ(score.staves.size(), 2U);
    EXPECT_EQ(score.staves[0].key_signature, 2);
    EXPECT_EQ(score.staves[1].key_signature, 2);
}

TEST(MusicXMLNotationDetails, QuarterTonesAreRoundedWithAWarning) {
    const MusicXMLImport read = import_musicxml_bytes(document(
        "<measure>" + attributes("2", "4") + note("C", 8, "half") + "</measure><measure>" +
        "<note><pitch><step>E</step><alter>-0.5</alter><octave>4</octave></pitch><duration>8</"
        "duration><voice>1</voice><type>half</type></note></measure>"));
    // An alteration of -0.5 lies halfway between e flat and e natural, and the natural is
    // expected. Rounding halves away from zero, as `std::round` does, would give e flat and fail
    // here.
    EXPECT_EQ(measure_of(read.score, 1).events[0].note().pitches[0], Pitch('e', 4, 0));
    EXPECT_EQ(warning_keys(read), std::vector<std::string>{"import_microtone_rounded@1:2"});
    // The text shown to the user has to name the measure by its number. The text is streamed into
    // the failure message because a bare position would say little.
    EXPECT_NE(read.warnings[0].text().find("takt 2"), std::string::npos) << read.warnings[0].text();
}

// Makes one staff with one voice and one measure, with the denominator left at its default. It
// does not compare the events with the signature, so a test that needs a full measure has to
// choose `numerator` to match.
Score one_measure(std::vector<Event> events, int numerator = 4) {
    Measure measure;
    measure.numerator = numerator;
    measure.events = std::move(events);
    Score score;
    score.staves = {Staff(StaffFields{.voices = {Voice(1, {measure})}})};
    return score;
}

// The pitch and the duration are set last and replace whatever `fields` holds for them. The other
// settings, such as tuplets, slurs and articulations, pass through unchanged.
Event quaver(char step, NoteFields fields = {}) {
    fields.pitches = {Pitch(step)};
    fields.duration = Duration::EIGHTH;
    return Event(Note(std::move(fields)));
}

TEST(MusicXMLNotationDetails, TupletBracketsStartAndStopEachGroup) {
    const NoteFields triplet{.tuplet_actual = 3, .tuplet_normal = 2};
    const NoteFields sextuplet{.duration = Duration::SIXTEENTH, .tuplet_actual = 6,
                               .tuplet_normal = 4};
    // The events become note elements 1 to 16: two triplets at 1-3 and 4-6, the sextuplet at 7-12,
    // a tuplet rest and note at 13-14, and two plain eighths that must get no mark.
    std::vector<Event> events;
    for (int i = 0; i < 6; ++i) {
        events.push_back(quaver('c', triplet));  // two triplets
    }
    for (int i = 0; i < 6; ++i) {
        // A fresh copy is needed on each pass because `fields` is moved from when the note is
        // built.
        NoteFields fields = sextuplet;
        fields.pitches = {Pitch('d')};
        events.push_back(Event(Note(std::move(fields))));  // one sextuplet
    }
    // A group ends when its time is full, not after a fixed number of notes. A triplet quarter
    // lasts 1/6 and a triplet eighth 1/12, which makes 1/4, the same as three triplet eighths, so
    // this bracket closes after two events.
    events.push_back(Event(Rest(RestFields{.tuplet_actual = 3, .tuplet_normal = 2})));
    events.push_back(quaver('e', triplet));  // a quarter and an eighth
    events.push_back(quaver('f'));
    events.push_back(quaver('g'));
    const Score score = one_measure(events, 6);
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    std::vector<std::string> marks;
    int position = 0;
    // Rests are note elements in MusicXML too, so the count includes them. That is why the last
    // group starts at 13, which is the rest.
    for (const pugi::xpath_node& element : xml.select_nodes("//note")) {
        ++position;
        for (const pugi::xml_node tuplet : element.node().child("notations").children("tuplet")) {
            marks.push_back(std::to_string(position) + tuplet.attribute("type").value());
        }
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"1start", "3stop", "4start", "6stop", "7start",
                                               "12stop", "13start", "14stop"}));
    expect_round_trips(score);
}

TEST(MusicXMLNotationDetails, GlissandoStopsOnTheNextNote) {
    // Four eighths fill the 2/4 measure. The rest stands between the first line's start and its
    // end, so the writer has to look past it for the note on which the glissando stops.
    const Score score = one_measure(
        {quaver('c', {.articulations = {"glissando"}}), Event(Rest(Duration::EIGHTH)),
         quaver('g', {.articulations = {"portamento"}}), quaver('c')},
        2);
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    // G carries the end of one line and the start of the next. They stay apart because a glissando
    // and a portamento are written as different elements, the latter as slide.
    EXPECT_EQ(xpath_texts(xml, "//note[pitch/step='G']/notations/glissando/@type"),
              std::vector<std::string>{"stop"});
    EXPECT_EQ(xpath_texts(xml, "//note[pitch/step='G']/notations/slide/@type"),
              std::vector<std::string>{"start"});
    // The `[2]` counts among the notes that are already known to be a C, so it means the last note
    // of the measure and not its second note.
    EXPECT_EQ(xpath_texts(xml, "//note[pitch/step='C'][2]/notations/slide/@type"),
              std::vector<std::string>{"stop"});
    expect_round_trips(score);
}

TEST(MusicXMLNotationDetails, LyricElisionsAndLyricsOnLaterChordTones) {
    // The first lyric has two texts joined by an elision on a single note. The second hangs on F,
    // the upper tone of a chord whose first note, D, has no lyric.
    const Score score = musicxml_from_bytes(document(
        "<measure>" + attributes("2", "4") +
        note("C", 4, "quarter",
             "<lyric number=\"1\"><syllabic>single</syllabic><text>a</text><elision/>"
             "<text>e</text></lyric>") +
        note("D", 4, "quarter") +
        note("F", 4, "quarter", "<chord/><lyric><text>la</text><extend/></lyric>") + "</measure>"));
    const Measure& measure = measure_of(score, 0);
    // The bytes E2 80 BF are U+203F, the undertie that joins the two syllables in the model. The
    // literal is split before the e because a hex escape takes in as many hex digits as follow,
    // and e is one of them.
    EXPECT_EQ(measure.events[0].note().lyric, "a\xE2\x80\xBF" "e");
    // The lyric belongs to the chord as a whole: D and F are one event, which takes the text from
    // whichever tone carries it.
    EXPECT_EQ(measure.events[1].note().lyric, "la");
    EXPECT_TRUE(measure.events[1].note().lyric_extend);
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    // On the way out the joined text is taken apart again into two text elements with an elision
    // between them, so the undertie itself must not appear in the file.
    EXPECT_EQ(xpath_texts(xml, "//lyric[1]/text"), (std::vector<std::string>{"a", "e", "la"}));
    EXPECT_EQ(xpath_texts(xml, "//lyric/elision").size(), 1U);
    expect_round_trips(score);
}

TEST(MusicXMLNotationDetails, NavigationMarksCarryTheirSoundsAndComeBackOnce) {
    Score score = one_measure({Event(Rest(Duration::WHOLE))});
    // This is a copy, not a reference, since the `push_back` below may move the measures in
    // memory. The copy also takes over the number of the first measure, which is why it is set
    // anew.
    Measure second = score.staves[0].voices[0].measures[0];
    second.number = 2;
    score.staves[0].voices[0].measures[0].navigation_marker = "segno";
    second.navigation_jump = "ds_al_fine";
    second.navigation_marker = "fine";
    second.events = {quaver('c'), Event(Rest(Duration::QUARTER)), Event(Rest(Duration::HALF))};
    score.staves[0].voices[0].measures.push_back(second);
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    EXPECT_EQ(xpath_texts(xml, "//measure[1]//direction-type/segno").size(), 1U);
    // The sign is printed as a symbol and repeated as a sound attribute, which is what playback
    // follows. The value matters as well: the jump in measure 2 has to name the same "segno" to
    // find its target.
    EXPECT_EQ(xpath_texts(xml, "//measure[1]//sound/@segno"), std::vector<std::string>{"segno"});
    EXPECT_EQ(xpath_texts(xml, "//measure[2]//sound/@fine"), std::vector<std::string>{"yes"});
    EXPECT_EQ(xpath_texts(xml, "//measure[2]//sound/@dalsegno"), std::vector<std::string>{"segno"});
    // Read back, the jump's words are no text of a note, and the native
    // round trip adds nothing.
    const Score back = musicxml_from_bytes(musicxml_bytes(score));
    EXPECT_FALSE(measure_of(back, 1).events[0].note().text.has_value());
    expect_round_trips(score);
    // A second trip shows that nothing piles up, for instance the words of the jump coming back as
    // a text and being written once more beside it.
    const Score twice = musicxml_from_bytes(musicxml_bytes(back));
    EXPECT_EQ(testing::without_ids(twice), testing::without_ids(back));
}

TEST(MusicXMLNotationDetails, OnlyPairedSlursAreWrittenAndCrossVoiceSlursStayPaired) {
    // In time, voice 1 has its stop on C at 0 and its starts on D at 1/8 and F at 3/8, while voice
    // 2 has its stop on G at 1/4. Pairing by time across the voices gives one slur, D to G: C's
    // stop comes before any start, and no stop follows F.
    Measure measure;
    measure.numerator = 2;
    measure.events = {quaver('c', {.slur_stop = true}), quaver('d', {.slur_start = true}),
                      quaver('e'), quaver('f', {.slur_start = true})};
    // Copying the measure keeps the 2/4 signature the same in both voices; the events are then
    // replaced.
    Measure lower = measure;
    lower.events = {Event(Rest(Duration::QUARTER)), quaver('g', {.slur_stop = true}),
                    quaver('a')};
    Score score;
    score.staves = {Staff(StaffFields{.voices = {Voice(1, {measure}), Voice(2, {lower})}})};
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    // The orphan stop on C and the open start on F are left out; the slur
    // from D in voice 1 to G in voice 2 keeps one number.
    EXPECT_EQ(xpath_texts(xml, "//note[pitch/step='D']/notations/slur/@type"),
              std::vector<std::string>{"start"});
    EXPECT_EQ(xpath_texts(xml, "//note[pitch/step='G']/notations/slur/@type"),
              std::vector<std::string>{"stop"});
    // Two slur elements are one pair. There is no round trip in this test because the unpaired
    // ends are dropped, so the score read back would differ from this one.
    EXPECT_EQ(xpath_texts(xml, "//slur").size(), 2U);
    // F has no notations element at all, not even an empty one left over from the slur that was
    // dropped.
    EXPECT_TRUE(xpath_texts(xml, "//note[pitch/step='F']/notations").empty());
}

TEST(MusicXMLNotationDetails, AnOpenLastEndingStaysOpen) {
    // The bracket starts at the left barline of the second measure and ends at its right one with
    // "discontinue", the MusicXML type for an ending without a closing hook. With "stop" the hook
    // would be printed.
    const std::string ending = "<barline location=\"left\"><ending number=\"2\" "
                               "type=\"start\"/></barline>";
    const Score score = musicxml_from_bytes(document(
        "<measure>" + attributes("2", "4") + note("C", 8, "half") + "</measure><measure>" +
        ending + note("D", 8, "half") +
        "<barline location=\"right\"><ending number=\"2\" type=\"discontinue\"/>"
        "</barline></measure><measure>" +
        note("E", 8, "half") + "</measure>"));
    EXPECT_TRUE(measure_of(score, 1).volta_open);
    EXPECT_EQ(measure_of(score, 1).volta_numbers, std::vector<int>{2});
    // The bracket covers one measure. Its numbers must not run on into the measure after it, even
    // though it stays open.
    EXPECT_TRUE(measure_of(score, 2).volta_numbers.empty());
    EXPECT_EQ(xpath_texts(parsed(musicxml_bytes(score)), "//ending/@type"),
              (std::vector<std::string>{"start", "discontinue"}));
    expect_round_trips(score);
}

TEST(MusicXMLNotationDetails, TimeSignaturesOfSeveralPairsJoinAsOneCompositeMeter) {
    // The signature is 2/4 + 3/8. Over the common denominator 8 this is 4/8 + 3/8, hence 7/8 with
    // the groups 4 and 3. The note fills it: 7 divisions at 2 a quarter are 3.5 quarters, the same
    // as a half with two dots, 1/2 + 1/4 + 1/8 = 7/8.
    const Score score = musicxml_from_bytes(document(
        "<measure><attributes><divisions>2</divisions><time><beats>2</beats><beat-type>4</"
        "beat-type><beats>3</beats><beat-type>8</beat-type></time></attributes>" +
        std::string("<note><pitch><step>C</step><octave>4</octave></pitch><duration>7</duration>"
                    "<voice>1</voice><type>half</type><dot/><dot/></note>") +
        "</measure>"));
    const Measure& measure = measure_of(score, 0);
    EXPECT_EQ(measure.numerator, 7);
    EXPECT_EQ(measure.denominator, 8);
    EXPECT_EQ(measure.numerator_groups, (std::vector<int>{4, 3}));
    EXPECT_EQ(measure.used(), measure.capacity());
    expect_round_trips(score);
    // A change of grouping alone is written as a new signature.
    Score regrouped = score;
    Measure second = measure_of(score, 0);
    second.number = 2;
    // Both measures are 7/8, so the numerator and the denominator do not show the change. The
    // writer has to compare the groups too, or the second signature would be lost.
    second.numerator_groups = {3, 4};
    second.time_signature_explicit = true;
    regrouped.staves[0].voices[0].measures.push_back(second);
    // The groups are written as a sum inside one beats element, so the file now has a single beats
    // and beat-type pair where the first document had two.
    EXPECT_EQ(xpath_texts(parsed(musicxml_bytes(regrouped)), "//time/beats"),
              (std::vector<std::string>{"4+3", "3+4"}));
    expect_round_trips(regrouped);
}

TEST(MusicXMLNotationDetails, UnpitchedNotesMakeAPercussionStaff) {
    const Score score = musicxml_from_bytes(document(
        "<measure>" + attributes("1", "4") +
        "<note><unpitched><display-step>E</display-step><display-octave>4</display-octave>"
        "</unpitched><duration>4</duration><voice>1</voice><type>quarter</type></note>"
        "</measure>"));
    // The document has no clef and no other hint at percussion; the unpitched note alone decides
    // it.
    EXPECT_TRUE(score.staves[0].percussion);
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    // The display step tells where the note stands on the staff, not how it sounds. It has to come
    // back as unpitched, for as a pitch it would turn into a sounding E.
    EXPECT_EQ(xpath_texts(xml, "//note/unpitched/display-step"), std::vector<std::string>{"E"});
    EXPECT_TRUE(xpath_texts(xml, "//note/pitch").empty());
}

// `inside` follows the direction-type, where MusicXML places the offset and the voice of a
// direction.
std::string words(const std::string& text, const std::string& inside = "") {
    return "<direction><direction-type><words>" + text + "</words></direction-type>" + inside +
           "</direction>";
}

// The mark becomes the name of an element, so it has to be one that MusicXML knows, such as p or
// pp, and not free text.
std::string dynamic(const std::string& mark, const std::string& inside = "") {
    return "<direction><direction-type><dynamics><" + mark + "/></dynamics></direction-type>" +
           inside + "</direction>";
}

TEST(MusicXMLNotationDetails, DirectionsBelongToTheNoteAtTheirTime) {
    // The offset counts in divisions. The p stands at time 8, after C and D, and -4 moves it back
    // one quarter to 4, where D starts. The rit. and the pp stand at 12, the end of the measure,
    // where no note starts, so they fall back to E.
    const Score score = musicxml_from_bytes(document(
        "<measure>" + attributes("3", "4") + words("dolce") + words("legato") +
        note("C", 4, "quarter") + note("D", 4, "quarter") +
        // Written after D, but moved back onto it by its offset.
        dynamic("p", "<offset>-4</offset>") + note("E", 4, "quarter") +
        // After the measure's last note: they stay with it.
        words("rit.") + dynamic("pp") + "</measure>"));
    const std::vector<Event>& events = measure_of(score, 0).events;
    // The first words at a note become its `text` and further ones go to `more_texts` in the order
    // of the file, so two directions at one time do not overwrite each other.
    EXPECT_EQ(events[0].note().text, "dolce");
    EXPECT_EQ(events[0].note().more_texts, std::vector<std::string>{"legato"});
    EXPECT_EQ(events[1].note().dynamics, std::vector<std::string>{"p"});
    EXPECT_EQ(events[2].note().text, "rit.");
    EXPECT_EQ(events[2].note().dynamics, std::vector<std::string>{"pp"});
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    EXPECT_EQ(xpath_texts(xml, "//words"), (std::vector<std::string>{"dolce", "legato", "rit."}));
    expect_round_trips(score);
}

TEST(MusicXMLNotationDetails, MarksOverAMeasureOfRestsWaitForTheNextNote) {
    // The first measure has no note that could take the marks, so they have to be kept across the
    // barline until the C of the second measure.
    const Score score = musicxml_from_bytes(document(
        "<measure>" + attributes("2", "4") + words("Piu lento") + dynamic("p") +
        rest(8, "half") + "</measure><measure>" + note("C", 8, "half") + "</measure>"));
    const Note& first = measure_of(score, 1).events[0].note();
    EXPECT_EQ(first.text, "Piu lento");
    EXPECT_EQ(first.dynamics, std::vector<std::string>{"p"});
}

TEST(MusicXMLNotationDetails, ADirectionOfTheSecondVoiceGoesToThatVoice) {
    // The backup returns to 0 and voice 2 starts with A, so the words stand at time 4, where B
    // begins. Voice 1 has a single C that sounds through that moment, and the voice named in the
    // direction keeps the text away from it.
    const Score score = musicxml_from_bytes(document(
        "<measure>" + attributes("2", "4") + note("C", 8, "half") +
        "<backup><duration>8</duration></backup>" + note("A", 4, "quarter", "", "2") +
        words("solo", "<voice>2</voice>") + note("B", 4, "quarter", "", "2") + "</measure>"));
    EXPECT_FALSE(measure_of(score, 0).events[0].note().text.has_value());
    EXPECT_EQ(score.staves[0].voices[1].measures[0].events[1].note().text, "solo");
}

TEST(MusicXMLNotationDetails, LengthsWithoutOneValueBecomeTiedNotes) {
    // The note has no type, so its value must come from the duration: 20 divisions are five
    // quarters, or 5/4. No single value has that length, and it is split, longest part first, into
    // 16 + 4: a whole tied to a quarter.
    const MusicXMLImport read = import_musicxml_bytes(document(
        "<measure>" + attributes("5", "4") +
        "<note><pitch><step>G</step><octave>4</octave></pitch><duration>20</duration>"
        "<voice>1</voice></note></measure>"));
    const std::vector<Event>& events = measure_of(read.score, 0).events;
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].duration(), Duration::WHOLE);
    // The tie is what keeps this one sounding note. Without the start here and the stop on the
    // second part, the note would be struck twice.
    EXPECT_TRUE(events[0].note().tie_start);
    EXPECT_EQ(events[1].duration(), Duration::QUARTER);
    EXPECT_TRUE(events[1].note().tie_stop);
    EXPECT_EQ(warning_keys(read), std::vector<std::string>{"import_length_tied@1:1"});
}

TEST(MusicXMLNotationDetails, DivisionsGrowForNonupletsAndNestedValues) {
    std::vector<Event> events;
    for (int i = 0; i < 9; ++i) {
        // Nine eighths in the time of eight last 1/8 * 8/9 = 1/9 each, so the nine of them fill
        // the 4/4 measure.
        events.push_back(quaver('c', {.tuplet_actual = 9, .tuplet_normal = 8}));
    }
    const Score score = one_measure(events);
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    // One of these notes is 4/9 of a quarter. With the usual 3360 divisions that is 1493.33, not a
    // whole number; with three times as many it is 10080 * 4/9 = 4480. Rounding would let the
    // voice drift away from the barline.
    EXPECT_EQ(xpath_texts(xml, "//divisions"), std::vector<std::string>{"10080"});
    EXPECT_EQ(xpath_texts(xml, "//note[1]/duration"), std::vector<std::string>{"4480"});
    expect_round_trips(score);
    // A plain score keeps the usual divisions.
    EXPECT_EQ(xpath_texts(parsed(musicxml_bytes(one_measure({quaver('c')}))), "//divisions"),
              std::vector<std::string>{"3360"});
}

TEST(MusicXMLNotationDetails, FingeringsAreReadAndWrittenPerTone) {
    // Used for the lower tone of the chord and again for the single note of the second measure.
    // The chord's upper tone spells out its own finger, 3.
    const std::string finger = "<notations><technical><fingering>1</fingering></technical>"
                               "</notations>";
    const Score score = musicxml_from_bytes(document(
        "<measure>" + attributes("2", "4") + note("C", 8, "half", finger) +
        note("E", 8, "half",
             "<chord/><notations><technical><fingering>3</fingering></technical></notations>") +
        "</measure><measure>" + note("D", 8, "half", finger) + "</measure>"));
    // A chord keeps its fingers in one string, in the order of its tones and separated by a space.
    EXPECT_EQ(measure_of(score, 0).events[0].note().fingering, "1 3");
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    // The string is split again on export, so "1 3" gives two elements. The third one belongs to
    // the D of the second measure.
    EXPECT_EQ(xpath_texts(xml, "//technical/fingering"), (std::vector<std::string>{"1", "3", "1"}));
    expect_round_trips(score);
}

TEST(MusicXMLNotationDetails, RehearsalMarksBelongToEveryStaff) {
    // The mark stands in the first part alone, at measure 2. The Oboe has no direction of its own,
    // so its mark can only come from the Flute.
    const std::string two_parts =
        "<?xml version=\"1.0\"?><score-partwise version=\"4.0\"><part-list>"
        "<score-part id=\"P1\"><part-name>Flute</part-name></score-part>"
        "<score-part id=\"P2\"><part-name>Oboe</part-name></score-part></part-list>"
        "<part id=\"P1\"><measure>" +
        attributes("1", "4") + note("C", 4, "quarter") + "</measure><measure>" +
        "<direction><direction-type><rehearsal>B</rehearsal></direction-type></direction>" +
        note("D", 4, "quarter") + "</measure></part><part id=\"P2\"><measure>" +
        attributes("1", "4") + note("E", 4, "quarter") + "</measure><measure>" +
        note("F", 4, "quarter") + "</measure></part></score-partwise>";
    const Score score = musicxml_from_bytes(two_parts);
    EXPECT_EQ(measure_of(score, 1, 0).rehearsal_mark, "B");
    EXPECT_EQ(measure_of(score, 1, 1).rehearsal_mark, "B");
    // The mark is spread across the staves but not across the measures: measure 1 stays without
    // one.
    EXPECT_TRUE(measure_of(score, 0, 1).rehearsal_mark.empty());
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    // On export the mark is written once, in the first part, although both staves hold it. The
    // round trip below works because the reader spreads it again; writing it in both parts would
    // repeat it in the score.
    EXPECT_EQ(xpath_texts(xml, "//part[@id='P1']/measure[2]//rehearsal"),
              std::vector<std::string>{"B"});
    EXPECT_TRUE(xpath_texts(xml, "//part[@id='P2']//rehearsal").empty());
    expect_round_trips(score);
    // An empty mark leaves its key out of the dictionary, so code that reads the dictionary must
    // cope with the key being absent.
    EXPECT_FALSE(measure_to_dict(measure_of(score, 0)).contains("rehearsal_mark"));
    EXPECT_EQ(measure_to_dict(measure_of(score, 1)).at("rehearsal_mark"), "B");
}

// Takes the complete markup of the direction, where `words` and `dynamic` build theirs from a bare
// text or mark.
std::string direction_of(const std::string& type) {
    return "<direction><direction-type>" + type + "</direction-type></direction>";
}

TEST(MusicXMLNotationDetails, OctaveLinesAndPedalMarksSpanTheirNotes) {
    // The starts stand before their first note and the stops after their last. The first octave
    // stop and the pedal change stand at time 8, where D ends and E begins, so the reader must
    // tell an end from a start to pick the right note.
    const Score score = musicxml_from_bytes(document(
        "<measure>" + attributes("3", "4") +
        direction_of("<octave-shift type=\"down\" size=\"8\"/>") +
        direction_of("<pedal type=\"start\" line=\"yes\"/>") + note("C", 4, "quarter") +
        note("D", 4, "quarter") + direction_of("<octave-shift type=\"stop\" size=\"8\"/>") +
        direction_of("<pedal type=\"change\" line=\"yes\"/>") + note("E", 4, "quarter") +
        direction_of("<pedal type=\"stop\" line=\"yes\"/>") + "</measure><measure>" +
        direction_of("<octave-shift type=\"up\" size=\"15\"/>") + note("F", 12, "half", "<dot/>") +
        direction_of("<octave-shift type=\"stop\" size=\"15\"/>") + "</measure>"));
    const std::vector<Event>& events = measure_of(score, 0).events;
    // MusicXML names the direction in which the written notes are moved: "down" with size 8 is
    // notated below its sound and so reads 8va. "up" with size 15 is the opposite case, 15mb.
    EXPECT_EQ(events[0].note().octave_shift_start, "8va");
    EXPECT_TRUE(events[0].note().pedal_start);
    // Unlike words, which go to the note that starts at their time, a stop belongs to the note
    // before it: D, not E.
    EXPECT_TRUE(events[1].note().octave_shift_stop);
    // A pedal change is both an end and a new start. It becomes a stop on D and a start on E, and
    // E also takes the final stop.
    EXPECT_TRUE(events[1].note().pedal_stop);
    EXPECT_TRUE(events[2].note().pedal_start);
    EXPECT_TRUE(events[2].note().pedal_stop);
    const Note& low = measure_of(score, 1).events[0].note();
    EXPECT_EQ(low.octave_shift_start, "15mb");
    EXPECT_TRUE(low.octave_shift_stop);
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    EXPECT_EQ(xpath_texts(xml, "//octave-shift/@type"),
              (std::vector<std::string>{"down", "stop", "up", "stop"}));
    // The change is not stored as such, so it is written as a stop followed by a start. The three
    // pedal marks that were read thus become four.
    EXPECT_EQ(xpath_texts(xml, "//pedal/@type"),
              (std::vector<std::string>{"start", "stop", "start", "stop"}));
    expect_round_trips(score);
}

TEST(MusicXMLNotationDetails, FiguredBassBecomesTextAndTrillLinesTrillsWithWarnings) {
    // The figured bass stands before the note it belongs to, and the wavy line has no trill mark
    // beside it. Neither is kept in its own form, hence one warning for each.
    const MusicXMLImport read = import_musicxml_bytes(document(
        "<measure>" + attributes("2", "4") +
        "<figured-bass><figure><figure-number>6</figure-number></figure><figure><prefix>sharp"
        "</prefix><figure-number>4</figure-number></figure></figured-bass>" +
        note("C", 4, "quarter") +
        note("D", 4, "quarter",
             "<notations><ornaments><wavy-line type=\"start\"/></ornaments></notations>") +
        "</measure>"));
    const std::vector<Event>& events = measure_of(read.score, 0).events;
    // The figures are joined by a slash from first to last, and the sharp prefix becomes "#" in
    // front of its number, which gives "6/#4".
    EXPECT_EQ(events[0].note().text, "6/#4");
    EXPECT_EQ(events[1].note().articulations, std::vector<std::string>{"trill"});
    EXPECT_EQ(warning_keys(read), (std::vector<std::string>{"import_figured_bass_as_text@1:1",
                                                            "import_wavy_line_as_trill@1:1"}));
}

}  // namespace
}  // namespace brevino

namespace brevino {
namespace {

TEST(MusicXMLNotationDetails, CommonAndCutTimeKeepTheirSymbol) {
    const std::string common =
        "<attributes><divisions>4</divisions><time symbol=\"common\"><beats>4</beats>"
        "<beat-type>4</beat-type></time></attributes>";
    // These attributes give no divisions, so the four a quarter of the first measure still hold,
    // and 16 fills the 2/2 measure as it fills the 4/4 ones.
    const std::string cut =
        "<attributes><time symbol=\"cut\"><beats>2</beats>"
        "<beat-type>2</beat-type></time></attributes>";
    const Score score = musicxml_from_bytes(
        document("<measure>" + common + note("C", 16, "whole") + "</measure><measure>" +
                 note("D", 16, "whole") + "</measure><measure>" + cut + note("E", 16, "whole") +
                 "</measure>"));
    EXPECT_EQ(measure_of(score, 0).time_symbol, "common");
    // The second measure has no time element and takes over the symbol along with the meter.
    // Without that, the measure would seem to change from the symbol to plain numbers.
    EXPECT_EQ(measure_of(score, 1).time_symbol, "common");
    EXPECT_EQ(measure_of(score, 2).time_symbol, "cut");
    const pugi::xml_document xml = parsed(musicxml_bytes(score));
    // Three measures give two symbols: the signature is written where it changes, not in each
    // measure.
    EXPECT_EQ(xpath_texts(xml, "//time/@symbol"), (std::vector<std::string>{"common", "cut"}));
    expect_round_trips(score);
    EXPECT_FALSE(measure_to_dict(Measure{}).contains("time_symbol"));
}

}  // namespace
}  // namespace brevino

namespace brevino {
namespace {

// The signs print shows, courtesy ones included, survive an export: a
// natural on a c after a c sharp of the measure before, a sharp the key implies.
TEST(MusicXMLNotationDetails, PrintedAccidentalsAreWrittenBack) {
    // The sharp in the first measure is needed for reading the pitch. The natural in the second is
    // a courtesy, as an accidental loses its force at the barline, so it could not be worked out
    // from the pitches and has to be stored.
    const Score score = musicxml_from_bytes(document(
        "<measure>" + attributes("1", "4") +
        "<note><pitch><step>C</step><alter>1</alter><octave>4</octave></pitch><duration>4"
        "</duration><voice>1</voice><type>quarter</type><accidental>sharp</accidental></note>"
        "</measure><measure>"
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration>"
        "<voice>1</voice><type>quarter</type><accidental>natural</accidental></note></measure>"));
    // The note lists the pitches whose sign is printed, and the pitch itself tells which sign it
    // is: an unaltered c in the list means a natural.
    ASSERT_EQ(measure_of(score, 1).events[0].note().printed_accidentals,
              std::vector<Pitch>{Pitch('c', 4)});
    // The first sign would be written in any case, since c sharp is not in the key. The natural
    // shows that the writer uses the stored list.
    EXPECT_EQ(xpath_texts(parsed(musicxml_bytes(score)), "//accidental"),
              (std::vector<std::string>{"sharp", "natural"}));
    expect_round_trips(score);
}

}  // namespace
}  // namespace brevino
