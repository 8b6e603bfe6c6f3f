/*
 * Compares the bytes of a Standard MIDI File with expected ones written out by hand. The writer
 * takes a tick resolution and tracks of tick and message pairs and returns the whole file as a
 * string. One helper builds the expected strings and another cuts the track data out of the
 * result. The last test covers the builders of meta events and some refused input.
 */
#include "output/midi_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brevino {
namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int value : values) {
        out += static_cast<char>(value);
    }
    return out;
}

// The track chunk's data of a file with one track: the bytes after "MTrk"
// and its length.
std::string track_data(const std::string& file) {
    // The header chunk takes 14 bytes (tag 4, length 4, data 6); the track's tag and length take 8
    // more.
    return file.substr(14 + 8);
}

TEST(MidiFile, HeaderAndOneTrack) {
    const MidiTrack track{{{200, {0x80, 60, 0}}, {0, {0x90, 60, 100}}}};
    const std::string file = standard_midi_file(96, {track});
    EXPECT_EQ(file, bytes({'M',  'T',  'h',  'd', 0, 0, 0, 6,  0, 1, 0, 1, 0, 96,  //
                           'M',  'T',  'r',  'k', 0, 0, 0, 13,                     //
                           0x00, 0x90, 60,   100,                                  // sorted by tick
                           0x81, 0x48, 0x80, 60,  0,                               // delta 200
                           0x00, 0xFF, 0x2F, 0x00}));
}

TEST(MidiFile, DeltaTimesAsVariableLengthQuantities) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, bytes({0x00})},
        {-5, bytes({0x00})},
        {127, bytes({0x7F})},
        {128, bytes({0x81, 0x00})},
        {0x3FFF, bytes({0xFF, 0x7F})},
        {0x4000, bytes({0x81, 0x80, 0x00})},
        {0x0FFFFFFF, bytes({0xFF, 0xFF, 0xFF, 0x7F})},
    };
    for (const auto& [tick, expected] : cases) {
        // The one-byte message 0xF8 marks where the delta time ends.
        const std::string data = track_data(standard_midi_file(480, {MidiTrack{{{tick, {0xF8}}}}}));
        // One byte past the quantity is compared as well, so a delta written with too many bytes
        // fails.
        EXPECT_EQ(data.substr(0, expected.size() + 1), expected + bytes({0xF8})) << tick;
    }
}

TEST(MidiFile, MetaEvents) {
    EXPECT_EQ(meta_tempo(500000), (std::vector<std::uint8_t>{0xFF, 0x51, 3, 0x07, 0xA1, 0x20}));
    // The denominator is stored as an exponent of two: 8 becomes 3, while the 6 below has no such
    // exponent and throws.
    EXPECT_EQ(meta_time_signature(6, 8), (std::vector<std::uint8_t>{0xFF, 0x58, 4, 6, 3, 24, 8}));
    EXPECT_THROW(meta_time_signature(3, 6), std::invalid_argument);
    const std::vector<std::uint8_t> text = meta_text(META_TEXT, "Klavír");
    EXPECT_EQ(text.size(), 3u + 7u);  // UTF-8: í is two bytes
    EXPECT_EQ(text[2], 7);
    EXPECT_EQ(meta_text(META_TRACK_NAME, std::string(200, 'x'))[2], 0x81);  // length 200
    EXPECT_THROW(standard_midi_file(0, {}), std::invalid_argument);
}

}  // namespace
}  // namespace brevino
