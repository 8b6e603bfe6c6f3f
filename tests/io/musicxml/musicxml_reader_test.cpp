/*
 * Feeds small MusicXML documents, built from strings, to the reader and checks the score, the
 * warnings or the error text that comes back. Most tests are tables: a row holds a fragment and
 * its expected result, and a loop wraps the fragment in a document, reads it and compares. Helpers
 * build notes, measures and ZIP archives, and others turn a measure's events into a short string
 * to compare. Failures are checked in Czech through what() and in English through the message's
 * translated text. The last tests go through files on disk, compressed ones and a folder of shared
 * samples that may be absent.
 */
#include "io/musicxml/musicxml_reader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>

#include "i18n/translator.h"

#include "support/test_scores.h"

namespace brevino {
namespace {

// The name Flute comes back in the expected texts of warnings and errors, as in "Part 1 (Flute)",
// so changing it here breaks those tests.
const std::string PART_LIST =
    R"(<part-list><score-part id="P1"><part-name>Flute</part-name></score-part></part-list>)";

// A partwise document with one part made of the given measure elements.
std::string document(const std::string& measures, const std::string& part_list = PART_LIST) {
    // A caller that passes its own part list has to keep the id P1, since the part below refers to
    // it.
    return "<?xml version=\"1.0\"?><score-partwise version=\"4.0\">" + part_list +
           "<part id=\"P1\">" + measures + "</part></score-partwise>";
}

std::string note(const std::string& step, const std::string& extra = "",
                 const std::string& type = "quarter") {
    // The duration is 1 whatever the type says, so these notes suit tests where the written type
    // decides the length. The extra elements go in after the duration even where the format would
    // have them earlier, as with chord; the reader has to find them by name, not by place.
    return "<note><pitch><step>" + step +
           "</step><octave>4</octave></pitch><duration>1</duration>" + extra + "<type>" + type +
           "</type></note>";
}

// Looks at the first staff. Measure and voice count from 0, so voice 1 is the staff's second
// voice, whatever number the document gave it.
const Measure& measure_of(const Score& score, std::size_t index, std::size_t voice = 0) {
    return score.staves[0].voices[voice].measures[index];
}

// The check receives the finished score, so a row can hold only a document that reads without an
// error. Documents that must fail have tables of their own further down.
struct ReadCase {
    const char* name;
    std::string xml;
    std::function<void(const Score&)> check;
};

TEST(MusicXMLReader, ReadsTheRulesOfTheFormat) {
    const std::vector<ReadCase> cases = {
        {"rests without type take their length from divisions set once",
         document("<measure><attributes><divisions>480</divisions></attributes>" +
                  note("C", "", "whole") +
                  "</measure><measure><note><rest/><duration>1920</duration></note></measure>"),
         [](const Score& s) { EXPECT_EQ(measure_of(s, 1).events[0].duration(), Duration::WHOLE); }},
        {"chord notes join the first; a tie on one of them stays on its tone",
         document("<measure>" + note("C") + note("E", "<chord/><tie type=\"start\"/>") +
                  note("G", "<chord/>") + "</measure>"),
         [](const Score& s) {
             const Note& chord = measure_of(s, 0).events.at(0).note();
             // Three note elements give one event, because a note marked as a chord tone adds its
             // pitch to the event before it and takes no time of its own.
             EXPECT_EQ(measure_of(s, 0).events.size(), 1U);
             EXPECT_EQ(chord.pitches, (std::vector<Pitch>{Pitch('c'), Pitch('e'), Pitch('g')}));
             EXPECT_TRUE(chord.tie_start);
             // The flag covers the whole chord, while this list says which tones are really tied:
             // of c, e and g only e carries the tie.
             EXPECT_EQ(chord.tie_start_pitches, std::vector<Pitch>{Pitch('e')});
         }},
        {"a slur on any tone of a chord belongs to the chord",
         document("<measure>" + note("C") +
                  note("E", "<chord/><notations><slur type=\"start\"/></notations>") + note("D") +
                  note("F", "<chord/><notations><slur type=\"stop\"/></notations>") + "</measure>"),
         [](const Score& s) {
             // Both slur marks are written on the second tone of their chord, E and F, yet they
             // are found on events 0 and 1, the chords C-E and D-F.
             EXPECT_TRUE(measure_of(s, 0).events.at(0).note().slur_start);
             EXPECT_TRUE(measure_of(s, 0).events.at(1).note().slur_stop);
         }},
        {"words go to the next note, not to a rest",
         document("<measure><direction><direction-type><words>Allegro</words></direction-type></"
                  "direction>"
                  "<note><rest/><duration>1</duration><type>quarter</type></note>" +
                  note("D") + "</measure>"),
         [](const Score& s) { EXPECT_EQ(measure_of(s, 0).events[1].note().text, "Allegro"); }},
        {"forward repeat marks the measure before; with a backward one it is both",
         document("<measure>" + note("C") + "</measure><measure>" + note("C") +
                  "<barline location=\"right\"><repeat "
                  "direction=\"backward\"/></barline></measure><measure>" +
                  note("C") +
                  "<barline location=\"left\"><repeat direction=\"forward\"/></barline></measure>"
                  "<measure><barline><repeat direction=\"forward\"/></barline></measure>"),
         [](const Score& s) {
             // A forward repeat is stored as the end barline of the measure before it. The third
             // measure's forward therefore meets the second measure's own backward and makes it
             // "repeat_both"; the fourth measure's forward lands on the third, which has no
             // backward, and gives "repeat_start".
             EXPECT_EQ(measure_of(s, 1).end_barline, "repeat_both");
             EXPECT_EQ(measure_of(s, 2).end_barline, "repeat_start");
         }},
        {"voice numbers 1 and 5 become voices 1 and 2; a late voice is padded",
         document("<measure>" + note("C") + "</measure><measure/><measure>" +
                  note("D", "<voice>5</voice>") + "</measure>"),
         [](const Score& s) {
             // The lines below index the second voice, so the test has to stop here if it is
             // missing.
             ASSERT_EQ(s.staves[0].voices.size(), 2U);
             EXPECT_EQ(s.staves[0].voices[1].number, 2);
             // The second voice first sounds in the third measure. The two empty measures ahead of
             // it keep one index pointing at the same measure in both voices.
             EXPECT_TRUE(measure_of(s, 0, 1).events.empty());
             EXPECT_TRUE(measure_of(s, 1, 1).events.empty());
             EXPECT_EQ(measure_of(s, 2, 1).events.size(), 1U);
         }},
        {"implicit first measure is a pickup of its length",
         document("<measure implicit=\"yes\">" + note("C") + "</measure>"),
         [](const Score& s) { EXPECT_EQ(measure_of(s, 0).capacity(), Fraction(1, 4)); }},
        {"tempo is clamped to 400",
         document("<measure><direction><sound tempo=\"500\"/></direction>" + note("C") +
                  "</measure>"),
         [](const Score& s) { EXPECT_EQ(s.tempo_bpm, 400); }},
        {"no tempo gives 120, no midi-instrument gives program 0, volume 100, pan 64",
         document("<measure>" + note("C") + "</measure>"),
         [](const Score& s) {
             // None of these four values stands in the document; each is what the reader falls
             // back on.
             EXPECT_EQ(s.tempo_bpm, 120);
             EXPECT_EQ(s.staves[0].midi_program, 0);
             EXPECT_EQ(s.staves[0].volume, 100);
             EXPECT_EQ(s.staves[0].pan, 64);
         }},
        {"harmony gives a chord symbol to the next note",
         document(
             "<measure><harmony><root><root-step>B</root-step><root-alter>-1</root-alter></root>"
             "<kind text=\"m7\">minor-seventh</kind></harmony>" +
             note("B") + "</measure>"),
         [](const Score& s) { EXPECT_EQ(measure_of(s, 0).events[0].note().chord_symbol, "Bbm7"); }},
        {"a percussion clef keeps the clef; an octave shift still reads as treble",
         document("<measure><attributes><clef><sign>F</sign><line>4</line></clef></attributes>" +
                  note("C") +
                  "</measure><measure><attributes><clef><sign>percussion</sign></clef></"
                  "attributes></measure>"
                  "<measure><attributes><clef><sign>G</sign><line>2</line><clef-octave-change>-1"
                  "</clef-octave-change></clef></attributes></measure>"),
         [](const Score& s) {
             // The first measure's clef becomes the staff's own. Later ones are stored as changes
             // on their measure, and the percussion sign leaves that field unset.
             EXPECT_EQ(s.staves[0].clef, "bass");
             EXPECT_FALSE(measure_of(s, 1).clef_change);
             EXPECT_EQ(measure_of(s, 2).clef_change, "treble");
         }},
        {"namespaced elements are read by their local name",
         "<x:score-partwise xmlns:x=\"urn:x\"><x:part-list><x:score-part "
         "id=\"P1\"><x:part-name>Oboe"
         "</x:part-name></x:score-part></x:part-list><x:part "
         "id=\"P1\"><x:measure/></x:part></x:score-partwise>",
         [](const Score& s) { EXPECT_EQ(s.staves[0].name, "Oboe"); }},
        {"part list values: program, percussion sounds, mixer",
         document("<measure><note><unpitched><display-step>E</display-step><display-octave>4</"
                  "display-octave>"
                  "</unpitched><duration>1</duration><instrument "
                  "id=\"P1-X\"/><type>quarter</type></note></measure>",
                  "<part-list><score-part id=\"P1\"><part-name>Drums</part-name><midi-instrument "
                  "id=\"P1-X\">"
                  "<midi-channel>10</midi-channel><midi-program>1</midi-program><midi-unpitched>43"
                  "</midi-unpitched><volume>50</volume><pan>-90</pan></midi-instrument></"
                  "score-part></part-list>"),
         [](const Score& s) {
             EXPECT_TRUE(s.staves[0].percussion);
             // MusicXML counts midi-unpitched from 1, while MIDI keys count from 0, so 43 is
             // stored as 42. The key "e4" is made of the note's display step and octave, and the
             // note finds its sound through the instrument id P1-X.
             EXPECT_EQ(s.staves[0].percussion_map, (PercussionMap{{"e4", 42}}));
             // Volume in the document is a percentage and becomes a MIDI value up to 127: 50
             // percent is 63.5, rounded to 64.
             EXPECT_EQ(s.staves[0].volume, 64);
             // The document's pan runs from -90 at the far left through 0 in the middle. The far
             // left becomes 1 on the scale whose default is 64.
             EXPECT_EQ(s.staves[0].pan, 1);
         }},
        {"key, time and transposition; later keys are changes",
         document(
             "<measure><attributes><key><fifths>-3</fifths></key><time><beats>6</beats><beat-type>8"
             "</beat-type></time><transpose><chromatic>-2</chromatic></transpose></attributes></"
             "measure>"
             "<measure><attributes><key><fifths>-3</fifths></key><time><beats>3+x</beats></time>"
             "</attributes></measure>"),
         [](const Score& s) {
             // The first measure's key and transposition describe the staff as a whole and are
             // stored there.
             EXPECT_EQ(s.staves[0].key_signature, -3);
             EXPECT_EQ(s.staves[0].transposition, -2);
             EXPECT_EQ(measure_of(s, 0).numerator, 6);
             // The second measure states the same key again, and it is still recorded as a change;
             // the reader doesn't compare it with the key in force.
             EXPECT_EQ(measure_of(s, 1).key_signature_change, -3);
             // "3+x" is no number of beats, so the 6 of the measure before stays in force. The
             // measure is still marked as having stated a time signature.
             EXPECT_EQ(measure_of(s, 1).numerator, 6);
             EXPECT_TRUE(measure_of(s, 1).time_signature_explicit);
         }},
        {"voltas run from their start to their stop",
         document("<measure><barline><ending number=\"1, 2\" "
                  "type=\"start\"/></barline></measure><measure/>"
                  "<measure><barline><ending number=\"1, 2\" "
                  "type=\"stop\"/></barline></measure><measure/>"),
         [](const Score& s) {
             // This measure has no ending element, so its numbers are carried over from the start.
             // The measure with the stop still belongs to the volta, and the one after it doesn't.
             EXPECT_EQ(measure_of(s, 1).volta_numbers, (std::vector<int>{1, 2}));
             EXPECT_EQ(measure_of(s, 2).volta_numbers, (std::vector<int>{1, 2}));
             EXPECT_TRUE(measure_of(s, 3).volta_numbers.empty());
         }},
        {"tablature tuning from staff-details",
         document("<measure><attributes><staff-details><staff-tuning "
                  "line=\"1\"><tuning-step>D</tuning-step>"
                  "<tuning-octave>2</tuning-octave></staff-tuning><staff-tuning "
                  "line=\"2\"><tuning-step>A"
                  "</tuning-step><tuning-octave>2</tuning-octave></staff-tuning></staff-details></"
                  "attributes>"
                  "</measure>"),
         [](const Score& s) {
             EXPECT_EQ(s.staves[0].notation_style, "tablature");
             // The strings are MIDI key numbers in the order of the staff lines: D in octave 2 is
             // 12 * 3 + 2 = 38 and A is 12 * 3 + 9 = 45.
             EXPECT_EQ(s.staves[0].tuning, (std::vector<int>{38, 45}));
         }},
        {"notations: ties, slurs, articulations, ornaments, lyric, dynamics",
         document(
             "<measure><direction><direction-type><dynamics><ff/></dynamics></direction-type></"
             "direction>" +
             note("C", "<tie type=\"stop\"/>") +
             "<note><pitch><step>D</step><alter>-1.5</alter><octave>5</octave></pitch><duration>1</"
             "duration>"
             "<type>eighth</type><dot/><time-modification><actual-notes>3</"
             "actual-notes><normal-notes>2"
             "</normal-notes></time-modification><notations><slur type=\"start\"/><articulations>"
             "<strong-accent/><staccato/></articulations><fermata/><ornaments><trill-mark/"
             "><other-ornament>"
             "schleifer</other-ornament><wavy-line/></ornaments><arpeggiate/></"
             "notations><lyric><text>la"
             "</text></lyric></note></measure>"),
         [](const Score& s) {
             const Note& first = measure_of(s, 0).events[0].note();
             EXPECT_TRUE(first.tie_stop);
             EXPECT_EQ(first.dynamics, (std::vector<std::string>{"ff"}));
             const Note& second = measure_of(s, 0).events[1].note();
             // The alteration of -1.5 loses its fraction and becomes a single flat.
             EXPECT_EQ(second.pitches[0], Pitch('d', 5, -1));
             EXPECT_TRUE(second.dotted);
             EXPECT_EQ(second.tuplet_actual, 3);
             EXPECT_TRUE(second.slur_start);
             // The names come from several places in the notations, in one list: strong-accent is
             // called "marcato", and the fermata, trill and arpeggio join the articulations. The
             // other-ornament and the wavy line leave nothing in it.
             EXPECT_EQ(
                 second.articulations,
                 (std::vector<std::string>{"marcato", "staccato", "fermata", "trill", "arpeggio"}));
             EXPECT_EQ(second.lyric, "la");
             // The ff was used up by the first note. Were it kept pending, it would be repeated on
             // the notes that follow.
             EXPECT_TRUE(second.dynamics.empty());
         }},
    };
    for (const ReadCase& item : cases) {
        SCOPED_TRACE(item.name);
        item.check(musicxml_from_bytes(item.xml));
    }
}

// The mend: jumps and marks come from whole words only.
TEST(MusicXMLReader, NavigationComesFromWholeWords) {
    // Each row gives the words, the expected marker and the expected jump, with an empty string
    // for none. Rows such as "winds only", "odchod" and "refined, codas" hold ds, dc, fine and
    // coda inside longer words and must give nothing. "D.C.al Fine" shows that a missing space
    // after the dots does no harm, and "Fine D.C. al Fine" that one text can give both a marker
    // and a jump. The escaped strings are musical signs in UTF-8 that count like the words.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"D.S. al Coda", "", "ds_al_coda"},
        {"D.S. al Fine", "", "ds_al_fine"},
        {"To Coda", "", "to_coda"},
        {"Fine", "fine", ""},
        {"Coda", "coda", ""},
        {"Segno", "segno", ""},
        {"D.C.", "", "dc"},
        {"Da Capo al Fine", "", "dc_al_fine"},
        {"dal segno", "", "ds"},
        {"Dal Segno al Fine", "", "ds_al_fine"},
        {"both hands", "", ""},
        {"winds only", "", ""},
        {"odchod", "", ""},
        {"refined, codas", "", ""},
        {"D.C.al Fine", "", "dc_al_fine"},
        {"D.S.al Coda", "", "ds_al_coda"},
        {"DS al Coda", "", "ds_al_coda"},
        {"D.S. al \xF0\x9D\x84\x8C", "", "ds_al_coda"},
        {"Fine D.C. al Fine", "fine", "dc_al_fine"},
        {"\xF0\x9D\x84\x8B", "segno", ""},
    };
    for (const auto& [words, marker, jump] : cases) {
        SCOPED_TRACE(words);
        // The measure holds no note at all, so the mark has to go to the measure itself and can't
        // wait for a note as ordinary words do.
        const Score score =
            musicxml_from_bytes(document("<measure><direction><direction-type><words>" + words +
                                         "</words></direction-type></direction></measure>"));
        EXPECT_EQ(measure_of(score, 0).navigation_marker, marker);
        EXPECT_EQ(measure_of(score, 0).navigation_jump, jump);
    }
}

TEST(MusicXMLReader, SignsGiveTheirMarkers) {
    // A segno is accepted both from a direction and from a barline. The last row has words and a
    // sound element in one direction, and the result must be the marker, not a jump.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<direction><direction-type><segno/></direction-type></direction>", "segno"},
        {"<direction><direction-type><coda/></direction-type></direction>", "coda"},
        {"<barline location=\"left\"><segno/></barline>", "segno"},
        {"<direction><direction-type><words>Al fine</words></direction-type>"
         "<sound fine=\"yes\"/></direction>",
         "fine"},
    };
    for (const auto& [element, marker] : cases) {
        SCOPED_TRACE(element);
        const Score score =
            musicxml_from_bytes(document("<measure>" + element + note("C") + "</measure>"));
        EXPECT_EQ(measure_of(score, 0).navigation_marker, marker);
    }
}

