/*
 * Exports a small two-staff score as separate MIDI files and checks their names, their contents
 * and the refusal of bad arguments. Without a staff index there is one file per staff; with one
 * there is a file for each voice of that staff. The expected names join the base name, the
 * caller's labels and numbers counted from 1. Written files are searched for staff names and raw
 * MIDI bytes.
 */
#include "output/performance_parts.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "output_test_support.h"

namespace brevino {
namespace {

using PerformancePartsTest = testing::TemporaryFolderTest;

Measure one_note(const char* step) {
    Measure measure;
    // No octave is given here; the search for the note-on of e4 further down relies on the default
    // being 4.
    measure.events = {Note({Pitch(step)}, Duration::WHOLE)};
    return measure;
}

// Two staves, "Housle" with two voices and "Violoncello" with one; the first
// staff is muted, which must not silence its part.
Score quartet() {
    // A new score comes with staves of its own, which would get files too.
    Score score;
    score.staves.clear();
    score.staves.push_back(
        Staff(StaffFields{.name = "Housle",
                          .voices = {Voice(1, {one_note("e")}), Voice(2, {one_note("c")})},
                          .midi_program = 40,
                          .muted = true}));
    score.staves.push_back(Staff(StaffFields{
        .name = "Violoncello", .voices = {Voice(1, {one_note("g")})}, .midi_program = 42}));
    return score;
}

std::vector<std::string> file_names(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::string> names;
    for (const auto& path : paths) {
        names.push_back(path.filename().string());
    }
    return names;
}

TEST_F(PerformancePartsTest, NamesFilesByStaffOrVoiceInTheWindowsLanguage) {
    struct Case {
        std::optional<int> staff_index;
        std::string staff_label, voice_label, base;
        std::vector<std::string> expected;
    };
    // The cases share one folder and run in this order: the fourth repeats the first and gets (2)
    // because the first one's files are still there. Indices count from 0 and names from 1, so
    // index 0 gives "osnova1".
    const std::vector<Case> cases = {
        {std::nullopt, "staff", "voice", "score", {"score-staff1.mid", "score-staff2.mid"}},
        {0,
         "osnova",
         "hlas",
         "kvartet",
         {"kvartet-osnova1-hlas1.mid", "kvartet-osnova1-hlas2.mid"}},
        {1, "staff", "voice", "score", {"score-staff2-voice1.mid"}},
        // A name already taken gets a number; nothing is overwritten.
        {std::nullopt, "staff", "voice", "score", {"score-staff1 (2).mid", "score-staff2 (2).mid"}},
        // A path in the base name cannot lead out of the folder.
        {1, "staff", "voice", "../score", {"_score-staff2-voice1.mid"}},
    };
    for (const Case& test : cases) {
        const auto written = export_performance_parts(quartet(), dir_, test.base, "mid",
                                                      {.staff_index = test.staff_index,
                                                       .staff_label = test.staff_label,
                                                       .voice_label = test.voice_label});
        EXPECT_EQ(file_names(written), test.expected);
        for (const auto& file : written) {
            // Checked on the returned paths, so a base name such as "../score" that led to the
            // parent folder would fail here.
            EXPECT_EQ(file.parent_path(), dir_);
        }
    }
}

TEST_F(PerformancePartsTest, EachFileHoldsItsOwnStaffOnly) {
    // Leaves staff_index unset, so written[0] is the violin staff and written[1] the cello staff.
    const auto written = export_performance_parts(quartet(), dir_, "score", "mid",
                                                  {.soundfont_path = "/fonts/Piano.sf2"});
    ASSERT_EQ(written.size(), 2u);
    const std::string first = testing::read_file(written[0]);
    const std::string second = testing::read_file(written[1]);
    EXPECT_NE(first.find("Housle"), std::string::npos);  // muted, still written
    EXPECT_EQ(first.find("Violoncello"), std::string::npos);
    EXPECT_NE(second.find("Violoncello"), std::string::npos);
    EXPECT_EQ(second.find("Housle"), std::string::npos);
    EXPECT_NE(first.find("Piano.sf2"), std::string::npos);  // the name of the setting's file
    // 0x90 is a note-on on the first channel and 0x40 is key 64, which is e4.
    EXPECT_NE(first.find(std::string("\x90\x40", 2)), std::string::npos);  // note-on e4
}

TEST_F(PerformancePartsTest, RefusesWhatItCannotName) {
    const std::vector<std::pair<std::string, PerformancePartsOptions>> cases = {
        {"wav", {}},
        {"mid", {.staff_index = 2}},
        {"mid", {.staff_index = -1}},
    };
    for (const auto& [format, options] : cases) {
        EXPECT_THROW(export_performance_parts(quartet(), dir_, "score", format, options),
                     ValueError)
            << format;
    }
    // A base name that is empty or consists of blanks and dots is refused; no substitute name is
    // used.
    for (const char* base : {"", " . "}) {
        EXPECT_THROW(export_performance_parts(quartet(), dir_, base, "mid"), ValueError) << base;
    }
    EXPECT_THROW(export_performance_parts(quartet(), path("missing"), "score", "mid"),
                 std::filesystem::filesystem_error);
    // Each refusal has to come before any file is created, as the folder is still empty after all
    // the calls.
    EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace brevino
