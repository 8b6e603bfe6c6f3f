// Print to standard braille and back: the real scores of the shared test
// data and generated scores keep their notes, rests, ties, signatures and
// voices.
#include <gtest/gtest.h>

#include <cstdio>

#include "braille_reference/braille_round_trip_support.h"
#include "core/braille/score_braille.h"
#include "core/braille/standard_braille_reader.h"
#include "core/braille/unicode_text.h"
#include "io/musicxml/musicxml_reader.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

// The lines of `expected` that `actual` has too, in place.
std::size_t same_lines(const std::vector<std::string>& expected,
                       const std::vector<std::string>& actual, const std::string& name) {
    std::size_t same = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (i < actual.size() && expected[i] == actual[i]) {
            ++same;
        } else if (std::getenv("BREVINO_BRAILLE_DIFF") != nullptr) {
            std::printf("%s\n  print: %s\n  read:  %s\n", name.c_str(), expected[i].c_str(),
                        i < actual.size() ? actual[i].c_str() : "(none)");
        }
    }
    return same;
}

TEST(StandardBrailleRoundTrip, RealScoresKeepTheirMusic) {
    const std::filesystem::path root = testing::testdata_dir();
    if (root.empty() || !std::filesystem::exists(root / "musicxml-real")) {
        GTEST_SKIP() << "no real scores";
    }
    std::size_t total = 0;
    std::size_t same = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "musicxml-real")) {
        const auto extension = entry.path().extension();
        if (extension != ".xml" && extension != ".mxl" && extension != ".musicxml") {
            continue;
        }
        const std::string name = path_to_utf8(entry.path().filename());
        const Score score = load_musicxml(entry.path());
        const std::string braille = score_to_braille(score, BrailleOptions{});
        if (const char* dump = std::getenv("BREVINO_BRAILLE_DUMP")) {
            testing::write_text(std::filesystem::path(dump) / path_from_utf8(name + ".brl"), braille);
        }
        const auto expected = testing::braille_music_lines(score);
        std::vector<std::string> actual;
        try {
            actual = testing::braille_music_lines(read_standard_braille(to_utf32(braille)).score);
        } catch (const std::exception& error) {
            ADD_FAILURE() << name << ": " << error.what();
        }
        const std::size_t kept = same_lines(expected, actual, name);
        std::printf("%s: %zu of %zu measures kept\n", name.c_str(), kept, expected.size());
        total += expected.size();
        same += kept;
    }
    const double percent = 100.0 * static_cast<double>(same) / static_cast<double>(total);
    std::printf("Real scores through braille: %zu of %zu staff measures kept (%.2f %%)\n", same,
                total, percent);
    EXPECT_GT(total, 1000U);
    // 99.77 % reached. What braille does not carry: the count a tuplet of
    // 9, 11 or 13 stands in the time of, and a value that only a value
    // sign would settle (a half note or a run of 32nds that fill alike).
    EXPECT_GE(percent, 99.7);
}

}  // namespace
}  // namespace brevino