TEST(MusicXMLReader, SoundsStateJumpsTheWordsDoNotName) {
    // Only dacapo is a yes here; dalsegno and tocoda carry a label such as "segno1", so any
    // reading of them as yes or no would miss the jump.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<sound dacapo=\"yes\"/>", "dc"},
        {"<sound dalsegno=\"segno1\"/>", "ds"},
        {"<sound tocoda=\"coda1\"/>", "to_coda"},
    };
    for (const auto& [sound, jump] : cases) {
        SCOPED_TRACE(sound);
        const Score score = musicxml_from_bytes(
            document("<measure><direction><direction-type><words>&#x1D10A;</words>"
                     "</direction-type>" +
                     sound + "</direction>" + note("C") + "</measure>"));
        EXPECT_EQ(measure_of(score, 0).navigation_jump, jump);
    }
}

// Each voice's events as "C/1/4 r/1/2": step (or r for a rest) and length.
std::string events_of(const Measure& measure) {
    // Events are parted by one space, with none at the front, so an empty measure gives an empty
    // string.
    std::string out;
    for (const Event& event : measure.events) {
        out += out.empty() ? "" : " ";
        // as_note() gives null for a rest, and that is what tells the two kinds apart here.
        const Note* note = event.as_note();
        // Only the first pitch is shown, so a chord looks like its first tone in these strings.
        out += note != nullptr ? std::string(1, note->pitches[0].step()) : std::string("r");
        // Lengths are fractions of a whole note, and a whole number prints without a denominator:
        // a whole note is "c/1", a half "c/1/2".
        out += "/" + event.length().str();
    }
    return out;
}

