// A writer of Standard MIDI Files: tracks of timed messages in ticks become
// the bytes of a type 1 file (one header chunk, one chunk per track, delta
// times as variable-length quantities, an end-of-track event each).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brevino {

// One message of a track: a channel message (status byte first) or a meta
// event (0xFF, type, length, data), placed at an absolute tick.
struct MidiTrackEvent {
    std::int64_t tick = 0;
    std::vector<std::uint8_t> bytes{};
};

struct MidiTrack {
    std::vector<MidiTrackEvent> events{};
};

// Meta events. Text is written as UTF-8 bytes, cut at 65 535 bytes.
inline constexpr std::uint8_t META_TEXT = 0x01;
inline constexpr std::uint8_t META_TRACK_NAME = 0x03;
std::vector<std::uint8_t> meta_text(std::uint8_t type, std::string_view text);
// Tempo in microseconds per quarter note, clamped to 1..0xFFFFFF.
std::vector<std::uint8_t> meta_tempo(std::int64_t microseconds_per_quarter);
// A time signature; the denominator must be a power of two from 1 to 128
// (throws std::invalid_argument otherwise).
std::vector<std::uint8_t> meta_time_signature(int numerator, int denominator);

// The bytes of a type 1 file with `ticks_per_quarter` (1..0x7FFF) ticks per
// quarter note. Each track's events are written in tick order (equal ticks
// in the given order); negative ticks count as 0; an end-of-track event
// follows the last. Throws std::invalid_argument for a resolution out of
// range or more than 65 535 tracks.
std::string standard_midi_file(int ticks_per_quarter, const std::vector<MidiTrack>& tracks);

}  // namespace brevino
