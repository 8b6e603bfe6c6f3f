/*
 * Checks the built-in score templates: their order, staff counts, staff settings and generated
 * descriptions. One helper finds a template by key and hands out a reference into the table, which
 * the tests then read by zero-based staff index. The staff order is thus part of what is checked,
 * and inserting a staff moves the indices used after it.
 */
#include "core/catalogues/templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace brevino {
namespace {

// The key must be one in the table, because the result refers to the row that was found. The
// message names the key when it is absent.
const ScoreTemplate& by_key(std::string_view key) {
    const auto found = std::ranges::find(SCORE_TEMPLATES, key, &ScoreTemplate::key);
    EXPECT_NE(found, SCORE_TEMPLATES.end()) << key;
    return *found;
}

TEST(ScoreTemplates, KeysOrderAndStaffCounts) {
    const struct {
        std::string_view key;
        std::size_t staves;
    } expected[] = {
        {"single", 1},
        {"piano", 2},
        {"organ", 3},
        {"string_quartet", 4},
        {"piano_trio", 4},
        {"wind_quintet", 5},
        {"brass_quintet", 5},
        {"guitar_duo", 2},
        {"guitar_trio", 3},
        {"guitar_quartet", 4},
        {"satb", 4},
        {"satb_piano", 6},
        {"small_orchestra", 13},
        {"large_orchestra", 29},
        {"concert_band", 18},
        {"jazz_quartet", 4},
    };
    // Equal lengths are required first, since the loop uses one index for both arrays.
    ASSERT_EQ(SCORE_TEMPLATES.size(), std::size(expected));
    for (std::size_t index = 0; index < SCORE_TEMPLATES.size(); ++index) {
        EXPECT_EQ(SCORE_TEMPLATES[index].key, expected[index].key);
        EXPECT_EQ(SCORE_TEMPLATES[index].staves.size(), expected[index].staves)
            << expected[index].key;
        // Each staff starts with a single voice, even in templates where one instrument spans
        // several staves, such as the piano.
        for (const TemplateStaff& staff : SCORE_TEMPLATES[index].staves) {
            EXPECT_EQ(staff.voices, 1);
        }
    }
}

TEST(ScoreTemplates, NamesCategoriesAndStaves) {
    const ScoreTemplate& band = by_key("concert_band");
    EXPECT_EQ(band.category("cs"), "Dechové soubory");
    EXPECT_EQ(band.category("en"), "Bands");
    EXPECT_EQ(band.name("cs"), "Dechový soubor");
    // Index 14 is the fifteenth of the band's 18 staves.
    const TemplateStaff& euphonium = band.staves[14];
    EXPECT_EQ(euphonium.name("en"), "Euphonium");
    EXPECT_EQ(euphonium.program, 58);
    EXPECT_EQ(euphonium.clef, "bass");

    const ScoreTemplate& jazz = by_key("jazz_quartet");
    EXPECT_EQ(jazz.staves[2].name("cs"), "Kontrabas");
    EXPECT_EQ(jazz.staves[2].name("en"), "Double bass");
    EXPECT_EQ(jazz.staves[2].program, 32);
    // The program and clef are checked apart: the last jazz staff uses program 115 and still has a
    // treble clef.
    EXPECT_EQ(jazz.staves[3].program, 115);
    EXPECT_EQ(jazz.staves[3].clef, "treble");

    EXPECT_EQ(by_key("string_quartet").staves[2].clef, "alto");
    EXPECT_EQ(by_key("organ").staves[2].name("cs"), "Varhany – pedál");
}

TEST(ScoreTemplates, LargeOrchestraNumbersHornsAndTrumpets) {
    const ScoreTemplate& orchestra = by_key("large_orchestra");
    std::vector<std::string_view> brass;
    // Indices 10 to 16 cover seven staves, four horns followed by three trumpets. The numbering
    // starts again at 1 when the instrument changes.
    for (std::size_t index = 10; index < 17; ++index) {
        brass.push_back(orchestra.staves[index].name("en"));
    }
    const std::vector<std::string_view> expected = {
        "French horn 1", "French horn 2", "French horn 3", "French horn 4",
        "Trumpet 1",     "Trumpet 2",     "Trumpet 3"};
    EXPECT_EQ(brass, expected);
    // The number is part of the Czech name too, so index 13 is horn 4 in both languages.
    EXPECT_EQ(orchestra.staves[13].name("cs"), "Lesní roh 4");
    EXPECT_EQ(orchestra.staves.front().name("cs"), "Pikola");
    EXPECT_EQ(orchestra.staves.back().name("cs"), "Kontrabas");
    EXPECT_EQ(orchestra.staves[21].program, 47);  // timpani
    EXPECT_EQ(orchestra.staves[22].program, 115);
}

TEST(ScoreTemplates, Description) {
    // The text is built from the template name, the staff count and the staff names joined by
    // commas. Two piano staves therefore give "Staves: 2" and two entries under the instruments.
    EXPECT_EQ(by_key("piano").description("en"),
              "Piano. Staves: 2. Instruments: Piano – right hand, Piano – left hand.");
    EXPECT_EQ(by_key("piano").description("cs"),
              "Klavír. Počet osnov: 2. Nástroje: Klavír – pravá ruka, Klavír – levá ruka.");
    EXPECT_EQ(by_key("single").description("cs"),
              "Jedna osnova. Počet osnov: 1. Nástroje: Osnova 1.");
    // An unsupported language switches the whole sentence to English, labels and staff names
    // alike.
    EXPECT_EQ(by_key("single").description("de"), "Single staff. Staves: 1. Instruments: Staff 1.");
}

}  // namespace
}  // namespace brevino