TEST(MusicXMLReader, ForwardLeavesSilentTimeInItsVoice) {
    // Notes whose "duration" agrees with their type, one division a quarter.
    const auto timed = [](const std::string& step, const std::string& type, int quarters,
                          const std::string& voice = "1") {
        return "<note><pitch><step>" + step + "</step><octave>4</octave></pitch><duration>" +
               std::to_string(quarters) + "</duration><voice>" + voice + "</voice><type>" + type +
               "</type></note>";
    };
    // Goes back four quarters, the full length of a 4/4 measure, so that what follows starts at
    // the beginning again.
    const std::string backup = "<backup><duration>4</duration></backup>";
    // Each row lists one string for each voice. In the third, a half note and a forward of 6
    // quarters would reach 8 quarters, but only the remaining half of the 4/4 measure becomes a
    // rest. The huge forwards are likewise held to one whole rest, and a note placed after one
    // follows that rest. In the last row no note comes after the forward, so the full voice gets
    // no rest.
    const std::vector<std::tuple<const char*, std::string, std::vector<std::string>>> cases = {
        {"a gap inside a voice",
         timed("C", "quarter", 1) + "<forward><duration>2</duration></forward>" +
             timed("D", "quarter", 1),
         {"c/1/4 r/1/2 d/1/4"}},
        {"a second voice that starts late",
         timed("C", "whole", 4) + backup +
             "<forward><voice>2</voice><duration>2</duration></forward>" +
             timed("E", "half", 2, "2"),
         {"c/1", "r/1/2 e/1/2"}},
        {"silent time at the end of a voice stays inside the measure",
         timed("C", "half", 2) + "<forward><duration>6</duration></forward>",
         {"c/1/2 r/1/2"}},
        {"a forward far beyond the measure leaves no more than the measure",
         "<forward><duration>2000000000</duration></forward>",
         {"r/1"}},
        {"nor before a note placed far beyond it",
         "<forward><duration>2000000000</duration></forward>" + timed("C", "quarter", 1),
         {"r/1 c/1/4"}},
        {"a backup and forward that only place a direction add nothing",
         timed("C", "whole", 4) + backup + "<forward><duration>2</duration></forward>" +
             "<direction><direction-type><words>cresc.</words></direction-type></direction>" +
             "<backup><duration>2</duration></backup>",
         {"c/1"}},
    };
    for (const auto& [name, content, voices] : cases) {
        SCOPED_TRACE(name);
        const Score score = musicxml_from_bytes(document("<measure>" + content + "</measure>"));
        std::vector<std::string> read;
        for (std::size_t voice = 0; voice < score.staves[0].voices.size(); ++voice) {
            read.push_back(events_of(measure_of(score, 0, voice)));
        }
        // Comparing whole lists also fixes the number of voices, so a stray extra voice fails the
        // case as well.
        EXPECT_EQ(read, voices);
    }
}

