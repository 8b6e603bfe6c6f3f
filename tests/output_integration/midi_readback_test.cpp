// MIDI files read back by an independent reader (Python's mido): what a MIDI
// player will find in them, checked against the score.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/linux_only.h"
#include "core/process/process.h"
#include "output/midi_export.h"
#include "output/performance_parts.h"
#include "output_support.h"

namespace brevino {
namespace {

using json = nlohmann::json;

// Runs the Python script as a child process and parses what it prints as JSON. A non-zero exit is
// reported with the script's standard error and then goes on to the parser, since ASSERT macros
// cannot be used in a function that returns a value; output that is no JSON makes json::parse
// throw, which ends the test.
json read_midi(const std::filesystem::path& path) {
    const ProcessResult result =
        run_process({"/usr/bin/python3",
                     std::string(BREVINO_SOURCE_DIR) + "/tests/output_integration/read_midi.py",
                     path.string()});
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    return json::parse(result.standard_output);
}

// The messages of `type` in every track, as {track, message}.
std::vector<std::pair<int, json>> messages(const json& midi, const std::string& type) {
    std::vector<std::pair<int, json>> found;
    for (std::size_t track = 0; track < midi["tracks"].size(); ++track) {
        for (const json& message : midi["tracks"][track]) {
            if (message["type"] == type) {
                found.emplace_back(static_cast<int>(track), message);
            }
        }
    }
    return found;
}

// Note-ons of one channel in time order, as "key@tick/velocity".
std::vector<std::string> notes_on(const json& midi, int channel) {
    // The "time" of a message is taken as ticks from the start of the piece, not as the distance
    // from the message before: quarters are expected at 480, 960 and 1440.
    std::vector<std::pair<int, std::string>> timed;
    for (const auto& [track, message] : messages(midi, "note_on")) {
        if (message["channel"] == channel) {
            const int tick = message["time"];
            timed.emplace_back(tick, std::to_string(message["note"].get<int>()) + "@" +
                                         std::to_string(tick) + "/" +
                                         std::to_string(message["velocity"].get<int>()));
        }
    }
    // messages() goes track by track, so a channel used by several tracks would come out of order
    // without this. The stable sort keeps notes of the same tick in file order.
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> notes;
    for (const auto& item : timed) {
        notes.push_back(item.second);
    }
    return notes;
}

// Gives the first value found in track order, or -1 when the channel never sets the controller.
// Real values are 0 to 127, so a test can use -1 to check that a controller is absent.
int controller(const json& midi, int channel, int number) {
    for (const auto& [track, message] : messages(midi, "control_change")) {
        if (message["channel"] == channel && message["control"] == number) {
            return message["value"];
        }
    }
    return -1;
}

using MidiReadback = testing::TemporaryFolderTest;

TEST_F(MidiReadback, ScorePlaysAsInPlaybackWithItsSetUp) {
    BREVINO_LINUX_ONLY("reads the file back with Python's mido");
    const Score score = testing::violin_with_repeat();
    export_midi(score, path("score.mid"), "MuseScore_General.sf3");
    const json midi = read_midi(path("score.mid"));

    EXPECT_EQ(midi["type"], 1);
    // The ticks expected below follow from this: a measure of four quarters takes 1920, so the
    // repeat starts at 1920, the second measure at 3840 and its second half note 960 later, at
    // 4800.
    EXPECT_EQ(midi["ticks_per_beat"], 480);
    ASSERT_EQ(midi["tracks"].size(), 2u);  // conductor, violin
    const auto tempo = messages(midi, "set_tempo");
    ASSERT_EQ(tempo.size(), 1u);
    // MIDI stores microseconds per quarter note: 60,000,000 / 90 = 666,666.67, rounded up.
    EXPECT_EQ(tempo[0].second["tempo"], 666667);  // 90 quarter notes a minute
    const auto texts = messages(midi, "text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].second["text"], "MuseScore_General.sf3");
    const auto names = messages(midi, "track_name");
    ASSERT_EQ(names.size(), 2u);
    // The conductor track carries the title of the score, the track after it the name of the
    // staff.
    EXPECT_EQ(names[0].second["name"], "Etuda č. 1");
    EXPECT_EQ(names[1].second["name"], "Housle");

    const auto programs = messages(midi, "program_change");
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_EQ(programs[0].second["program"], 40);
    // Controllers 0 and 32 are the two halves of the bank number, so both are checked.
    EXPECT_EQ(controller(midi, 0, 0), 0);  // bank 0
    EXPECT_EQ(controller(midi, 0, 32), 0);
    EXPECT_EQ(controller(midi, 0, 7), 90);   // mixer volume
    EXPECT_EQ(controller(midi, 0, 10), 20);  // mixer pan

    // The repeated first measure plays twice; "p" on the first c only.
    EXPECT_EQ(notes_on(midi, 0),
              (std::vector<std::string>{"60@0/62", "62@480/114", "64@960/114", "65@1440/114",
                                        "60@1920/62", "62@2400/114", "64@2880/114", "65@3360/114",
                                        "67@3840/114", "69@4800/114"}));
    // One for each note-on: four, four again in the repeat, and two.
    EXPECT_EQ(messages(midi, "note_off").size(), 10u);
}

TEST_F(MidiReadback, ClicksAndCountInOnThePercussionChannel) {
    BREVINO_LINUX_ONLY("reads the file back with Python's mido");
    export_midi(testing::violin_with_repeat(), path("clicks.mid"), "TimGM6mb.sf2",
                {.metronome = true, .accent_first_beat = true, .count_in_measures = 1});
    const json midi = read_midi(path("clicks.mid"));
    // Channels count from 0 here, so the percussion channel, number 10 in MIDI's own counting, is
    // 9.
    const std::vector<std::string> clicks = notes_on(midi, 9);
    ASSERT_EQ(clicks.size(), 16u);  // a count-in bar and three played bars
    // The first beat of a measure has a key and velocity of its own, 76 at 120 against 77 at 92.
    // With four clicks a measure it comes back at index 4, where the music starts.
    EXPECT_EQ(clicks[0], "76@0/120");
    EXPECT_EQ(clicks[1], "77@480/92");
    EXPECT_EQ(clicks[4], "76@1920/120");
    EXPECT_EQ(notes_on(midi, 0).front(), "60@1920/62");  // after the count-in
    EXPECT_EQ(controller(midi, 9, 0), -1);               // the drum kit keeps its own bank
    EXPECT_EQ(messages(midi, "track_name").back().second["name"], "Metronome");
}

TEST_F(MidiReadback, PerformancePartHoldsOneVoice) {
    BREVINO_LINUX_ONLY("reads the file back with Python's mido");
    Score score = testing::violin_with_repeat();
    // The second voice has one measure only, and whole_note() gives it no barline. It still has to
    // follow the repeat written in the first voice, so its c (key 48) is expected at 0 and again
    // at 1920.
    score.staves[0].voices.push_back(Voice(2, {testing::whole_note("c", 3)}));
    const auto written = export_performance_parts(score, dir_, "etuda", "mid",
                                                  {.staff_index = 0,
                                                   .staff_label = "osnova",
                                                   .voice_label = "hlas",
                                                   .soundfont_name = "TimGM6mb.sf2"});
    ASSERT_EQ(written.size(), 2u);
    // File names count staves and voices from 1, though staff_index counts from 0.
    EXPECT_EQ(written[1].filename(), "etuda-osnova1-hlas2.mid");
    const json second = read_midi(written[1]);
    EXPECT_EQ(notes_on(second, 0), (std::vector<std::string>{"48@0/114", "48@1920/114"}));
    EXPECT_EQ(messages(second, "text")[0].second["text"], "TimGM6mb.sf2");
    EXPECT_EQ(notes_on(read_midi(written[0]), 0).size(), 10u);
}

}  // namespace
}  // namespace brevino
