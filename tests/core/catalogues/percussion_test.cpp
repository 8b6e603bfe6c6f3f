/*
 * Checks the path from a written note to a percussion sound and its name: a pitch becomes a key of
 * letter and octave, the default map gives a number for that key, and the number has a name in
 * each language.
 */
#include "core/catalogues/percussion.h"

#include <gtest/gtest.h>

namespace brevino {
namespace {

TEST(Percussion, DefaultMapInOrder) {
    const PercussionMap expected = {{"c4", 36}, {"d4", 38}, {"e4", 42}, {"f4", 46},
                                    {"g4", 45}, {"a4", 48}, {"b4", 49}, {"c5", 51}};
    EXPECT_EQ(DEFAULT_PERCUSSION_MAP, expected);
}

TEST(Percussion, PitchKeyIgnoresTheAccidental) {
    EXPECT_EQ(pitch_key(Pitch('b', 4)), "b4");
    // The flat is dropped, so b flat 4 and b natural 4 share one map entry.
    EXPECT_EQ(pitch_key(Pitch('b', 4, -1)), "b4");
    EXPECT_EQ(pitch_key(Pitch('c', 4, 1)), "c4");
    // An upper-case letter is lowered, which keeps it matching the lower-case map keys.
    EXPECT_EQ(pitch_key(Pitch('G', 0, 2)), "g0");
    EXPECT_EQ(pitch_key(Pitch('a', 9)), "a9");
}

TEST(Percussion, PercussionName) {
    EXPECT_EQ(GM_PERCUSSION_NAMES.size(), 33u);
    // The 33 entries cannot fill the 47 numbers from 35 to 81, so gaps such as 58 and 70 read as
    // "MIDI" and the number. Numbers outside that span, negative ones included, do the same in
    // either language.
    const struct {
        int number;
        std::string_view language;
        std::string_view expected;
    } cases[] = {
        {38, "cs", "Akustický malý buben"},
        {38, "en", "Acoustic Snare"},
        {35, "cs", "Akustický velký buben"},  // the first entry
        {81, "en", "Open Triangle"},          // the last entry
        {48, "en", "Hi-Mid Tom"},
        {57, "cs", "Crash činel 2"},
        {59, "en", "Ride Cymbal 2"},
        {58, "cs", "MIDI 58"},
        {58, "en", "MIDI 58"},
        {70, "en", "MIDI 70"},
        {34, "cs", "MIDI 34"},
        {82, "en", "MIDI 82"},
        {-1, "en", "MIDI -1"},
    };
    for (const auto& [number, language, expected] : cases) {
        EXPECT_EQ(percussion_name(number, language), expected) << number << " " << language;
    }
}

}  // namespace
}  // namespace brevino