std::string measure_in(const std::string& beats, const std::string& beat_type,
                       const std::string& content) {
    // With 8 divisions to the quarter, a half lasts 16, a 3/4 measure 24 and a 4/4 measure 32; the
    // durations in the callers' content count in these units.
    return "<measure><attributes><divisions>8</divisions><time><beats>" + beats +
           "</beats><beat-type>" + beat_type + "</beat-type></time></attributes>" + content +
           "</measure>";
}

TEST(MusicXMLReader, AVoiceThatStartsLateKeepsTheEarlierMeters) {
    // The second voice first sounds in measure 3, after a change of meter
    // and key: its empty measures before that have the meter of their time.
    const std::string second_voice =
        "<backup><duration>16</duration></backup>"
        "<note><pitch><step>E</step><octave>4</octave></pitch><duration>16</duration>"
        "<voice>2</voice><type>half</type></note>";
    // The third measure states no divisions, so the 8 from the earlier ones still hold and its 16
    // is a half note. The backup of 16 returns to the start of the measure, where the second voice
    // enters.
    const Score score = musicxml_from_bytes(document(
        measure_in("3", "4", "<note><rest/><duration>24</duration></note>") +
        measure_in("3", "4", "<note><rest/><duration>24</duration></note>") +
        "<measure><attributes><key><fifths>-1</fifths></key><time><beats>2</beats>"
        "<beat-type>2</beat-type></time></attributes>"
        "<note><rest/><duration>16</duration></note>" + second_voice + "</measure>"));
    const Voice& late = score.staves[0].voices.at(1);
    ASSERT_EQ(late.measures.size(), 3U);
    for (const std::size_t index : {0U, 1U}) {
        EXPECT_EQ(late.measures[index].numerator, 3) << index;
        EXPECT_EQ(late.measures[index].denominator, 4) << index;
        EXPECT_TRUE(late.measures[index].events.empty()) << index;
        // The key changes only in the third measure, so a change found here would mean the padding
        // was copied from the wrong place.
        EXPECT_FALSE(late.measures[index].key_signature_change) << index;
    }
    // From the measure where it enters, the late voice carries the new meter and key change just
    // as the first voice does.
    EXPECT_EQ(late.measures[2].numerator, 2);
    EXPECT_EQ(late.measures[2].key_signature_change, -1);
}

