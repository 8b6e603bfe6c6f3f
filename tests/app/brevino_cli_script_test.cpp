// brevino-cli script: the example scripts of assets/scripts and the failure
// report, run as a program.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "cli_fixture.h"
#include "core/editor/editor.h"
#include "core/process/process.h"
#include "core/review/review.h"
#include "io/native/native_format.h"

namespace brevino {
namespace {

// The tests run the example scripts straight from the source tree, so a change to a script's
// messages or results shows up here.
const std::filesystem::path EXAMPLES = std::filesystem::path(BREVINO_SOURCE_DIR) / "assets/scripts";

// Supplies the two kinds of path a script run needs. example() points into the source tree, while
// save() writes into the fixture's temporary folder and returns the full path, so the call can
// stand directly in an argument list.
class CliScripts : public CliTest {
  protected:
    std::string example(const std::string& name) const { return (EXAMPLES / name).string(); }

    // Saves the editor's score under `name` and returns its path.
    std::string save(const Editor& editor, const std::string& name) const {
        save_score(editor.score(), path(name));
        return path(name);
    }
};

// The events of the first measure of the score saved at `path`.
std::vector<Event> first_measure_events(const std::string& path) {
    const Score score = load_score(path);
    // Reads the first staff and voice only, and expects both to exist. The events are copied out
    // because the loaded score ends with this function.
    const auto& events = score.staves[0].voices[0].measures[0].events;
    return std::vector<Event>(events.begin(), events.end());
}

// No input file is passed, so the script works on a blank score, and without --lang its message is
// Czech.
TEST_F(CliScripts, EntersAScaleIntoABlankScore) {
    const ProcessResult result =
        cli({"script", example("c_major_scale.lua"), "--out", path("out.brv.json")});
    ASSERT_EQ(result.exit_status, 0) << result.standard_error;
    EXPECT_EQ(result.standard_output, "Zadána stupnice C dur: 8 not\n");
    const std::vector<Event> events = first_measure_events(path("out.brv.json"));
    ASSERT_EQ(events.size(), 8u);
    std::string steps;
    // The letters are joined without their octaves, so the scale's upper c looks the same as its
    // first.
    for (const Event& event : events) {
        steps += event.note().pitches[0].step();
    }
    EXPECT_EQ(steps, "cdefgabc");
}

// Starts from a measure holding one short note and lets the script complete it. The rests are
// collected in the order of the measure's events, so the comparison covers their order as well as
// their values: 1/2, 1/4 and 1/8, together 7/8.
TEST_F(CliScripts, FillsUnfilledMeasuresWithRests) {
    Editor editor;
    editor.set_duration(4);
    editor.insert_pitch("c");
    const ProcessResult result =
        cli({"script", example("fill_with_rests.lua"), save(editor, "in.brv.json"), "--out",
             path("out.brv.json"), "--lang", "en"});
    ASSERT_EQ(result.exit_status, 0) << result.standard_error;
    EXPECT_EQ(result.standard_output, "Rests added: 3\n");
    std::vector<Duration> rests;
    for (const Event& event : first_measure_events(path("out.brv.json"))) {
        if (!event.is_note()) {
            rests.push_back(event.duration());
        }
    }
    EXPECT_EQ(rests, (std::vector<Duration>{Duration::HALF, Duration::QUARTER, Duration::EIGHTH}));
}

// The score has five note events: c, d, e, the tied continuation of e, and f. Four of them take a
// syllable, which gives the "4 of 7" in the message; the remaining three syllables find no note.
TEST_F(CliScripts, PutsLyricsOnTheNotes) {
    Editor editor;
    editor.set_duration(4);
    for (const char* step : {"c", "d", "e"}) {
        editor.insert_pitch(step);
    }
    editor.toggle_tie();  // the last note, tied on: its continuation gets no syllable
    editor.insert_tied_continuation();
    editor.insert_pitch("f");
    editor.move_score_start();
    const ProcessResult result =
        cli({"script", example("lyrics_from_text.lua"), save(editor, "in.brv.json"), "--out",
             path("out.brv.json"), "--lang", "en"});
    ASSERT_EQ(result.exit_status, 0) << result.standard_error;
    EXPECT_EQ(result.standard_output, "Lyric syllables placed: 4 of 7\n");
    // An optional keeps "no lyric" visible as its own entry, so the continuation must appear as an
    // empty fourth element and not merely be skipped.
    std::vector<std::optional<std::string>> lyrics;
    for (const Event& event : first_measure_events(path("out.brv.json"))) {
        lyrics.push_back(event.note().lyric);
    }
    EXPECT_EQ(lyrics,
              (std::vector<std::optional<std::string>>{"Ma-", "ry", "had", std::nullopt, "a"}));
}

// The expected text is taken from review_score, run on the same file in the same language. The
// test therefore holds when findings are reworded or added, as long as the script prints the first
// one first and the right count last.
TEST_F(CliScripts, ReportsTheReview) {
    const std::string input = save(Editor(), "in.brv.json");
    const ProcessResult result =
        cli({"script", example("review_report.lua"), input, "--lang", "en"});
    ASSERT_EQ(result.exit_status, 0) << result.standard_error;
    const std::vector<ReviewIssue> issues = review_score(load_score(input), "en");
    // Guards issues[0] below, and makes sure that the script had something to report.
    ASSERT_FALSE(issues.empty());
    EXPECT_TRUE(result.standard_output.starts_with(issues[0].message + "\n"))
        << result.standard_output;
    EXPECT_TRUE(
        result.standard_output.ends_with("Findings: " + std::to_string(issues.size()) + "\n"))
        << result.standard_output;
}

// The script fails on its third line, after it has already announced a text and inserted a rest.
// That shows that edits made before the failure do not reach the output file.
TEST_F(CliScripts, ReportsAFailingScriptAndWritesNothing) {
    std::ofstream(path("broken.lua")) << "announce('before')\neditor:insert_rest()\nmissing()\n";
    const ProcessResult result = cli({"script", path("broken.lua"), "--out", path("out.brv.json")});
    EXPECT_EQ(result.exit_status, 1);
    // The message names the script without its folder, so the expected text does not depend on the
    // temporary path.
    EXPECT_EQ(result.standard_error,
              "broken.lua: ScriptError: broken.lua:3: attempt to call a nil value (global "
              "'missing')\n");
    EXPECT_FALSE(std::filesystem::exists(path("out.brv.json")));
    // Wrong command lines: no script, one file too many, an unsupported language, and --out
    // without a value. They end with status 2, unlike the 1 of a script that fails. The first
    // element spells out its type so that the type of the list can be deduced.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"script"},
          {"script", "a.lua", "b.brv.json", "c.brv.json"},
          {"script", "a.lua", "--lang", "de"},
          {"script", "a.lua", "--out"}}) {
        const ProcessResult usage = cli(arguments);
        EXPECT_EQ(usage.exit_status, 2) << arguments.size();
        EXPECT_NE(usage.standard_error.find("script SCRIPT [INPUT] [--out OUTPUT] [--lang cs|en]"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace brevino
