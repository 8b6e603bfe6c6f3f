// A playback timeline as the MIDI channel messages that perform it, in time
// order: the MIDI file writer stores them in ticks and the offline renderer
// plays them into a synthesizer, so a MIDI file and an MP3 of one timeline
// are the same performance.
#pragma once

#include <cstdint>
#include <vector>

#include "playback/playback_event.h"

namespace brevino {

// One channel message (status byte with the channel, then one or two data
// bytes) at a time in seconds, in the track of its source staff.
struct ChannelMessage {
    double seconds = 0.0;
    int track = 0;  // index into PerformanceMessages::track_staves
    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;

    int channel() const { return status & 0x0F; }
    int kind() const { return status & 0xF0; }  // 0x80 note off, 0x90 note on...
    // 2 for program changes, 3 for the other kinds used here.
    int size() const { return kind() == 0xC0 ? 2 : 3; }
};

inline constexpr std::uint8_t NOTE_OFF = 0x80;
inline constexpr std::uint8_t NOTE_ON = 0x90;
inline constexpr std::uint8_t CONTROL_CHANGE = 0xB0;
inline constexpr std::uint8_t PROGRAM_CHANGE = 0xC0;

struct PerformanceMessages {
    // The source staff of each track, ascending; -1 (generated clicks) last.
    std::vector<int> track_staves{};
    std::vector<ChannelMessage> messages{};
};

// The messages of `events`, sorted by time. At time 0 each track sets up the
// channel of its first event: bank 0 (controllers 0 and 32, except on the
// percussion channel, whose drum kit General MIDI fixes), the program,
// volume (7), pan (10) and expression (11) 127. Before a note-on whose
// program, volume or pan differs from what its channel last received (two
// staves sharing a channel, as beyond 15 staves), they are sent again, as
// the live player does. Each event gives a note-on per key at its start and
// a note-off at its end, a sustain pedal controller 64 down (127) at its
// start and up (0) at its end; at equal times, counted in whole ticks of
// `ticks_per_second` (those of the file or the sample rate), note-offs come
// first (so a pedal changed at a note comes up before it goes down again).
// Velocities are clamped to 1..127, other values to 0..127. Empty for
// an empty timeline.
PerformanceMessages performance_messages(const std::vector<PlaybackEvent>& events,
                                         double ticks_per_second = 1e6);

}  // namespace brevino
