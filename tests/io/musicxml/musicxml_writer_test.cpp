/*
 * Builds small scores in memory, writes them as MusicXML, and checks the output with XPath queries
 * on the parsed document or by reading the bytes back into a score. Most cases go through
 * one_staff, which wraps measures in a single-voice staff, and parsed, which exports and parses in
 * one step. Where a round trip does not give back an equal score, single fields are compared
 * instead. Expected values are literal, so a change in how the writer numbers, scales or orders
 * things shows up here. The archive case also saves to a scratch directory and inspects the zip
 * entries.
 */
#include "io/musicxml/musicxml_writer.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <pugixml.hpp>

#include "io/musicxml/musicxml_reader.h"
#include "support/test_scores.h"
#include "support/xml_texts.h"

namespace brevino {
namespace {

using testing::xpath_texts;

pugi::xml_document parsed(const Score& score) {
    return testing::parsed_xml(musicxml_bytes(score));
}

// Replaces the default staves with one staff. Measures are renumbered from 1 whatever number they
// came with, which the queries by measure number rely on, and any voices in `fields` are
// overwritten; its other settings are kept.
Score one_staff(std::vector<Measure> measures, StaffFields fields = {}) {
    Score score;
    for (std::size_t index = 0; index < measures.size(); ++index) {
        measures[index].number = static_cast<int>(index) + 1;
    }
    fields.voices = {Voice(1, CowVector<Measure>(std::move(measures)))};
    score.staves = {Staff(std::move(fields))};
    return score;
}

// Ids are taken off both sides before comparing, so the equality covers the rest of the score.
TEST(MusicXMLWriter, ExportThenImportKeepsTheScore) {
    const Score score = testing::musicxml_safe_score();
    EXPECT_EQ(testing::without_ids(musicxml_from_bytes(musicxml_bytes(score))),
              testing::without_ids(score));
}

// Pins the exact opening bytes, including the two-space indent and `identification` as the first
// child: a blank score has no title element ahead of it.
TEST(MusicXMLWriter, DocumentStartsWithDeclarationAndDoctype) {
    const std::string bytes = musicxml_bytes(Score::blank());
    EXPECT_TRUE(
        bytes.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE score-partwise "
                          "PUBLIC \"-//Recordare//DTD "
                          "MusicXML 4.0 Partwise//EN\" "
                          "\"http://www.musicxml.org/dtds/partwise.dtd\">\n<score-partwise "
                          "version=\"4.0\">\n  <identification>"))
        << bytes.substr(0, 300);
    const pugi::xml_document document = parsed(Score::blank());
    EXPECT_TRUE(xpath_texts(document, "//movement-title").empty());
    EXPECT_TRUE(xpath_texts(document, "//creator").empty());
    // A result of 0 from rfind with start position 0 means the text begins with this prefix; what
    // follows the name is left open. at(0) throws, and so fails the test, if the element is
    // missing.
    EXPECT_EQ(xpath_texts(document, "//encoding/software").at(0).rfind("Brevino ", 0), 0U);
}

// Channel 10 is the General MIDI percussion channel, so pitched staves skip it. Staves 1 to 9 take
// channels 1 to 9, staves 10 to 15 take 11 to 16, and staff 16 wraps round to channel 1.
TEST(MusicXMLWriter, TenthPitchedStaffGetsChannel11) {
    Score score;
    // A default score already holds a staff, which would shift every index below.
    score.staves.clear();
    for (int number = 1; number <= 16; ++number) {
        score.staves.push_back(Staff(StaffFields{.number = number}));
    }
    const pugi::xml_document document = parsed(score);
    const std::vector<std::string> channels = xpath_texts(document, "//midi-instrument/midi-channel");
    EXPECT_EQ(channels[8], "9");
    EXPECT_EQ(channels[9], "11");
    EXPECT_EQ(channels[15], "1");
    const Score back = musicxml_from_bytes(musicxml_bytes(score));
    EXPECT_EQ(back.staves.size(), 16U);
    EXPECT_FALSE(back.staves[9].percussion);
}

// A start repeat is held as the end barline of the measure before it, while MusicXML puts a
// forward repeat on the left barline of the measure it opens. The reader has to move it back, and
// "repeat_both" is split over two measures: backward on the right of measure 2, forward on the
// left of measure 3.
TEST(MusicXMLWriter, StartRepeatMovesToTheNextMeasureAndBack) {
    Measure first;
    first.end_barline = "repeat_start";
    Measure second;
    second.end_barline = "repeat_both";
    // The empty third measure is there to carry the forward half of "repeat_both".
    const Score score = one_staff({first, second, Measure{}});
    const pugi::xml_document document = parsed(score);
    EXPECT_EQ(xpath_texts(document, "//measure[@number='2']/barline[@location='left']/repeat/@direction"),
              std::vector<std::string>{"forward"});
    EXPECT_EQ(
        xpath_texts(document, "//measure[@number='2']/barline[@location='right']/repeat/@direction"),
        std::vector<std::string>{"backward"});
    EXPECT_EQ(xpath_texts(document, "//measure[@number='3']/barline[@location='left']/repeat/@direction"),
              std::vector<std::string>{"forward"});
    const Score back = musicxml_from_bytes(musicxml_bytes(score));
    EXPECT_EQ(back.staves[0].voices[0].measures[0].end_barline, "repeat_start");
    EXPECT_EQ(back.staves[0].voices[0].measures[1].end_barline, "repeat_both");
}

// The expected numbers rest on 3360 divisions to a quarter. A triplet quarter is 3360 * 2 / 3 =
// 2240, and a dotted sixty-fourth is 3360 / 16 * 1.5 = 315, so both stay whole numbers. In the
// two-voice cases the middle value is the backup, which returns by the full length of the first
// voice before the second voice's quarter is written.
TEST(MusicXMLWriter, DurationsAndBackups) {
    const std::vector<std::tuple<std::vector<Event>, std::vector<std::string>>> cases = {
        {{Note(NoteFields{.pitches = {Pitch('c')}, .tuplet_actual = 3, .tuplet_normal = 2})},
         {"2240"}},
        {{Note({Pitch('c')}, Duration::SIXTY_FOURTH, true)}, {"315"}},
        {{Note({Pitch('c')}, Duration::WHOLE)}, {"13440", "13440", "3360"}},
        {{Note({Pitch('c')}, Duration::HALF)}, {"6720", "6720", "3360"}},
    };
    for (const auto& [events, durations] : cases) {
        Measure first;
        first.events = events;
        Measure second;
        second.events = {Note({Pitch('e')}, Duration::QUARTER)};
        Score score = one_staff({first});
        score.staves[0].voices.push_back(Voice(2, {second}));
        // A single expected duration means a single voice: voice 2, at index 1, is dropped, so no
        // backup is written.
        if (durations.size() == 1) {
            score.staves[0].voices.erase(1);
        }
        EXPECT_EQ(xpath_texts(parsed(score), "//measure/*[self::note or self::backup]/duration"),
                  durations);
    }
}

// Each tone of a chord is a `note` element of its own, and those after the first carry a `chord`
// element, hence two for three tones. The articulation is repeated on all three, but the lyric is
// written once, or the syllable would appear three times.
TEST(MusicXMLWriter, ChordRepeatsNotationsButNotTheLyric) {
    Measure measure;
    measure.events = {Note(NoteFields{.pitches = {Pitch('c'), Pitch('e'), Pitch('g')},
                                      .articulations = {"staccato"},
                                      .lyric = "la"})};
    const pugi::xml_document document = parsed(one_staff({measure}));
    EXPECT_EQ(document.select_nodes("//note").size(), 3U);
    EXPECT_EQ(document.select_nodes("//note/notations/articulations/staccato").size(), 3U);
    EXPECT_EQ(document.select_nodes("//note/chord").size(), 2U);
    EXPECT_EQ(xpath_texts(document, "//note/lyric/text"), std::vector<std::string>{"la"});
}

// No drum map is set on the staff, yet nine instruments are declared; the two notes refer to the
// third and the ninth of them by id.
TEST(MusicXMLWriter, PercussionInstrumentsFromTheEffectiveMap) {
    Measure measure;
    measure.events = {Note({Pitch('c', 4)}, Duration::HALF), Note({Pitch('g', 5)}, Duration::HALF)};
    const pugi::xml_document document = parsed(one_staff({measure}, {.percussion = true}));
    EXPECT_EQ(xpath_texts(document, "//midi-instrument/@id"),
              (std::vector<std::string>{"P1-D1", "P1-D2", "P1-D3", "P1-D4", "P1-D5", "P1-D6",
                                        "P1-D7", "P1-D8", "P1-D9"}));
    // MusicXML counts midi-unpitched from 1, so 80 stands for MIDI note 79.
    EXPECT_EQ(xpath_texts(document, "//midi-instrument[@id='P1-D9']/midi-unpitched"),
              std::vector<std::string>{"80"});
    EXPECT_EQ(xpath_texts(document, "//midi-instrument[@id='P1-D3']/midi-channel"),
              std::vector<std::string>{"10"});
    EXPECT_EQ(xpath_texts(document, "//note/instrument/@id"),
              (std::vector<std::string>{"P1-D3", "P1-D9"}));
    EXPECT_EQ(xpath_texts(document, "//note/unpitched/display-step"),
              (std::vector<std::string>{"C", "G"}));
}

// Volume goes from 0..127 to a percentage: 100 / 127 is 78.7, written as 79. Pan is centred on 64,
// and the expected values fit (pan - 64) * 90 / 63 rounded: 127 gives 90, while 0, one step
// further from the centre, gives -91.
TEST(MusicXMLWriter, MixerValuesAreConverted) {
    const std::vector<std::tuple<int, int, std::string, std::string>> cases = {
        {100, 64, "79", "0"}, {127, 0, "100", "-91"}, {0, 127, "0", "90"}};
    for (const auto& [volume, pan, written_volume, written_pan] : cases) {
        const pugi::xml_document document =
            parsed(one_staff({Measure{}}, {.volume = volume, .pan = pan}));
        EXPECT_EQ(xpath_texts(document, "//midi-instrument/volume"),
                  std::vector<std::string>{written_volume});
        EXPECT_EQ(xpath_texts(document, "//midi-instrument/pan"), std::vector<std::string>{written_pan});
    }
}

// This round trip is not lossless, so fields are checked one by one: "N.C." comes back as no chord
// symbol, and "standard_and_tab" comes back as "tablature".
TEST(MusicXMLWriter, ChordSymbolsAndTablature) {
    Measure measure;
    measure.events = {Note(NoteFields{.pitches = {Pitch('c')}, .chord_symbol = "C"}),
                      Note(NoteFields{.pitches = {Pitch('c')}, .chord_symbol = "F#7"}),
                      Note(NoteFields{.pitches = {Pitch('c')}, .chord_symbol = "N.C."})};
    const Score score =
        one_staff({measure}, {.notation_style = "standard_and_tab", .tuning = {40, 46}});
    const pugi::xml_document document = parsed(score);
    EXPECT_EQ(xpath_texts(document, "//staff-tuning/tuning-step"), (std::vector<std::string>{"E", "A"}));
    // Tuning 40 is E2 and 46 is A sharp 2, so just the second string has an alter element.
    EXPECT_EQ(xpath_texts(document, "//staff-tuning/tuning-alter"), std::vector<std::string>{"1"});
    EXPECT_EQ(xpath_texts(document, "//staff-tuning/tuning-octave"),
              (std::vector<std::string>{"2", "2"}));
    const Score back = musicxml_from_bytes(musicxml_bytes(score));
    const auto& events = back.staves[0].voices[0].measures[0].events;
    EXPECT_EQ(events[0].note().chord_symbol, "C");
    EXPECT_EQ(events[1].note().chord_symbol, "F#7");
    EXPECT_FALSE(events[2].note().chord_symbol);
    EXPECT_EQ(back.staves[0].notation_style, "tablature");
    EXPECT_EQ(back.staves[0].tuning, (std::vector<int>{40, 46}));
}

// With concert pitch on, a written D4 on a staff transposed by -2 is exported as the sounding C,
// and `transpose` must be absent or a reader would shift the note twice. With it off, the
// transposition is written instead.
TEST(MusicXMLWriter, ConcertPitchWritesSoundingPitches) {
    Measure measure;
    measure.events = {Note({Pitch('d', 4)}, Duration::WHOLE)};
    Score score = one_staff({measure}, {.transposition = -2});
    score.concert_pitch = true;
    const pugi::xml_document document = parsed(score);
    EXPECT_EQ(xpath_texts(document, "//pitch/step"), std::vector<std::string>{"C"});
    EXPECT_TRUE(xpath_texts(document, "//transpose").empty());
    score.concert_pitch = false;
    EXPECT_EQ(xpath_texts(parsed(score), "//transpose/chromatic"), std::vector<std::string>{"-2"});
}

// The upper-case extension still selects the compressed form. The mimetype entry must come first
// and be stored uncompressed, so that the file type can be recognised from the raw bytes at the
// start of the archive.
TEST(MusicXMLWriter, CompressedFileHasThreeEntriesInOrder) {
    const testing::ScratchDirectory dir;
    save_musicxml(testing::musicxml_safe_score(), dir / "song.MXL");
    int error = 0;
    zip_t* archive = zip_open(path_to_utf8(dir / "song.MXL").c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(zip_get_num_entries(archive, 0), 3);
    EXPECT_STREQ(zip_get_name(archive, 0, 0), "mimetype");
    EXPECT_STREQ(zip_get_name(archive, 1, 0), "META-INF/container.xml");
    EXPECT_STREQ(zip_get_name(archive, 2, 0), "score.musicxml");
    zip_stat_t stat;
    zip_stat_index(archive, 0, 0, &stat);
    EXPECT_EQ(stat.comp_method, ZIP_CM_STORE);
    // Closes the archive without writing anything to it, before the same file is loaded again.
    zip_discard(archive);
    EXPECT_EQ(testing::without_ids(load_musicxml(dir / "song.MXL")),
              testing::without_ids(testing::musicxml_safe_score()));

    save_musicxml(Score::blank(), dir / "plain.musicxml");
    EXPECT_TRUE(testing::read_text(dir / "plain.musicxml").starts_with("<?xml"));
}

TEST(MusicXMLWriter, TempoIsWrittenOnceInTheFirstPart) {
    Score score;
    score.tempo_bpm = 96;
    score.staves = {Staff(StaffFields{.number = 1}), Staff(StaffFields{.number = 2})};
    const pugi::xml_document document = parsed(score);
    EXPECT_EQ(xpath_texts(document, "//part[@id='P1']//metronome/per-minute"),
              std::vector<std::string>{"96"});
    // Searches the whole document, so a second tempo in the other part would add an entry and
    // fail.
    EXPECT_EQ(xpath_texts(document, "//sound/@tempo"), std::vector<std::string>{"96"});
    EXPECT_EQ(musicxml_from_bytes(musicxml_bytes(score)).tempo_bpm, 96);
}

// The slur and tie marks of each "note" element in document order, such as
// "tie:stop tie:start" or "slur:start/2".
std::vector<std::string> marks_of(const pugi::xml_document& document) {
    // One entry per `note` element, empty when it has no marks, so indexes match the notes and a
    // chord gives one entry per tone. `tie` elements sit directly under the note and are collected
    // first; `tied` and `slur` follow in their order inside `notations`. An absent `notations`
    // gives an empty loop.
    std::vector<std::string> out;
    for (const pugi::xpath_node& element : document.select_nodes("//note")) {
        std::string marks;
        std::vector<pugi::xml_node> nodes;
        for (const pugi::xml_node tie : element.node().children("tie")) {
            nodes.push_back(tie);
        }
        for (const pugi::xml_node mark : element.node().child("notations").children()) {
            if (std::string_view(mark.name()) == "tied" ||
                std::string_view(mark.name()) == "slur") {
                nodes.push_back(mark);
            }
        }
        for (const pugi::xml_node node : nodes) {
            marks += marks.empty() ? "" : " ";
            marks += std::string(node.name()) + ":" + node.attribute("type").value();
            if (node.attribute("number")) {
                marks += std::string("/") + node.attribute("number").value();
            }
        }
        out.push_back(marks);
    }
    return out;
}

// A chord's slur goes on its first tone alone. The slur from D opens while number 1 is in use and
// so gets 2; the stop on E closes 2, the latest opened, and the stop on F closes 1. In the second
// measure 1 is free again. Its second note ends slur 1 and starts another, which gets 2 because 1
// is still taken on that note.
TEST(MusicXMLWriter, ChordsCarryOneSlurAndOverlappingSlursGetTheirOwnNumbers) {
    const auto note = [](std::vector<Pitch> pitches, NoteFields fields) {
        fields.pitches = std::move(pitches);
        return Event(Note(std::move(fields)));
    };
    Measure first;
    first.events = {note({Pitch('c'), Pitch('e')}, {.slur_start = true}),
                    note({Pitch('d')}, {.slur_start = true}),
                    note({Pitch('e')}, {.slur_stop = true}),
                    note({Pitch('f')}, {.tie_start = true, .slur_stop = true})};
    Measure second;
    second.events = {note({Pitch('f')}, {.tie_start = true, .tie_stop = true, .slur_start = true}),
                     note({Pitch('f')}, {.tie_stop = true, .slur_start = true, .slur_stop = true}),
                     note({Pitch('g')}, {.slur_stop = true})};
    const std::vector<std::string> expected = {
        "slur:start/1",
        "",
        "slur:start/2",
        "slur:stop/2",
        "tie:start tied:start slur:stop/1",
        "tie:stop tie:start tied:stop tied:start slur:start/1",
        "tie:stop tied:stop slur:stop/1 slur:start/2",
        "slur:stop/2",
    };
    EXPECT_EQ(marks_of(parsed(one_staff({first, second}))), expected);
}

// Marker and jump are separate fields that can share a measure, so reading one must not overwrite
// the other, even where both mention the coda.
TEST(MusicXMLWriter, AMeasureKeepsItsMarkerBesideItsJump) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"fine", "dc_al_fine"}, {"coda", "ds_al_coda"}, {"segno", "ds"}, {"coda", "to_coda"}};
    for (const auto& [marker, jump] : cases) {
        SCOPED_TRACE(marker + " " + jump);
        Measure measure;
        measure.navigation_marker = marker;
        measure.navigation_jump = jump;
        // Taken by value: the score read here is a temporary that is gone after this statement, so
        // a reference into it would dangle.
        const Measure back = musicxml_from_bytes(musicxml_bytes(one_staff({measure})))
                                 .staves[0]
                                 .voices[0]
                                 .measures[0];
        EXPECT_EQ(back.navigation_marker, marker);
        EXPECT_EQ(back.navigation_jump, jump);
    }
}

}  // namespace
}  // namespace brevino