TEST(MusicXMLReader, WholeMeasureRestsFillExactlyTheirMeasure) {
    // At 8 divisions to the quarter, 24 is 3/4, so the rest fills the measure although its type
    // says whole. The fourth row has no duration at all and still takes 3/4 from the meter. Where
    // no single value fits, the rest is split: 40 is 5/4, written as 1 + 1/4, and 60 is 15/8,
    // written as 3/2 + 3/8.
    const std::vector<std::tuple<std::string, std::string, std::string, std::string>> cases = {
        {"3", "4", "<note><rest/><duration>24</duration><type>whole</type></note>", "r/3/4"},
        {"2", "4", "<note><rest measure=\"yes\"/><duration>16</duration></note>", "r/1/2"},
        {"6", "8", "<note><rest measure=\"yes\"/><duration>24</duration><type>whole</type></note>",
         "r/3/4"},
        {"3", "4", "<note><rest/><type>whole</type></note>", "r/3/4"},
        {"5", "4", "<note><rest/><duration>40</duration></note>", "r/1 r/1/4"},
        {"15", "8", "<note><rest measure=\"yes\"/><duration>60</duration></note>", "r/3/2 r/3/8"},
        {"4", "4", "<note><rest/><duration>32</duration><type>whole</type></note>", "r/1"},
    };
    for (const auto& [beats, beat_type, rest, events] : cases) {
        SCOPED_TRACE(beats + "/" + beat_type + " " + rest);
        const MusicXMLImport read =
            import_musicxml_bytes(document(measure_in(beats, beat_type, rest)));
        EXPECT_EQ(events_of(measure_of(read.score, 0)), events);
        // Splitting a rest loses nothing that is heard, so no warning is expected here, unlike for
        // the notes in the next test.
        EXPECT_TRUE(read.warnings.empty());
    }
}

