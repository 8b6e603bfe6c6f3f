/*
 * Turns tick-stamped messages into the bytes of a Standard MIDI File. `standard_midi_file` writes
 * the header and appends one chunk per track from `track_chunk`, which orders the events and
 * converts absolute ticks to deltas. The `meta_` functions return bare message bytes without a
 * delta, which is known only once a track is sorted.
 */
#include "output/midi_file.h"

#include <algorithm>
#include <stdexcept>

namespace brevino {
namespace {

void put_big_endian(std::string& out, std::uint32_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// Seven bits per byte, most significant first, the high bit set on all but
// the last. Deltas beyond the format's 28 bits are clamped.
void put_variable_length(std::string& out, std::int64_t value) {
    // The clamp also bounds `groups`: 28 bits fill at most four groups of seven.
    auto rest = static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, 0x0FFFFFFF));
    char groups[4];
    int count = 0;
    // Groups come out lowest first and are written in reverse: 200 gives 0x48, then 0x01, and is
    // written 0x81 0x48. Testing last lets a zero still yield one byte.
    do {
        groups[count++] = static_cast<char>(rest & 0x7F);
        rest >>= 7;
    } while (rest != 0);
    while (count > 1) {
        out += static_cast<char>(groups[--count] | 0x80);
    }
    out += groups[0];
}

std::string track_chunk(const MidiTrack& track) {
    std::vector<const MidiTrackEvent*> ordered;
    ordered.reserve(track.events.size());
    for (const MidiTrackEvent& event : track.events) {
        ordered.push_back(&event);
    }
    // Ticks are compared as they will be written, so an event at -5 given after one at 0 stays
    // after it.
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const MidiTrackEvent* a, const MidiTrackEvent* b) {
            return std::max<std::int64_t>(a->tick, 0) < std::max<std::int64_t>(b->tick, 0);
        });
    std::string data;
    std::int64_t last = 0;
    for (const MidiTrackEvent* event : ordered) {
        const std::int64_t tick = std::max<std::int64_t>(event->tick, 0);
        put_variable_length(data, tick - last);
        last = tick;
        data.append(event->bytes.begin(), event->bytes.end());
    }
    // The explicit length is needed because the text starts with a zero byte, the delta of the
    // end-of-track event.
    data += std::string("\x00\xFF\x2F\x00", 4);
    std::string chunk = "MTrk";
    put_big_endian(chunk, static_cast<std::uint32_t>(data.size()), 4);
    return chunk + data;
}

}  // namespace

std::vector<std::uint8_t> meta_text(std::uint8_t type, std::string_view text) {
    const std::string_view kept = text.substr(0, 0xFFFF);
    std::string length;
    put_variable_length(length, static_cast<std::int64_t>(kept.size()));
    std::vector<std::uint8_t> bytes = {0xFF, type};
    bytes.insert(bytes.end(), length.begin(), length.end());
    bytes.insert(bytes.end(), kept.begin(), kept.end());
    return bytes;
}

std::vector<std::uint8_t> meta_tempo(std::int64_t microseconds_per_quarter) {
    const auto tempo =
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(microseconds_per_quarter, 1, 0xFFFFFF));
    // 500000 is 0x07A120 and gives the data bytes 07 A1 20.
    return {0xFF,
            0x51,
            0x03,
            static_cast<std::uint8_t>(tempo >> 16),
            static_cast<std::uint8_t>(tempo >> 8),
            static_cast<std::uint8_t>(tempo)};
}

std::vector<std::uint8_t> meta_time_signature(int numerator, int denominator) {
    // The format stores the exponent: 8 gives 3. For 6 the loop also stops at 3, but 8 is not 6,
    // so it is refused; 256 reaches 8 and fails the limit of 7.
    int power = 0;
    while (power < 8 && (1 << power) < denominator) {
        ++power;
    }
    if (denominator < 1 || (1 << power) != denominator || power > 7 || numerator < 1 ||
        numerator > 255) {
        throw std::invalid_argument("A MIDI time signature needs a power-of-two denominator");
    }
    // 24 MIDI clocks per metronome click, eight 32nd notes per quarter.
    return {
        0xFF, 0x58, 0x04, static_cast<std::uint8_t>(numerator), static_cast<std::uint8_t>(power),
        24,   8};
}

std::string standard_midi_file(int ticks_per_quarter, const std::vector<MidiTrack>& tracks) {
    // The top bit of this 16-bit field would select SMPTE timing, hence the limit of 15 bits.
    if (ticks_per_quarter < 1 || ticks_per_quarter > 0x7FFF) {
        throw std::invalid_argument("MIDI resolution out of range");
    }
    if (tracks.size() > 0xFFFF) {
        throw std::invalid_argument("Too many MIDI tracks");
    }
    std::string out = "MThd";
    // Six bytes follow: format, track count and resolution, two each.
    put_big_endian(out, 6, 4);
    put_big_endian(out, 1, 2);
    put_big_endian(out, static_cast<std::uint32_t>(tracks.size()), 2);
    put_big_endian(out, static_cast<std::uint32_t>(ticks_per_quarter), 2);
    for (const MidiTrack& track : tracks) {
        out += track_chunk(track);
    }
    return out;
}

}  // namespace brevino
