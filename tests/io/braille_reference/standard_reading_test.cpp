// Reading standard music braille back: De Garmo's examples and the
// hand-made Goldberg transcriptions read as scores and compared, measure by
// measure, with their print (MusicXML) equivalents.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

#include "braille_reference/score_measures.h"
#include "core/braille/unicode_text.h"
#include "io/braille_text/standard_braille_import.h"
#include "io/musicxml/musicxml_reader.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

std::filesystem::path reference_dir(const char* name) {
    const std::filesystem::path root = testing::testdata_dir();
    return root.empty() ? root : root / "braille-reference" / name;
}

void show_difference(const std::string& name, const Score& expected, const Score& actual) {
    if (std::getenv("BREVINO_BRAILLE_DIFF") == nullptr) {
        return;
    }
    for (std::size_t s = 0; s < expected.staves.size(); ++s) {
        for (std::size_t m = 0; m < expected.staves[s].voices.front().measures.size(); ++m) {
            const std::string want = testing::measure_notes(expected.staves[s], m);
            const std::string got =
                s < actual.staves.size() ? testing::measure_notes(actual.staves[s], m) : "";
            if (want != got) {
                std::printf("%s staff %zu measure %zu\n  print:\n%s  read:\n%s", name.c_str(),
                            s + 1, m + 1, want.c_str(), got.c_str());
            }
        }
    }
}

TEST(StandardBrailleReading, DeGarmoExamplesReadAsTheirPrint) {
    const std::filesystem::path dir = reference_dir("music21-degarmo");
    if (dir.empty() || !std::filesystem::exists(dir)) {
        GTEST_SKIP() << "no reference transcriptions";
    }
    std::ifstream manifest_file(dir / "manifest.json");
    const nlohmann::json manifest = nlohmann::json::parse(manifest_file);
    testing::MeasureTally tally;
    std::size_t examples = 0;
    for (const nlohmann::json& example : manifest) {
        // Single measures have no heading to read; examples written without
        // octave marks (on purpose, in the book's early chapters) leave the
        // register to the print and cannot be read back.
        const nlohmann::json& options = example.at("options");
        if (example.at("music21_function") == "measureToBraille" ||
            options.value("suppressOctaveMarks", false)) {
            continue;
        }
        const std::string name = example.at("name");
        const Score print = load_musicxml(dir / std::string(example.at("musicxml")));
        Score read;
        try {
            read = import_standard_braille(dir / std::string(example.at("braille_unicode"))).score;
        } catch (const std::exception& error) {
            if (std::getenv("BREVINO_BRAILLE_DIFF") != nullptr) {
                std::printf("%s: %s\n", name.c_str(), error.what());
            }
            read = Score{};
            read.staves = CowVector<Staff>{};
        }
        const testing::MeasureTally one = testing::same_measures(print, read);
        if (one.same != one.total) {
            show_difference(name, print, read);
        }
        tally.same += one.same;
        tally.total += one.total;
        ++examples;
    }
    std::printf("De Garmo read back: %zu examples, %zu of %zu measures with the print's notes "
                "(%.1f %%)\n",
                examples, tally.same, tally.total, tally.percent());
    RecordProperty("same_percent", std::to_string(tally.percent()));
    EXPECT_GT(examples, 80U);
    // 99.4 % reached; the rest: a key change the example's braille leaves
    // out, and an upbeat its print places at the end of a full measure.
    EXPECT_GE(tally.percent(), 99.0);
}

TEST(StandardBrailleReading, GoldbergHandMeasuresReadAsTheirPrint) {
    const std::filesystem::path dir = reference_dir("bmc-goldberg");
    if (dir.empty() || !std::filesystem::exists(dir)) {
        GTEST_SKIP() << "no reference transcriptions";
    }
    testing::MeasureTally tally;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".musicxml") {
            continue;
        }
        std::filesystem::path braille = entry.path();
        braille.replace_extension(".bmc");
        const Score print = load_musicxml(entry.path());
        Score read;
        try {
            read = import_standard_braille(braille).score;
        } catch (const std::exception& error) {
            if (std::getenv("BREVINO_BRAILLE_DIFF") != nullptr) {
                std::printf("%s: %s\n", path_to_utf8(braille.filename()).c_str(), error.what());
            }
            read = Score{};
            read.staves = CowVector<Staff>{};
        }
        const testing::MeasureTally one = testing::same_measures(print, read);
        if (one.same != one.total) {
            show_difference(path_to_utf8(braille.filename()), print, read);
        }
        tally.same += one.same;
        tally.total += one.total;
    }
    std::printf("Goldberg read back: %zu of %zu hand-measures with the print's notes (%.1f %%)\n",
                tally.same, tally.total, tally.percent());
    RecordProperty("same_percent", std::to_string(tally.percent()));
    EXPECT_GT(tally.total, 500U);
    // 90.2 % reached. Most of the rest are the print files' (made by a
    // braille compiler): measure repeats inside in-accords left out, which
    // shifts every later measure, and chord intervals counted from the
    // interval before instead of from the written note.
    EXPECT_GE(tally.percent(), 90.0);
}

}  // namespace
}  // namespace brevino
