// What we export must read the same in MuseScore 3, an independent reader:
// it converts our MusicXML to its own MusicXML, and the notes, rests, ties,
// slurs, grace notes and lyric syllables of both documents are counted and
// compared, with the tuplets, dynamics and texts of the fixtures. Slurs
// whose numbers collide, orphan slur ends and ties written out of order are
// what such a reader drops.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <chrono>
#include <sstream>

#include "core/process/process.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/musicxml_writer.h"
#include "io/score_files/external_converter.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

struct Counts {
    int notes = 0;
    int rests = 0;
    int tie_starts = 0;
    int tie_stops = 0;
    int slur_starts = 0;
    int slur_stops = 0;
    int grace_notes = 0;
    int syllables = 0;
    int tuplets = 0;
    int dynamics = 0;
    int texts = 0;
};

int count(const pugi::xml_document& document, const char* xpath) {
    return static_cast<int>(document.select_nodes(xpath).size());
}

Counts counts_of(const std::filesystem::path& path) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    return {count(document, "//note[pitch or unpitched]"),
            count(document, "//note[rest]"),
            count(document, "//note/tie[@type='start']"),
            count(document, "//note/tie[@type='stop']"),
            count(document, "//note/notations/slur[@type='start']"),
            count(document, "//note/notations/slur[@type='stop']"),
            count(document, "//note[grace]"),
            count(document, "//note/lyric[text]"),
            count(document, "//note/notations/tuplet[@type='start']"),
            count(document, "//direction-type/dynamics"),
            count(document, "//direction-type/words")};
}

std::string text_of(const Counts& c, bool with_rests, bool with_marks = false) {
    std::ostringstream out;
    if (with_marks) {
        out << "tuplets " << c.tuplets << ", dynamics " << c.dynamics << ", texts " << c.texts
            << ", ";
    }
    out << "notes " << c.notes << ", ties " << c.tie_starts << "/" << c.tie_stops << ", slurs "
        << c.slur_starts << "/" << c.slur_stops << ", grace notes " << c.grace_notes
        << ", syllables " << c.syllables;
    if (with_rests) {
        out << ", rests " << c.rests;
    }
    return out.str();
}

Event note(std::vector<Pitch> pitches, Duration duration, NoteFields fields = {}) {
    fields.pitches = std::move(pitches);
    fields.duration = duration;
    return Event(Note(std::move(fields)));
}

// Full measures with what a careless writer gets wrong: slurs over chords,
// a slur inside a slur, a note ending one slur and starting the next, a
// note ending one tie and starting another, a tied chord, and measure rests
// in 3/4.
Score slurs_and_ties() {
    const std::vector<Pitch> chord = {Pitch('c'), Pitch('e'), Pitch('g')};
    Measure m1;
    m1.numerator = 3;
    m1.events = {note(chord, Duration::QUARTER, {.slur_start = true}),
                 note({Pitch('d')}, Duration::QUARTER, {.slur_start = true}),
                 note(chord, Duration::QUARTER, {.slur_stop = true})};
    Measure m2 = m1;
    m2.number = 2;
    m2.events = {note({Pitch('f')}, Duration::QUARTER, {.tie_start = true, .slur_stop = true}),
                 note({Pitch('f')}, Duration::QUARTER,
                      {.tie_start = true, .tie_stop = true, .slur_start = true}),
                 note({Pitch('f')}, Duration::QUARTER,
                      {.tie_stop = true, .slur_start = true, .slur_stop = true})};
    Measure m3 = m1;
    m3.number = 3;
    m3.events = {note(chord, Duration::HALF, {.slur_stop = true}),
                 note({Pitch('a')}, Duration::QUARTER)};
    Measure m4 = m1;
    m4.number = 4;
    m4.events = {Event(Rest(Duration::HALF, true))};
    Measure b1 = m1;
    b1.events = {Event(Rest(Duration::HALF, true))};
    Measure b2 = m2;
    b2.events = {note({Pitch('c', 3), Pitch('g', 3)}, Duration::HALF,
                      {.tie_start = true, .slur_start = true}),
                 note({Pitch('c', 3), Pitch('g', 3)}, Duration::QUARTER,
                      {.tie_stop = true, .slur_stop = true})};
    Measure b3 = m3;
    b3.events = {Event(Rest(Duration::HALF, true))};
    Measure b4 = m4;
    Score score;
    score.staves = {
        Staff(StaffFields{.number = 1, .name = "Piano", .voices = {Voice(1, {m1, m2, m3, m4})}}),
        Staff(StaffFields{
            .number = 2, .name = "Bass", .clef = "bass", .voices = {Voice(1, {b1, b2, b3, b4})}})};
    return score;
}

