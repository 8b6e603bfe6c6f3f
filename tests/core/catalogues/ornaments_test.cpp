/*
 * Checks the ornament catalogue, its key index and its key set against one another, then the texts
 * shown for a key. Lookups by key differ in strictness: find gives null and at throws for an
 * unknown key, while the text functions answer with a fallback. Keys must therefore be tested for
 * membership before a text is taken as proof that an ornament exists.
 */
#include "core/catalogues/ornaments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace brevino {
namespace {

TEST(Ornaments, CatalogueRowsAndKeys) {
    ASSERT_EQ(ORNAMENTS.size(), 21u);
    EXPECT_EQ(ORNAMENTS.front().key, "appoggiatura");
    EXPECT_EQ(ORNAMENTS.back().key, "slide");
    const OrnamentDefinition& cambiata = ORNAMENT_BY_KEY.at("cambiata");
    EXPECT_EQ(cambiata.description("cs"),
              "Kontrapunktická ozdobná figura s typickým pohybem krok–skok–krok.");
    EXPECT_EQ(cambiata.description("en"),
              "A contrapuntal ornamental figure with a characteristic step–leap–step motion.");
    EXPECT_EQ(ornament_description("echappee", "en"),
              "A step away from the main note followed by a leap to the next harmonic note.");
    // A key outside the catalogue has an empty description rather than an error.
    EXPECT_EQ(ornament_description("fermata", "en"), "");
    EXPECT_EQ(ORNAMENT_BY_KEY.find("staccato"), nullptr);
    EXPECT_THROW(ORNAMENT_BY_KEY.at("staccato"), std::out_of_range);

    EXPECT_EQ(ORNAMENT_KEYS.size(), 21u);
    // The ranges are compared element by element, so the key set must keep the catalogue's order
    // as well as its contents.
    EXPECT_TRUE(std::ranges::equal(ORNAMENT_KEYS, ORNAMENTS, {}, {}, &OrnamentDefinition::key));
    EXPECT_TRUE(ORNAMENT_KEYS.contains("trill"));
    EXPECT_FALSE(ORNAMENT_KEYS.contains("fermata"));
    EXPECT_FALSE(ORNAMENT_KEYS.contains("staccato"));
    EXPECT_FALSE(ORNAMENT_KEYS.contains(""));
}

TEST(Ornaments, OrnamentName) {
    // A known key in an unsupported language uses the English name. An unknown key is returned
    // with each underscore turned into a space, so "down_bow_long_" keeps a trailing space.
    const struct {
        std::string_view key;
        std::string_view language;
        std::string_view expected;
    } cases[] = {
        {"passing_tone", "cs", "Průchodný tón – nota di passaggio"},
        {"double_mordent", "en", "Double mordent"},
        {"echappee", "cs", "Échappée / únikový tón"},
        {"neighbor_tone", "fr", "Neighbour tone / nota di volta"},
        {"open_string", "cs", "open string"},
        {"down_bow_long_", "en", "down bow long "},
        {"", "en", ""},
    };
    for (const auto& [key, language, expected] : cases) {
        EXPECT_EQ(ornament_name(key, language), expected) << key << " " << language;
    }
}

}  // namespace
}  // namespace brevino