TEST(MusicXMLReader, LengthsWithoutANoteValueAreTiedOrTakeTheNearestAndWarnOnce) {
    // Read at 2 divisions to the quarter: 15 / 2 quarters is 15/8 of a whole note.
    const std::string odd_note =
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>15</duration></note>";
    // Read at 1024 divisions to the quarter, so 4096 to the whole: 113/4096 lies much closer to
    // 1/32, which is 128/4096, than to 1/64, which is 64/4096.
    const std::string tiny_note =
        "<note><pitch><step>D</step><octave>4</octave></pitch><duration>113</duration></note>";
    // Read at 12 divisions to the quarter: 2/12 of a quarter is 1/24 of a whole note. That is a
    // sixteenth in a triplet, 1/16 * 2/3, so this length does have a note value and must not warn.
    const std::string triplet =
        "<note><pitch><step>E</step><octave>4</octave></pitch><duration>2</duration>"
        "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
        "</time-modification></note>";
    const MusicXMLImport read = import_musicxml_bytes(document(
        "<measure><attributes><divisions>2</divisions></attributes>" + odd_note + odd_note +
        "</measure><measure><attributes><divisions>1024</divisions></attributes>" + tiny_note +
        "</measure><measure><attributes><divisions>12</divisions></attributes>" + triplet +
        "</measure>"));
    // 15/8 is a dotted whole and a dotted quarter, tied.
    EXPECT_EQ(events_of(measure_of(read.score, 0)), "c/3/2 c/3/8 c/3/2 c/3/8");
    // The tie runs inside each pair only: it starts on the dotted whole and stops on the dotted
    // quarter, which doesn't go on into the next odd note.
    EXPECT_TRUE(measure_of(read.score, 0).events[0].note().tie_start);
    EXPECT_TRUE(measure_of(read.score, 0).events[1].note().tie_stop);
    EXPECT_FALSE(measure_of(read.score, 0).events[1].note().tie_start);
    EXPECT_EQ(events_of(measure_of(read.score, 1)), "d/1/32");
    EXPECT_EQ(events_of(measure_of(read.score, 2)), "e/1/24");
    // Three notes have odd lengths, but the two equal ones in the first measure share a warning,
    // and the triplet adds none.
    ASSERT_EQ(read.warnings.size(), 2U);
    // Without a translator the text comes out in Czech; the same kind of warning is worded in
    // English below by passing one in.
    EXPECT_EQ(read.warnings[0].text(),
              "Délka noty 15/8 nemá jednu notovou hodnotu; je zapsána notami spojenými "
              "ligaturou. Osnova 1 (Flute), takt 1.");
    EXPECT_EQ(read.warnings[1].text(Translator("en")),
              "Note length 113/4096 has no note value; the nearest, 1/32, is used instead. "
              "Part 1 (Flute), measure 2.");
}

TEST(MusicXMLReader, ErrorsNameTheStaffAndMeasureInEitherLanguage) {
    // A note that is neither a rest nor has a pitch can't be placed, which makes it a handy fault
    // for the second measure.
    const std::string bad = "<note><duration>1</duration><type>quarter</type></note>";
    try {
        musicxml_from_bytes(
            document("<measure>" + note("C") + "</measure><measure>" + bad + "</measure>"));
        // Reached only when nothing was thrown. Without it, a reader that accepted the document
        // would pass the test unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const MusicXMLError& error) {
        EXPECT_STREQ(error.what(), "Nota nemá výšku. Osnova 1 (Flute), takt 2.");
        // The message is optional, so it is checked before the next line reaches into it.
        ASSERT_TRUE(error.message().has_value());
        EXPECT_EQ(error.message()->text(Translator("en")),
                  "The note has no pitch. Part 1 (Flute), measure 2.");
    }
}