// Grace notes of both kinds before a beat, and two verses of syllables.
Score grace_notes_and_verses() {
    Measure m1;
    m1.events = {
        note({Pitch('g')}, Duration::EIGHTH, {.grace = std::string(ACCIACCATURA)}),
        note({Pitch('c')}, Duration::HALF,
             {.lyric = "Twin",
              .lyric_syllabic = std::string(SYLLABLE_BEGIN),
              .more_lyrics = {{.text = "Up", .syllabic = std::string(SYLLABLE_SINGLE)}}}),
        note({Pitch('b'), Pitch('d')}, Duration::SIXTEENTH, {.grace = std::string(APPOGGIATURA)}),
        note({Pitch('c')}, Duration::HALF,
             {.lyric = "kle",
              .lyric_syllabic = std::string(SYLLABLE_END),
              .more_lyrics = {{.text = "a", .syllabic = std::string(SYLLABLE_SINGLE)}}})};
    Score score;
    score.staves = {Staff(StaffFields{.number = 1, .name = "Voice", .voices = {Voice(1, {m1})}})};
    return score;
}

// Triplets and a sextuplet, dynamics and texts after a measure's last note
// and on one note together, a slur from one voice to the other and an
// orphan slur end, which must not cost the slurs after it.
Score tuplets_dynamics_and_texts() {
    const NoteFields triplet{.tuplet_actual = 3, .tuplet_normal = 2};
    Measure m1;
    m1.numerator = 2;
    for (char step : {'c', 'd', 'e'}) {
        NoteFields fields = triplet;
        fields.slur_stop = step == 'c';
        fields.dynamics = step == 'c' ? std::vector<std::string>{"p"} : std::vector<std::string>{};
        m1.events.push_back(note({Pitch(step)}, Duration::EIGHTH, fields));
    }
    for (char step : {'f', 'g', 'a', 'b', 'c', 'd'}) {
        m1.events.push_back(note({Pitch(step)}, Duration::SIXTEENTH,
                                 {.text = step == 'f' ? std::optional<std::string>("dolce")
                                                      : std::nullopt,
                                  .tuplet_actual = 6,
                                  .tuplet_normal = 4,
                                  .more_texts = step == 'f' ? std::vector<std::string>{"legato"}
                                                            : std::vector<std::string>{}}));
    }
    Measure m2 = m1;
    m2.number = 2;
    m2.events = {note({Pitch('e')}, Duration::QUARTER, {.slur_start = true}),
                 note({Pitch('f')}, Duration::QUARTER,
                      {.slur_start = true, .dynamics = {"f"}, .text = "rit."})};
    Measure lower = m2;
    lower.events = {Event(Rest(Duration::QUARTER)),
                    note({Pitch('a', 3)}, Duration::QUARTER, {.slur_stop = true})};
    Measure lower_first = m1;
    lower_first.events = {Event(Rest(Duration::HALF))};
    Measure m3 = m2;
    m3.number = 3;
    m3.events = {note({Pitch('g')}, Duration::HALF, {.slur_stop = true})};
    Measure lower_last = m3;
    lower_last.events = {Event(Rest(Duration::HALF))};
    Score score;
    score.staves = {Staff(StaffFields{.number = 1,
                                      .name = "Flute",
                                      .voices = {Voice(1, {m1, m2, m3}),
                                                 Voice(2, {lower_first, lower, lower_last})}})};
    return score;
}

