// Interoperability with MuseScore 3, the external converter: it must open
// what we write, and files it converts for us must open in the editor.
#include <gtest/gtest.h>

#include <sstream>

#include "core/process/process.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/musicxml_writer.h"
#include "io/score_files/external_converter.h"
#include "io/score_files/score_files.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

// What must survive a trip through another program: per staff and measure,
// every event's kind, pitches, value and ties.
std::string music_of(const Score& score) {
    // Plain text lets a failed comparison show both scores. Identifiers, slurs and clefs are left
    // out, so a test that cares about one of those must check it itself.
    std::ostringstream out;
    for (const Staff& staff : score.staves) {
        out << "staff\n";
        // Just the first voice is read, and front() needs a staff with at least one.
        for (const Measure& measure : staff.voices.front().measures) {
            out << " measure " << measure.numerator << "/" << measure.denominator << ":";
            for (const Event& event : measure.events) {
                out << " " << (event.is_note() ? "note" : "rest") << "(";
                if (const Note* note = event.as_note()) {
                    for (const Pitch& pitch : note->pitches) {
                        out << pitch.step() << pitch.octave() << pitch.accidental() << " ";
                    }
                    out << (note->tie_start ? "tie> " : "") << (note->tie_stop ? ">tie " : "");
                }
                out << event.length() << ")";
            }
            out << "\n";
        }
    }
    return out.str();
}

Score song() {
    const auto note = [](std::vector<Pitch> pitches, Duration duration, NoteFields extra = {}) {
        extra.pitches = std::move(pitches);
        extra.duration = duration;
        return Event(Note(std::move(extra)));
    };
    // Fills 4/4 exactly, 2 + 2 + 3 + 1 eighths, since MuseScore fills short measures with rests.
    // The last g ties into the first note of m2.
    Measure m1;
    m1.events = {note({Pitch('c', 4), Pitch('e', 4)}, Duration::QUARTER),
                 Event(Rest(Duration::QUARTER)),
                 note({Pitch('f', 4, 1)}, Duration::QUARTER, {.dotted = true}),
                 note({Pitch('g', 4)}, Duration::EIGHTH, {.tie_start = true})};
    Measure m2;
    m2.number = 2;
    // Three quarters at 3:2 last 3 x 1/4 x 2/3 = 1/2, which with the tied half fills 4/4.
    m2.events = {
        note({Pitch('g', 4)}, Duration::HALF, {.tie_stop = true}),
        note({Pitch('b', 4, -1)}, Duration::QUARTER, {.tuplet_actual = 3, .tuplet_normal = 2}),
        note({Pitch('a', 4)}, Duration::QUARTER, {.tuplet_actual = 3, .tuplet_normal = 2}),
        note({Pitch('g', 4)}, Duration::QUARTER, {.tuplet_actual = 3, .tuplet_normal = 2})};
    Measure m3;
    m3.number = 3;
    m3.numerator = 3;
    m3.time_signature_explicit = true;
    m3.events = {note({Pitch('c', 5)}, Duration::HALF, {.dotted = true})};
    Measure b1;
    b1.events = {note({Pitch('c', 3)}, Duration::WHOLE)};
    // Copying m2 and m3 keeps number and time signature equal in both staves; the events are then
    // replaced.
    Measure b2 = m2;
    b2.events = {Event(Rest(Duration::WHOLE))};
    Measure b3 = m3;
    b3.events = {note({Pitch('g', 2)}, Duration::HALF), Event(Rest(Duration::QUARTER))};
    Score score;
    score.title = "Interop";
    score.staves = {
        Staff(StaffFields{.number = 1, .name = "Flute", .voices = {Voice(1, {m1, m2, m3})}}),
        Staff(StaffFields{
            .number = 2, .name = "Cello", .clef = "bass", .voices = {Voice(1, {b1, b2, b3})}})};
    return score;
}

