/*
 * Checks the repairs that the settings records make while they are constructed from their fields,
 * so that code which builds a record directly gets the same corrected values as code which loads
 * one from a file.
 */
#include "core/settings/settings_records.h"

#include <gtest/gtest.h>

namespace brevino {
namespace {

TEST(MetronomeSettings, ClampsCountInMeasuresToOneThroughSixteen) {
    // Both limits and values on either side are tried: 1 and 16 stay, 0 rises to 1 and 20 falls to
    // 16.
    const std::pair<int, int> cases[] = {{0, 1},   {-3, 1},  {1, 1},  {7, 7},
                                         {16, 16}, {20, 16}, {99, 16}};
    for (const auto& [given, kept] : cases) {
        EXPECT_EQ(MetronomeSettings({.count_in_measures = given}).count_in_measures, kept) << given;
    }
    EXPECT_EQ(MetronomeSettings(), MetronomeSettings(MetronomeSettingsFields{
                                       .during_playback = false,
                                       .accent_first_beat = true,
                                       .count_in = false,
                                       .count_in_measures = 1,
                                   }));
}

TEST(BrailleSettings, RepairsTheMistakenVoiceSeparator) {
    // Only an exact match of the whole string is replaced by a space. Part of the mistaken text,
    // or the same text with a space after it, is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"ěé", " "}, {"Ä›Ă©", " "},  {" ", " "},     {"", ""},
        {"ě", "ě"},  {"ěé ", "ěé "}, {" | ", " | "},
    };
    for (const auto& [given, kept] : cases) {
        EXPECT_EQ(BrailleSettings({.voice_separator = given}).voice_separator, kept) << given;
    }
    const BrailleSettings defaults;
    EXPECT_EQ(defaults.code, "international");
    EXPECT_EQ(defaults.cells_per_line, 40);
    EXPECT_EQ(defaults.voice_separator, " ");
}

}  // namespace
}  // namespace brevino
