// The standard transcription against the braille of De Garmo's textbook
// examples: every example whose transcriber options the program's braille
// settings can express is read from its MusicXML, transcribed, and compared
// measure by measure with the book's braille.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "braille_reference/reference_measures.h"
#include "core/braille/braille_ascii.h"
#include "core/braille/standard_braille.h"
#include "core/braille/unicode_text.h"
#include "io/musicxml/musicxml_reader.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

using testing::identical_measures;
using testing::paragraph_measures;
using testing::parallel_measures;

// The path stays empty when there is no test data folder. Joining the subfolders onto an empty
// root would give a relative path that is not empty, and the callers' check for skipping would not
// catch it.
std::filesystem::path degarmo_dir() {
    const std::filesystem::path root = testing::testdata_dir();
    return root.empty() ? root : root / "braille-reference" / "music21-degarmo";
}

// The program's options for an example, or nothing when the example shows
// a transcriber choice the program does not offer.
std::optional<BrailleOptions> options_for(const nlohmann::json& example) {
    const std::string function = example.at("music21_function");
    if (function == "measureToBraille") {
        return std::nullopt;
    }
    // Starts from the program's defaults, so a setting the example does not mention keeps its
    // default value.
    BrailleOptions options;
    for (const auto& [name, value] : example.at("options").items()) {
        if (name == "suppressOctaveMarks") {
            // The example says what to suppress and the program what to show, so the value is
            // turned round: true here becomes show_octave_signs = false.
            options.show_octave_signs = !value.get<bool>();
        } else if (name == "showFirstMeasureNumber") {
            options.show_measure_numbers = value.get<bool>();
        } else if (name == "maxLineLength") {
            options.cells_per_line = value.get<int>();
        } else if (name == "showClefSigns") {
            options.show_clef_signs = value.get<bool>();
        } else if (name == "descendingChords") {
            options.chord_direction = value.get<bool>() ? "down" : "up";
        } else {
            // A single option without a counterpart drops the whole example, even if earlier
            // options were already taken over. Comparing with half of the settings would count the
            // transcriber's choice as a difference.
            return std::nullopt;
        }
    }
    return options;
}

std::u32string read_braille(const std::filesystem::path& path) {
    return to_utf32(testing::read_text(path));
}

// Pairs each .brl file with the .brf file of the same name, converts the Unicode text and expects
// the very same characters, line ends included. A mismatch is reported with the file name and the
// loop goes on.
TEST(DeGarmoExamples, BrfIsTheUnicodeBrailleInNorthAmericanAscii) {
    const std::filesystem::path dir = degarmo_dir();
    if (dir.empty()) {
        GTEST_SKIP() << "no reference transcriptions";
    }
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".brl") {
            continue;
        }
        std::filesystem::path brf = entry.path();
        brf.replace_extension(".brf");
        std::string expected = testing::read_text(brf);
        // Carriage returns are taken out of the expected text only, so a .brf file with Windows
        // line ends still matches converted text that has bare newlines.
        std::erase(expected, '\r');
        EXPECT_EQ(unicode_braille_to_brf(testing::read_text(entry.path())), expected)
            << entry.path().filename();
        ++compared;
    }
    // Without this count, a folder that holds no .brl files would pass with nothing compared.
    EXPECT_GT(compared, 100);
}

// Gathers one percentage over all usable examples instead of failing on each difference. The test
// fails only when the total falls below the floor at the end, or when too few examples took part.
TEST(DeGarmoExamples, MeasuresAreTheBooksBraille) {
    const std::filesystem::path dir = degarmo_dir();
    if (dir.empty()) {
        GTEST_SKIP() << "no reference transcriptions";
    }
    std::ifstream manifest_file(dir / "manifest.json");
    const nlohmann::json manifest = nlohmann::json::parse(manifest_file);
    std::size_t total = 0;
    std::size_t same = 0;
    std::size_t examples = 0;
    for (const nlohmann::json& example : manifest) {
        const auto options = options_for(example);
        if (!options) {
            continue;
        }
        const std::string name = example.at("name");
        Score score = load_musicxml(dir / std::string(example.at("musicxml")));
        const bool keyboard = example.at("music21_function") == "keyboardPartsToBraille";
        // Both staves need the group name before the transcription below, since that reads it from
        // the score. A keyboard example with another number of staves is left as it was loaded.
        if (keyboard && score.staves.size() == 2) {
            // The book's keyboard music comes as two parts; they are the two
            // hands of one instrument.
            score.staves[0].part_group = "piano";
            score.staves[1].part_group = "piano";
        }
        const std::u32string expected_text =
            read_braille(dir / std::string(example.at("braille_unicode")));
        const std::u32string actual_text =
            to_utf32(braille_lines_text(part_braille_lines(score, *options, 0)));
        // Both texts go through the same splitter, chosen by the kind of example, so that line
        // breaks and measure numbers do not count as differences in themselves.
        const auto expected =
            keyboard ? parallel_measures(expected_text) : paragraph_measures(expected_text);
        const auto actual =
            keyboard ? parallel_measures(actual_text) : paragraph_measures(actual_text);
        const std::size_t identical = identical_measures(expected, actual);
        // The book's measure count is the base. If the book has 8 measures and 6 match by
        // position, the example adds 8 and 6; measures that only our text has do not enter the
        // total.
        total += expected.size();
        same += identical;
        ++examples;
        if (identical != expected.size() && std::getenv("BREVINO_BRAILLE_DIFF") != nullptr) {
            std::printf("%s %zu/%zu\n  book: %s\n  ours: %s\n", name.c_str(), identical,
                        expected.size(), to_utf8(expected_text).c_str(),
                        to_utf8(actual_text).c_str());
        }
    }
    // With no measures at all the share is set to 0, since 0.0 / 0.0 would give NaN.
    const double percent =
        total == 0 ? 0.0 : 100.0 * static_cast<double>(same) / static_cast<double>(total);
    std::printf("De Garmo: %zu examples, %zu of %zu measures identical (%.1f %%)\n", examples, same,
                total, percent);
    RecordProperty("identical_percent", std::to_string(percent));
    // Guards the percentage below: if options_for turned down most examples, a high share could
    // rest on just a few of them.
    EXPECT_GT(examples, 80U);
    EXPECT_GE(percent, 90.0);
}

}  // namespace
}  // namespace brevino