class MuseScore : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!find_musescore()) {
            GTEST_SKIP() << "MuseScore is not installed";
        }
    }
};

TEST_F(MuseScore, OpensWhatWeWriteAndGivesItBack) {
    const testing::ScratchDirectory dir;
    save_musicxml(song(), dir / "ours.musicxml");
    // The converter route reads any file MuseScore can open, MusicXML included.
    const Score back = convert_with_musescore(dir / "ours.musicxml");
    EXPECT_EQ(music_of(back), music_of(song()));
    // music_of leaves the clef out, so it is checked apart.
    EXPECT_EQ(back.staves[1].clef, "bass");
}

TEST_F(MuseScore, CompressedFilesToo) {
    const testing::ScratchDirectory dir;
    save_musicxml(song(), dir / "ours.mxl");
    EXPECT_EQ(music_of(convert_with_musescore(dir / "ours.mxl")), music_of(song()));
}

// A type-0 MIDI file: 480 ticks per quarter, C4 D4 E4 F4 as quarters.
std::string small_midi() {
    std::string track;
    // Takes int because bytes from 0x80 up, such as 0xFF, would not fit a signed char without
    // narrowing.
    const auto event = [&](std::initializer_list<int> bytes) {
        for (const int byte : bytes) {
            track += static_cast<char>(byte);
        }
    };
    event({0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});  // 4/4
    event({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});        // 120 bpm
    for (const int key : {60, 62, 64, 65}) {
        event({0x00, 0x90, key, 0x50});
        // The wait is a variable-length number with seven bits per byte: 0x83 0x60 is 3 x 128 + 96
        // = 480.
        event({0x83, 0x60, 0x80, key, 0x00});  // 480 ticks later
    }
    event({0x00, 0xFF, 0x2F, 0x00});
    // Taken once the end-of-track event is in, because the track header must give the full length:
    // 8 + 7 + 4 x 9 + 4 = 55 bytes.
    const auto size = static_cast<std::uint32_t>(track.size());
    // The explicit length 18 keeps the zero bytes, the first of which would otherwise end the
    // string right after MThd. The two bytes before MTrk, 0x01 0xE0, are 256 + 224 = 480 ticks per
    // quarter.
    std::string file("MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk", 18);
    // MIDI lengths are big-endian, so the highest byte goes first: 55 becomes 00 00 00 37 in hex.
    for (const int shift : {24, 16, 8, 0}) {
        file += static_cast<char>((size >> shift) & 0xFF);
    }
    return file + track;
}

TEST_F(MuseScore, OpensAMidiFile) {
    const testing::ScratchDirectory dir;
    testing::write_text(dir / "tune.mid", small_midi());
    const Score score = load_score_file(dir / "tune.mid");
    std::vector<Pitch> pitches;
    // Four quarters fill the first 4/4 measure, so looking there is enough; rests are passed over.
    for (const Event& event : score.staves[0].voices[0].measures[0].events) {
        if (const Note* note = event.as_note()) {
            pitches.push_back(note->pitches[0]);
        }
    }
    EXPECT_EQ(pitches, (std::vector<Pitch>{Pitch('c'), Pitch('d'), Pitch('e'), Pitch('f')}));
}

TEST_F(MuseScore, SibeliusFileItCannotReadGetsItsOwnText) {
    const testing::ScratchDirectory dir;
    testing::write_text(dir / "score.sib", "not really sibelius");
    try {
        load_score_file(dir / "score.sib");
        // Reached when loading succeeds. Another exception type is not caught here, and gtest
        // reports it as a failure.
        ADD_FAILURE() << "no error";
    } catch (const ScoreFileError& error) {
        // rfind from position 0 can match only at the start, so this tests a prefix and lets more
        // text follow.
        EXPECT_EQ(std::string(error.what()).rfind("Binární soubor Sibelius .sib", 0), 0U)
            << error.what();
    }
}

}  // namespace
}  // namespace brevino