// A piano part whose lower staff holds only a grace note before silence:
// its main note stands on the upper staff.
Score grace_note_on_the_other_staff() {
    Measure upper;
    upper.events = {note({Pitch('c', 5)}, Duration::HALF), note({Pitch('d', 5)}, Duration::HALF)};
    Measure lower;
    lower.events = {note({Pitch('g', 3)}, Duration::EIGHTH, {.grace = std::string(ACCIACCATURA)}),
                    Event(Rest(RestFields{.duration = Duration::WHOLE, .hidden = true}))};
    Score score;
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

// A tie on one tone of a chord, a two-note tremolo, and a syllable whose
// extender runs over the notes after it.
Score chord_tone_tie_tremolo_and_extender() {
    Measure m1;
    m1.events = {note({Pitch('c'), Pitch('e'), Pitch('g')}, Duration::HALF,
                      {.lyric = "Ah",
                       .tie_start = true,
                       .lyric_extend = true,
                       .tie_start_pitches = {Pitch('e')}}),
                 note({Pitch('e'), Pitch('a')}, Duration::QUARTER,
                      {.tie_stop = true, .tie_stop_pitches = {Pitch('e')}}),
                 note({Pitch('f')}, Duration::QUARTER)};
    Measure m2;
    m2.number = 2;
    m2.events = {note({Pitch('c')}, Duration::HALF,
                      {.lyric = "men", .tuplet_actual = 2, .tuplet_normal = 1, .tremolo_start = 2}),
                 note({Pitch('e')}, Duration::HALF,
                      {.tuplet_actual = 2, .tuplet_normal = 1, .tremolo_stop = true}),
                 note({Pitch('g')}, Duration::HALF)};
    Score score;
    score.staves = {
        Staff(StaffFields{.number = 1, .name = "Voice", .voices = {Voice(1, {m1, m2})}})};
    return score;
}

class MuseScoreReadsOurExport : public ::testing::Test {
  protected:
    void SetUp() override {
        musescore_ = find_musescore();
        if (!musescore_) {
            GTEST_SKIP() << "MuseScore is not installed";
        }
    }

    // Our export of `score`, and MuseScore's MusicXML of it, compared.
    void expect_same_music(const Score& score, bool with_rests, bool with_marks = false) {
        const std::filesystem::path ours = dir_ / "ours.musicxml";
        const std::filesystem::path theirs = dir_ / "theirs.musicxml";
        save_musicxml(score, ours);
        ProcessOptions options;
        options.time_limit = std::chrono::seconds(120);
        options.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
        const ProcessResult result =
            run_process({musescore_->string(), "-o", theirs.string(), ours.string()}, options);
        ASSERT_EQ(result.exit_status, 0) << result.standard_error;
        EXPECT_EQ(text_of(counts_of(theirs), with_rests, with_marks),
                  text_of(counts_of(ours), with_rests, with_marks));
    }

    std::optional<std::filesystem::path> musescore_;
    testing::ScratchDirectory dir_;
};

TEST_F(MuseScoreReadsOurExport, SlursTiesChordsAndMeasureRests) {
    expect_same_music(slurs_and_ties(), true);
}

TEST_F(MuseScoreReadsOurExport, GraceNotesAndLyricVerses) {
    expect_same_music(grace_notes_and_verses(), true);
    const Counts ours = counts_of(dir_ / "ours.musicxml");
    EXPECT_EQ(ours.grace_notes, 3);  // the chord's two tones each carry the mark
    EXPECT_EQ(ours.syllables, 4);
}

TEST_F(MuseScoreReadsOurExport, AGraceNoteOnTheOtherStaffOfAPianoPart) {
    expect_same_music(grace_note_on_the_other_staff(), false);
    EXPECT_EQ(counts_of(dir_ / "ours.musicxml").grace_notes, 1);
}

TEST_F(MuseScoreReadsOurExport, ATieOnOneChordToneATremoloAndAnExtender) {
    expect_same_music(chord_tone_tie_tremolo_and_extender(), true, true);
    const Counts ours = counts_of(dir_ / "ours.musicxml");
    EXPECT_EQ(ours.tie_starts, 1);
    EXPECT_EQ(ours.tuplets, 0);
}

TEST_F(MuseScoreReadsOurExport, TupletsDynamicsTextsAndSlursBetweenVoices) {
    expect_same_music(tuplets_dynamics_and_texts(), true, true);
    const Counts ours = counts_of(dir_ / "ours.musicxml");
    EXPECT_EQ(ours.tuplets, 2);
    EXPECT_EQ(ours.slur_starts, 2);  // the orphan end on C is not written
    EXPECT_EQ(ours.slur_stops, 2);
}

TEST_F(MuseScoreReadsOurExport, ScoresReadFromOtherPrograms) {
    const std::filesystem::path data = testing::testdata_dir();
    if (data.empty()) {
        GTEST_SKIP() << "shared test data not present";
    }
    // Rests are left out: MuseScore fills measures that other programs left
    // short, so only its rests may differ. The scores chosen have every
    // slur and tie closed within one voice: an unclosed one, or one from
    // voice to voice, which the model cannot hold, would differ for reasons
    // of their own.
    for (const char* name :
         {"musicxml-testsuite/33b-Spanners-Tie.xml", "musicxml-testsuite/21a-Chord-Basic.xml",
          "musicxml-testsuite/42a-MultiVoice-TwoVoicesOnStaff-Lyrics.xml",
          "musicxml-testsuite/45b-RepeatWithAlternatives.xml", "musicxml-real/bach_bwv66.6.mxl"}) {
        SCOPED_TRACE(name);
        expect_same_music(load_musicxml(data / name), false);
    }
}

}  // namespace
}  // namespace brevino
