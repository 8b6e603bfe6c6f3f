/*
 * Checks the small functions that turn score data into MIDI values: key numbers, velocities,
 * channels and programs. They share no state, so each test is a table or a few direct calls. The
 * inputs sit mostly at the edges of ranges, where a wrong comparison would show.
 */
#include "playback/playback_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score_builder.h"

namespace brevino {
namespace {

// Middle c is 60, so b flat 3 is 58 and 70 when transposed by 12. The last two would leave the
// MIDI range: 12 - 15 = -3 is raised to 0, and 127 + 12 = 139 is lowered to 127.
TEST(MidiNoteTest, KeyOfPitchWithTranspositionClamped) {
    EXPECT_EQ(midi_note(Pitch('c', 4)), 60);
    EXPECT_EQ(midi_note(Pitch('b', 3, -1), 12), 70);
    EXPECT_EQ(midi_note(Pitch('c', 0), -15), 0);
    EXPECT_EQ(midi_note(Pitch('g', 9), 12), 127);
}

TEST(VelocityTest, ProgramDefaults) {
    struct Case {
        int program;
        int velocity;
    };
    // The pairs are the first and last programs of a range: 0 to 23, 24 to 39, 40 to 55 and 56 to
    // 79. Those from 80 up and negative ones get 110.
    for (const Case& test : std::vector<Case>{{0, 110},
                                              {23, 110},
                                              {24, 127},
                                              {39, 127},
                                              {40, 114},
                                              {55, 114},
                                              {56, 118},
                                              {79, 118},
                                              {80, 110},
                                              {-3, 110}}) {
        EXPECT_EQ(velocity_for_program(test.program), test.velocity) << test.program;
    }
}

TEST(VelocityTest, LastDynamicOfTheNote) {
    struct Case {
        std::vector<std::string> dynamics;
        int velocity;
    };
    // The last mark wins, so f followed by mf gives 94. Without marks the default of program 30
    // applies, which is 127.
    for (const Case& test : std::vector<Case>{{{}, 127},
                                              {{"ppp"}, 35},
                                              {{"pp"}, 48},
                                              {{"p"}, 62},
                                              {{"mp"}, 78},
                                              {{"f", "mf"}, 94},
                                              {{"f"}, 108},
                                              {{"ff"}, 120},
                                              {{"fff"}, 127},
                                              {{"p", "sfz"}, 127}}) {
        const Note note = testing::note("c4", Duration::QUARTER, {.dynamics = test.dynamics});
        EXPECT_EQ(velocity_for_note(note, 30), test.velocity);
    }
}

// Channel 9 is kept for percussion, whatever the staff index, so melodic staves from 9 on move up
// by one. After fifteen staves the channels repeat: staff 15 shares channel 0 with staff 0.
TEST(ChannelTest, FifteenMelodicChannelsAroundPercussion) {
    EXPECT_EQ(channel_for_staff(0, false), 0);
    EXPECT_EQ(channel_for_staff(8, false), 8);
    EXPECT_EQ(channel_for_staff(9, false), 10);
    EXPECT_EQ(channel_for_staff(14, false), 15);
    EXPECT_EQ(channel_for_staff(15, false), 0);
    EXPECT_EQ(channel_for_staff(3, true), 9);
}

TEST(InstrumentProgramTest, NamesFromTheCatalogue) {
    EXPECT_EQ(instrument_program(""), 0);
    // Programs count from 0 here, which puts the violin at 40.
    EXPECT_EQ(instrument_program("Violin"), 40);
}

}  // namespace
}  // namespace brevino