TEST(MusicXMLReader, DecodesTheEncodingTheDocumentDeclares) {
    // "Dvořák" in windows-1250: ř is 0xF8, á 0xE1.
    const std::string title = "<movement-title>Dvo\xF8\xE1k</movement-title>";
    // The root's start tag is left out here, because each use below puts its own declaration and
    // start tag in front of the same bytes.
    const std::string body = title + PART_LIST + "<part id=\"P1\"><measure>" + note("C") +
                             "</measure></part></score-partwise>";
    const std::string declared =
        "<?xml version=\"1.0\" encoding=\"windows-1250\"?><score-partwise>" + body;
    EXPECT_EQ(musicxml_from_bytes(declared).title, "Dvořák");
    const std::string latin1 =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><score-partwise>" + body;
    // The same two bytes are other letters in ISO-8859-1, so the title must differ from the one
    // above. This shows that the declaration decides, not a guess from the content.
    EXPECT_EQ(musicxml_from_bytes(latin1).title, "Dvo\u00F8\u00E1k");
    try {
        musicxml_from_bytes("<?xml version=\"1.0\" encoding=\"x-no-such\"?><score-partwise>" +
                            body);
        ADD_FAILURE() << "no error";
    } catch (const MusicXMLError& error) {
        EXPECT_STREQ(error.what(), "Neznámé kódování souboru: x-no-such.");
    }
}

TEST(MusicXMLReader, SaysInEitherLanguageWhyBytesAreNoDocument) {
    // ASCII declared as two-byte text: converted, the declaration is gone.
    const std::string ucs2 =
        "<?xml version=\"1.0\" encoding=\"ucs2\"?><score-partwise><part-list/>"
        "<part id=\"P1\"><measure/></part></score-partwis>";
    // An odd number of bytes: the last one starts no whole character.
    const std::string odd = ucs2 + ">";
#ifdef _WIN32
    // Windows converts only its code pages: a two-byte encoding other than
    // UTF-16 is unknown there, which is as clear an answer.
    const std::string not_text = "Unknown file encoding: ucs2.";
    // The encoding itself is refused there, before the bytes are looked at, so the odd length
    // makes no difference.
    const std::string odd_byte = not_text;
#else
    // The first text has 112 bytes, an even number, so it converts cleanly into 56 two-byte
    // characters, none of which is markup. The shortened end tag is what keeps the count even; a
    // change to the text has to keep it so.
    const std::string not_text = "The file is not text in the encoding it declares, ucs2.";
    // Positions count from 0: the extra character makes 113 bytes, and the one left without a
    // partner is at 112.
    const std::string odd_byte =
        "Byte 112 of the file is not valid in the encoding it declares, ucs2.";
#endif
    // Byte 20 is the last character of the 21 in the text that breaks off. In the next row the
    // root's start tag takes bytes 0 to 15, and byte 18 is the first letter of the name in the
    // wrong end tag.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ucs2, not_text},
        {"<score-partwise><part",
         "The MusicXML document is not well formed: an element or attribute is malformed at "
         "byte 20."},
        {"<score-partwise></part>",
         "The MusicXML document is not well formed: an element is not closed, or closed by "
         "another tag, at byte 18."},
        {odd, odd_byte},
    };
    for (const auto& [bytes, english] : cases) {
        try {
            musicxml_from_bytes(bytes);
            ADD_FAILURE() << "no error";
        } catch (const MusicXMLError& error) {
            ASSERT_TRUE(error.message().has_value());
            EXPECT_EQ(error.message()->text(Translator("en")), english);
        }
    }
}

TEST(MusicXMLReader, FailsWithItsCzechTexts) {
    // The expected text is only the beginning of the message, because what follows, such as the
    // parser's detail or the staff and measure, varies with the document.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<score-partwise><part", "Neplatný MusicXML: "},
        {"<score-timewise/>", "Podporován je MusicXML typu score-partwise."},
        {"<score-partwise><part-list/></score-partwise>", "MusicXML neobsahuje žádnou osnovu."},
        {document("<measure><note><duration>1</duration><type>quarter</type></note></measure>"),
         "Nota nemá výšku."},
        {document("<measure><note><pitch><step>C</step><octave>x</octave></pitch><type>half</"
                  "type></note></measure>"),
         "Neplatná výška noty."},
        {document("<measure><note><unpitched><display-octave>?</display-octave></"
                  "unpitched><type>half</type>"
                  "</note></measure>"),
         "Neplatná výška bicí noty."},
        // The model's own checks, worded in Czech like the rest of the text.
        {document("<measure><note><pitch><step>H</step></pitch><type>half</type></note></measure>"),
         "Výška h není název noty od a do g. Osnova 1 (Flute), takt 1."},
        {document("<measure><note><pitch><step>C</step><octave>12</octave></pitch><type>half</"
                  "type></note></measure>"),
         "Oktáva musí být od 0 do 9. Osnova 1 (Flute), takt 1."},
    };
    for (const auto& [xml, text] : cases) {
        SCOPED_TRACE(xml);
        try {
            musicxml_from_bytes(xml);
            ADD_FAILURE() << "no error";
        } catch (const ValueError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(text)) << error.what();
        }
    }
}

