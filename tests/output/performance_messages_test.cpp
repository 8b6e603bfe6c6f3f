/*
 * Turns playback events into channel messages with performance_messages and compares them, as
 * short text lines, with the expected sequence. The order is the point of these tests: set-up
 * before the first note, off before on for a repeated key, and a shared channel's program restored
 * before the next note. The lines show bytes in hex, so a velocity of 94 reads 5E and key 60 reads
 * 3C.
 */
#include "output/performance_messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace brevino {
namespace {

// "t0 0.5 90 3C 6E": track, seconds, then the message bytes in hex.
std::vector<std::string> described(const PerformanceMessages& performance) {
    std::vector<std::string> lines;
    for (const ChannelMessage& message : performance.messages) {
        char line[64];
        // %g drops trailing zeros, so times read "0", "0.5" and "1" in the expected lines.
        std::snprintf(line, sizeof line, "t%d %g %02X %02X", message.track, message.seconds,
                      message.status, message.data1);
        std::string text = line;
        // A program change is two bytes long, so its line ends after the first data byte.
        if (message.size() == 3) {
            std::snprintf(line, sizeof line, " %02X", message.data2);
            text += line;
        }
        lines.push_back(text);
    }
    return lines;
}

// The fixed values reappear in hex in the expected lines: velocity 94 as 5E, volume 100 as 64 and
// pan 30 as 1E. A note started at 0.5 ends at 1.
PlaybackEvent note(int staff, int channel, double start, int key, int program = 0) {
    return PlaybackEvent{.start = start,
                         .duration = 0.5,
                         .notes = {key},
                         .program = program,
                         .channel = channel,
                         .velocity = 94,
                         .volume = 100,
                         .pan = 30,
                         .staff_index = staff};
}

TEST(PerformanceMessages, SetUpEachTrackThenPlayInTimeOrder) {
    // The click belongs to no staff, hence -1, and plays on channel 9, which is the drum channel
    // when counting from 0.
    PlaybackEvent click = note(-1, 9, 0.0, 76);
    click.volume = 115;
    click.pan = 64;
    click.velocity = 200;  // clamped
    const PerformanceMessages performance =
        performance_messages({click, note(0, 0, 0.0, 60), note(0, 0, 0.5, 60)});
    // The click comes first in the input, yet its track follows the staff's track.
    EXPECT_EQ(performance.track_staves, (std::vector<int>{0, -1}));
    EXPECT_EQ(described(performance),
              (std::vector<std::string>{
                  // bank 0, expression, program, volume, pan
                  "t0 0 B0 00 00", "t0 0 B0 20 00", "t0 0 B0 0B 7F", "t0 0 C0 00", "t0 0 B0 07 64",
                  "t0 0 B0 0A 1E",
                  // no bank select on the drum channel
                  "t1 0 B9 0B 7F", "t1 0 C9 00", "t1 0 B9 07 73", "t1 0 B9 0A 40",
                  // the click first, as it came first
                  "t1 0 99 4C 7F", "t0 0 90 3C 5E",
                  // a repeated key: off before the next on
                  "t1 0.5 89 4C 00", "t0 0.5 80 3C 00", "t0 0.5 90 3C 5E", "t0 1 80 3C 00"}));
}

TEST(PerformanceMessages, SharedChannelGetsItsProgramBackBeforeEachNote) {
    // The 1st and 16th staves share channel 0 with different instruments.
    const PerformanceMessages performance =
        performance_messages({note(0, 0, 0.0, 60, 0), note(15, 0, 1.0, 72, 40)});
    const std::vector<std::string> lines = described(performance);
    // The program, volume and pan are sent again right before each of these notes, since the other
    // staff may have changed the channel. Program 40 reads 28 in hex.
    const std::vector<std::string> expected_tail = {
        "t0 0 C0 00", "t0 0 B0 07 64", "t0 0 B0 0A 1E", "t0 0 90 3C 5E", "t0 0.5 80 3C 00",
        "t1 1 C0 28", "t1 1 B0 07 64", "t1 1 B0 0A 1E", "t1 1 90 48 5E", "t1 1.5 80 48 00"};
    ASSERT_GE(lines.size(), expected_tail.size());
    // Only the end of the list is compared, because the set-up messages of both tracks come before
    // it.
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected_tail.size()),
                                       lines.end()),
              expected_tail);
    EXPECT_TRUE(performance_messages({}).messages.empty());
}

TEST(PerformanceMessages, SustainPedalGoesDownAndUpOnItsChannel) {
    // A pedal event has no keys: its start and duration say when the pedal is down. The key 0
    // given here is cleared on the next line.
    PlaybackEvent pedal = note(0, 2, 0.0, 0);
    pedal.notes.clear();
    pedal.duration = 1.0;
    pedal.sustain_pedal = true;
    PlaybackEvent again = pedal;
    again.start = 1.0;
    const std::vector<std::string> lines =
        described(performance_messages({pedal, note(0, 2, 0.0, 60), again}));
    // Controller 40 in hex is 64, the sustain pedal; 7F presses it and 00 lets it go. The first
    // pedal ends at 1 second, just when the second begins.
    const std::vector<std::string> expected_tail = {
        "t0 0 B2 40 7F", "t0 0 92 3C 5E", "t0 0.5 82 3C 00",
        // changed at one time: up before down again
        "t0 1 B2 40 00", "t0 1 B2 40 7F", "t0 2 B2 40 00"};
    ASSERT_GE(lines.size(), expected_tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected_tail.size()),
                                       lines.end()),
              expected_tail);
}

}  // namespace
}  // namespace brevino
