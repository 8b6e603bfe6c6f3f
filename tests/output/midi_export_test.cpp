/*
 * Builds MIDI files in memory or on disk and checks their bytes. Scores become timed events
 * through score_events and then bytes through midi_file_bytes, while two tests hand over their
 * event list directly. Small parsers walk the finished tracks chunk by chunk to count notes that
 * cannot sound or to collect controller changes. The tie tests turn on rounding: times in seconds
 * become ticks, and the end of one note must not swallow the next note of the same key.
 */
#include "output/midi_export.h"

#include <gtest/gtest.h>

#include <map>

#include "output/score_writer.h"
#include "output_test_support.h"
#include "playback/score_events.h"

namespace brevino {
namespace {

TEST(MidiExport, SoundFontNameIsTheSettingsFileName) {
    // An empty setting falls back to the default font's name; otherwise the last component of the
    // path counts, and a bare file name stays as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "MuseScore_General.sf3"},
        {"/usr/share/sounds/sf2/TimGM6mb.sf2", "TimGM6mb.sf2"},
        {"~/zvuky/Klavír.sf3", "Klavír.sf3"},
        {"Piano.sf2", "Piano.sf2"},
    };
    for (const auto& [setting, name] : cases) {
        EXPECT_EQ(soundfont_name(setting), name) << setting;
    }
}

TEST(MidiExport, EmptyTimelineGivesTheConductorTrackAlone) {
    const std::string file = midi_file_bytes(Score::blank(), {}, "GM.sf2");
    // The header data starts at byte 8, after the chunk name and its length. The explicit size of
    // 6 is needed because the literal contains zero bytes, which would otherwise end the string.
    EXPECT_EQ(file.substr(8, 6), std::string("\x00\x01\x00\x01\x01\xE0", 6));  // 1 track, 480
    EXPECT_NE(file.find("GM.sf2"), std::string::npos);
}

using ScoreWriterAudio = testing::TemporaryFolderTest;

TEST_F(ScoreWriterAudio, MidiRecordsTheChosenSoundFontName) {
    Score score = Score::blank();
    score.staves[0].voices[0].measures[0].events = {Note({Pitch('c')}, Duration::WHOLE)};
    // An explicit name wins over the file name of the path, and with neither given the default
    // name is recorded.
    const std::vector<std::pair<ScoreWriteOptions, std::string>> cases = {
        {{}, "MuseScore_General.sf3"},
        {{.soundfont_path = "/fonts/Piano.sf2"}, "Piano.sf2"},
        {{.soundfont_path = "/fonts/Piano.sf2", .soundfont_name = "Named.sf2"}, "Named.sf2"},
    };
    for (const auto& [options, name] : cases) {
        // The upper-case extension must select the MIDI format too.
        write_score_file(score, path("out.MID"), options);
        EXPECT_NE(testing::read_file(path("out.MID")).find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace brevino

namespace brevino {
namespace {

// Reads a whole number of `count` bytes, most significant first.
std::uint32_t big_endian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        // The cast stops a byte of 0x80 or more from being sign-extended where char is signed,
        // which would overwrite the higher bytes already read.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Reads a MIDI variable-length number: seven bits a byte, highest first, with the top bit set on
// all but the last byte. 0x83 0x60 gives 3 * 128 + 96 = 480. Leaves `at` just past the number, so
// the caller can read on from there.
std::uint32_t variable_length(const std::string& bytes, std::size_t& at) {
    std::uint32_t value = 0;
    unsigned char byte = 0;
    do {
        byte = static_cast<unsigned char>(bytes[at++]);
        value = (value << 7) | (byte & 0x7F);
    } while ((byte & 0x80) != 0);
    return value;
}

// The notes of a MIDI file that never sound: a note-on of a key that is
// still on, or a note-on cut by a note-off of its key at the same tick.
int silent_notes(const std::string& file) {
    int silent = 0;
    // The header chunk takes 14 bytes: 4 of name, 4 of length and 6 of data. The tracks follow.
    std::size_t at = 14;
    while (at + 8 <= file.size()) {
        // The length does not count the chunk's own 8 bytes of name and length, hence the extra 8.
        const std::size_t end = at + 8 + big_endian(file, at + 4, 4);
        at += 8;
        std::uint32_t tick = 0;
        // Starts empty for each track, so the same key held on two tracks is not taken for a
        // repeat.
        std::map<int, std::uint32_t> sounding;  // channel * 128 + key -> tick of its note-on
        while (at < end) {
            tick += variable_length(file, at);
            const auto status = static_cast<unsigned char>(file[at]);
            if (status == 0xFF) {
                // A meta event is 0xFF, a type byte, a length and its data. The right side of the
                // second += runs first, so the length is added to a position already past the
                // length bytes.
                at += 2;
                at += variable_length(file, at);
                continue;
            }
            const int key = (status & 0x0F) * 128 + static_cast<unsigned char>(file[at + 1]);
            const bool on = (status & 0xF0) == 0x90 && file[at + 2] != 0;
            // A note-on with velocity 0 means note-off in MIDI, so it must count as one here.
            const bool off = (status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && !on);
            if (on) {
                silent += sounding.contains(key) ? 1 : 0;
                // The newer note-on takes over the key, so a later note-off is measured against
                // it.
                sounding[key] = tick;
            } else if (off && sounding.contains(key)) {
                silent += sounding[key] == tick ? 1 : 0;
                sounding.erase(key);
            }
            // A program change has one data byte; the other events are taken to have two. The walk
            // also relies on each event carrying its own status byte, so running status would put
            // it out of step.
            at += (status & 0xF0) == 0xC0 ? 2 : 3;
        }
    }
    return silent;
}

// The ticks and values of every change of `controller` in the file's tracks.
std::vector<std::pair<std::uint32_t, int>> controller_changes(const std::string& file,
                                                              int controller) {
    std::vector<std::pair<std::uint32_t, int>> changes;
    std::size_t at = 14;
    while (at + 8 <= file.size()) {
        const std::size_t end = at + 8 + big_endian(file, at + 4, 4);
        at += 8;
        std::uint32_t tick = 0;
        while (at < end) {
            tick += variable_length(file, at);
            const auto status = static_cast<unsigned char>(file[at]);
            if (status == 0xFF) {
                at += 2;
                at += variable_length(file, at);
                continue;
            }
            // The channel is masked out, so a change counts on whichever channel it was sent.
            if ((status & 0xF0) == 0xB0 && static_cast<unsigned char>(file[at + 1]) == controller) {
                changes.emplace_back(tick, static_cast<unsigned char>(file[at + 2]));
            }
            at += (status & 0xF0) == 0xC0 ? 2 : 3;
        }
    }
    return changes;
}

TEST(MidiExport, PedalMarksHoldTheSustainPedal) {
    Score score = Score::blank();
    score.tempo_bpm = 60;
    score.staves[0].voices[0].measures[0].events = {
        Note(NoteFields{.pitches = {Pitch('c')}, .duration = Duration::HALF, .pedal_start = true}),
        Note(NoteFields{.pitches = {Pitch('e')}, .duration = Duration::HALF, .pedal_stop = true})};
    // 480 ticks a quarter: down at the first note, up at the end of the second.
    EXPECT_EQ(controller_changes(midi_file_bytes(score, score_events(score), "GM.sf2"),
                                 SUSTAIN_CONTROLLER),
              (std::vector<std::pair<std::uint32_t, int>>{{0, 127}, {1920, 0}}));
}

// One note of a chain on the key c: the first has only a start, the middle ones have both flags
// and the last has only a stop.
Note tied(Duration duration, bool dotted, bool start, bool stop) {
    NoteFields fields{.pitches = {Pitch('c')}, .duration = duration, .dotted = dotted};
    fields.tie_start = start;
    fields.tie_stop = stop;
    return Note(std::move(fields));
}

// Chains of ties of uneven lengths, each followed by the same key again.
Score tied_chains_score(int tempo_bpm) {
    Score score = Score::blank();
    score.tempo_bpm = tempo_bpm;
    Measure measure = score.staves[0].voices[0].measures[0];
    // In quarters the measure is a chain of 0.75 + 0.25 + 1, a plain 1, then a chain of 0.25 +
    // 0.75: 4 in all, a full measure.
    measure.events = {
        tied(Duration::EIGHTH, true, true, false),     tied(Duration::SIXTEENTH, false, true, true),
        tied(Duration::QUARTER, false, false, true),   tied(Duration::QUARTER, false, false, false),
        tied(Duration::SIXTEENTH, false, true, false), tied(Duration::EIGHTH, true, false, true)};
    CowVector<Measure> measures;
    // Repeating the measure makes its opening chain follow the closing chain of the one before,
    // again on the same key and at ever later times.
    for (int i = 0; i < 6; ++i) {
        measures.push_back(measure);
    }
    score.staves[0].voices[0].measures = measures;
    return score;
}

TEST(MidiExport, EveryNoteAfterATiedChainSoundsAtEveryTempo) {
    // Collecting the tempos lets one failure list all that went wrong instead of stopping at the
    // first.
    std::vector<int> failing;
    for (int tempo = 40; tempo <= 208; ++tempo) {
        const Score score = tied_chains_score(tempo);
        if (silent_notes(midi_file_bytes(score, score_events(score), "GM.sf2")) != 0) {
            failing.push_back(tempo);
        }
    }
    EXPECT_EQ(failing, std::vector<int>{});
}

TEST(MidiExport, NoteOffComesBeforeANoteOnOfTheSameKeyAtTheSameTime) {
    // A tied chain whose end lands a rounding error after the next start.
    PlaybackEvent first{.start = 0.0, .duration = 0.1 + 0.2, .notes = {60}, .staff_index = 0};
    PlaybackEvent second{.start = 0.3, .duration = 0.5, .notes = {60}, .staff_index = 0};
    // In binary floating point 0.1 + 0.2 comes out slightly above 0.3. Without that overlap the
    // check below would prove nothing.
    ASSERT_GT(first.end(), second.start);
    EXPECT_EQ(silent_notes(midi_file_bytes(Score::blank(), {first, second}, "GM.sf2")), 0);
}

}  // namespace
}  // namespace brevino