// A ZIP archive of the given entries, in order.
std::string zip_bytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    const testing::ScratchDirectory dir;
    const std::string path = (dir / "a.zip").string();
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : entries) {
        // The last argument of 0 leaves the buffer with the caller, and libzip reads it only when
        // the archive is closed. The entries therefore have to stay alive and unchanged until
        // zip_close.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_file_add(archive, name.c_str(), source, 0);
    }
    // Nothing is written to the path before this call, so the file can be read back only after it.
    zip_close(archive);
    return testing::read_text(path);
}

TEST(MusicXMLReader, FindsTheScoreInCompressedFiles) {
    const testing::ScratchDirectory dir;
    const std::string score = document("<measure>" + note("E") + "</measure>");
    const std::string container =
        R"(<container><rootfiles><rootfile full-path="music/x.musicxml"/></rootfiles></container>)";
    // Each row gives a name, the file's bytes and the start of the expected error, empty when the
    // score must be found. A container that doesn't parse is passed over and the first fitting
    // entry is taken, but one that names an absent entry is an error even though another score is
    // there. "S.XML" shows that the case of an entry's extension doesn't matter.
    const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
        {"without container, first xml entry",
         zip_bytes({{"META-INF/other.xml", "x"}, {"score.xml", score}}), ""},
        {"named by the container",
         zip_bytes({{"META-INF/container.xml", container}, {"music/x.musicxml", score}}), ""},
        {"broken container falls back",
         zip_bytes({{"META-INF/container.xml", "<c"}, {"S.XML", score}}), ""},
        {"named entry missing",
         zip_bytes({{"META-INF/container.xml", container}, {"score.xml", score}}),
         "Soubor MXL nelze otevřít: "},
        {"no score entry", zip_bytes({{"readme.txt", "x"}}),
         "Komprimovaný MusicXML neobsahuje partituru."},
        {"not an archive", score, "Soubor MXL nelze otevřít: "},
    };
    // A missing compressed file is reported as a reader error and a missing plain one as a file
    // system error, so callers have to be ready for both.
    EXPECT_THROW(load_musicxml(dir / "missing.mxl"), MusicXMLError);
    EXPECT_THROW(load_musicxml(dir / "missing.xml"), std::filesystem::filesystem_error);
    for (const auto& [name, bytes, error] : cases) {
        SCOPED_TRACE(name);
        // Each row overwrites the same file. The upper-case extension has to be taken as
        // compressed too; the last row proves it, since plain XML under this name is refused and
        // not read as text.
        testing::write_text(dir / "song.MXL", bytes);
        if (error.empty()) {
            // The E is the one note of the score built above, so finding it shows that the right
            // entry was opened.
            EXPECT_EQ(measure_of(load_musicxml(dir / "song.MXL"), 0).events[0].note().pitches[0],
                      Pitch('e'));
        } else {
            try {
                load_musicxml(dir / "song.MXL");
                ADD_FAILURE() << "no error";
            } catch (const MusicXMLError& caught) {
                EXPECT_TRUE(std::string(caught.what()).starts_with(error)) << caught.what();
            }
        }
    }
    // The archive's failures in the interface language, not libzip's English.
    const std::vector<std::pair<std::string, std::string>> worded = {
        {score, "The compressed MusicXML cannot be opened: the file is no ZIP archive."},
        {zip_bytes({{"META-INF/container.xml", container}, {"score.xml", score}}),
         "The compressed MusicXML cannot be opened: the entry music/x.musicxml it names is "
         "missing."},
    };
    for (const auto& [bytes, english] : worded) {
        testing::write_text(dir / "song.mxl", bytes);
        try {
            load_musicxml(dir / "song.mxl");
            ADD_FAILURE() << "no error";
        } catch (const MusicXMLError& caught) {
            ASSERT_TRUE(caught.message().has_value());
            EXPECT_EQ(caught.message()->text(Translator("en")), english);
        }
    }
}

TEST(MusicXMLReader, ReadsFilesFromOtherPrograms) {
    const std::filesystem::path data = testing::testdata_dir();
    // The shared files are not needed to build the tests, so their absence skips this one and
    // doesn't fail it.
    if (data.empty()) {
        GTEST_SKIP() << "shared test data not present";
    }
    int read = 0;
    for (const char* folder : {"musicxml-testsuite", "musicxml-real"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data / folder)) {
            // The comparison is exact, so files with upper-case extensions are passed over here.
            const std::string extension = entry.path().extension().string();
            if (extension != ".xml" && extension != ".musicxml" && extension != ".mxl") {
                continue;
            }
            SCOPED_TRACE(entry.path().string());
            // Only the reader's own error is accepted. Any other exception leaves the loop and
            // fails the test, with the trace naming the file.
            try {
                const Score score = load_musicxml(entry.path());
                EXPECT_FALSE(score.staves.empty());
                ++read;
            } catch (const MusicXMLError& error) {
                // Some suite files are deliberately outside what the editor
                // can hold (timewise scores, odd lengths); they must fail
                // with a reader error, never anything else.
                SUCCEED() << error.what();
            }
        }
    }
    // Reader errors are tolerated file by file, so without this count a reader that refused
    // everything, or folders with no scores in them, would still pass.
    EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace brevino
