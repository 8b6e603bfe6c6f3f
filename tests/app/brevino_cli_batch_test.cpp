/*
 * Runs the batch command on real files in a temporary folder and checks what a caller can observe:
 * the exit status, the tab-separated report, the messages on standard error and the files left on
 * disk. The fixture creates the inputs and builds the expected report lines through the same path
 * helper, so both sides spell a path alike. Most reports are compared as a whole, which makes an
 * extra, absent or reordered line fail the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "io/native/native_format.h"

namespace brevino {
namespace {

// A MusicXML note of length 15/8, which the reader writes as tied notes and
// reports.
constexpr std::string_view APPROXIMATED_MUSICXML =
    "<score-partwise><part-list><score-part id=\"P1\"><part-name>Horn</part-name>"
    "</score-part></part-list><part id=\"P1\"><measure><attributes><divisions>2"
    "</divisions></attributes><note><pitch><step>C</step><octave>4</octave></pitch>"
    "<duration>15</duration></note></measure></part></score-partwise>";

// Test files are named relative to the temporary folder, in UTF-8 with forward slashes; each
// helper sends the name through path().
class BrevinoCliBatch : public CliTest {
  protected:
    // The path of `name` in the temporary folder with the system's own
    // separators, as the command writes the paths it builds.
    std::string path(const std::string& name) const {
        return path_to_utf8((dir_ / path_from_utf8(name)).make_preferred());
    }
    void write(const std::string& name, std::string_view bytes) {
        const std::filesystem::path file = path_from_utf8(path(name));
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line ends as given. The stream is a temporary, so the file is closed
        // at the end of this statement, before a command reads it.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void score(const std::string& name, const std::string& title = "Batch") {
        Score blank = Score::blank();
        blank.title = title;
        std::filesystem::create_directories(path_from_utf8(path(name)).parent_path());
        // Saved by the program's own writer, so the command meets a genuine score file.
        save_score(blank, path_from_utf8(path(name)));
    }
    // A missing file reads as an empty text, so a check for non-empty content also proves that the
    // file exists.
    std::string read(const std::string& name) {
        std::ifstream in(path_from_utf8(path(name)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) {
        return std::filesystem::exists(path_from_utf8(path(name)));
    }
    // The report line the command writes for one file.
    std::string line(const std::string& status, const std::string& input,
                     const std::string& output, const std::string& message = "") {
        // There are always four fields. A failed file has no output, which leaves two tabs in a
        // row.
        return status + "\t" + path(input) + "\t" + (output.empty() ? "" : path(output)) + "\t" +
               message + "\n";
    }
};

TEST_F(BrevinoCliBatch, ConvertsAFolderWithItsSubFoldersAndReportsEveryFile) {
    score("lib/a.brv.json");
    write("lib/bad.brv.json", "[]");
    // The note lasts 15 at 2 divisions to the quarter, that is 7.5 quarters or 15/8 of a whole
    // note, which brings the warning expected below.
    write("lib/sub/b.musicxml", APPROXIMATED_MUSICXML);
    write("lib/notes.pdf", "not a score");     // no reader: not a score of the collection
    score("lib/old.brv.json.bak");             // a backup, not a score of its own
    const ProcessResult result =
        cli({"batch", "--to", "brf", "--out", path("out"), "--lang", "en", path("lib")});
    // The one bad file decides the status, yet the files after it are still converted.
    EXPECT_EQ(result.exit_status, 1);
    // Only three of the five files may appear. The sub-folder "sub" is repeated under the output
    // folder, while "lib" itself is not.
    EXPECT_EQ(result.standard_output,
              line("ok", "lib/a.brv.json", "out/a.brf") +
                  line("error", "lib/bad.brv.json", "",
                       "The file bad.brv.json could not be opened. This is not a Brevino score "
                       "file.") +
                  line("warnings", "lib/sub/b.musicxml", "out/sub/b.brf",
                       "Note length 15/8 has no single note value; it is written as tied "
                       "notes. Part 1 (Horn), measure 1."));
    // Only the end is compared, so other output may come before the summary.
    EXPECT_TRUE(result.standard_error.ends_with(
        "brevino-cli: Files: 3, without remarks: 1, with warnings: 1, failed: 1.\n"))
        << result.standard_error;
    EXPECT_FALSE(read("out/a.brf").empty());
    EXPECT_FALSE(read("out/sub/b.brf").empty());
    // Neither the failed file nor the backup may leave an output behind.
    EXPECT_FALSE(exists("out/bad.brf"));
    EXPECT_FALSE(exists("out/old.brf"));
}

TEST_F(BrevinoCliBatch, ExitStatusFollowsTheWorstFile) {
    score("ok/one.brv.json");
    score("ok/two.brv.json");
    write("warned/odd.musicxml", APPROXIMATED_MUSICXML);
    score("warned/fine.brv.json");
    std::filesystem::create_directories(path_from_utf8(path("empty")));
    // The statuses covered: 0 when all files convert without remarks, 3 when the worst has a
    // warning, 1 when a file fails or is missing or a folder holds no score, and 2 when the
    // arguments are wrong. The last group lacks a format, an output folder or an input, or names
    // zero jobs, an unsupported language or an unsupported format. The ".mxl" row also shows that
    // a format may be written with its dot.
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"batch", "--to", "musicxml", "--out", path("x"), path("ok")}, 0},
        {{"batch", "--to", ".mxl", "--out", path("y"), path("warned")}, 3},
        {{"batch", "--to", "brf", "--out", path("z"), path("ok"), path("missing.brv.json")}, 1},
        {{"batch", "--to", "brf", "--out", path("w"), path("empty")}, 1},
        {{"batch", "--out", path("v"), path("ok")}, 2},
        {{"batch", "--to", "brf", path("ok")}, 2},
        {{"batch", "--to", "brf", "--out", path("v")}, 2},
        {{"batch", "--to", "brf", "--out", path("v"), "--jobs", "0", path("ok")}, 2},
        {{"batch", "--to", "brf", "--out", path("v"), "--lang", "de", path("ok")}, 2},
        {{"batch", "--to", "docx", "--out", path("v"), path("ok")}, 2},
    };
    for (const auto& [arguments, status] : cases) {
        const ProcessResult result = cli(arguments);
        // The shortest row has four arguments, so index 2 exists in each.
        EXPECT_EQ(result.exit_status, status) << arguments[2] << " " << arguments.back() << "\n"
                                              << result.standard_error;
    }
    // No --lang is given here, and the message comes in Czech.
    EXPECT_EQ(cli({"batch", "--to", "docx", "--out", path("v"), path("ok")}).standard_error,
              "brevino-cli: Do formátu .docx nelze partituru zapsat.\n");
    EXPECT_TRUE(exists("x/one.musicxml") && exists("x/two.musicxml"));
    // The rows with wrong arguments that name an output folder all name "v", so this shows that a
    // refused command does not even create it.
    EXPECT_FALSE(exists("v"));
}

TEST_F(BrevinoCliBatch, NeverOverwritesAnInput) {
    score("lib/song.brv.json", "Original");
    score("lib/tune.brv.json");
    // This text and the next are no valid music files. A reader would fail on them with another
    // message, so the expected ones prove that the name clash is found before reading.
    write("lib/tune.mxl", "not read: its output name is taken");
    write("lib/take.mid", "not read: typesetting writes its MIDI file beside the PDF");
    // Kept to compare with the file after all four runs.
    const std::string song = read("lib/song.brv.json");
    // The same format into the same folder makes the output path equal to the input path.
    const ProcessResult same_folder = cli({"batch", "--to", "brv.json", "--out", path("lib"),
                                           "--lang", "en", path("lib/song.brv.json")});
    EXPECT_EQ(same_folder.exit_status, 1);
    EXPECT_EQ(same_folder.standard_output,
              line("error", "lib/song.brv.json", "",
                   "The output " + path("lib/song.brv.json") +
                       " would overwrite an input file; inputs are never overwritten."));
    // Both inputs would become tune.brf. The first in the order of the arguments gets the name,
    // and the error for the second says which file took it.
    const ProcessResult taken = cli({"batch", "--to", "brf", "--out", path("out"), "--lang", "en",
                                     path("lib/tune.brv.json"), path("lib/tune.mxl")});
    EXPECT_EQ(taken.standard_output,
              line("ok", "lib/tune.brv.json", "out/tune.brf") +
                  line("error", "lib/tune.mxl", "",
                       "The output " + path("out/tune.brf") + " is already written for " +
                           path("lib/tune.brv.json") + "."));
    // The PDF's own name, take.pdf, is free; the clash is with the MIDI file that would be written
    // next to it.
    const ProcessResult beside = cli({"batch", "--to", "pdf", "--out", path("lib"), "--lang", "en",
                                      path("lib/take.mid")});
    EXPECT_EQ(beside.standard_output,
              line("error", "lib/take.mid", "",
                   "The output " + path("lib/take.mid") +
                       " would overwrite an input file; inputs are never overwritten."));
    // The first song path is the value of --report and the second is the input. Such a clash stops
    // the whole command with a message on standard error instead of a line in the report.
    const ProcessResult report = cli({"batch", "--to", "brf", "--out", path("out"), "--report",
                                      path("lib/song.brv.json"), path("lib/song.brv.json")});
    EXPECT_EQ(report.exit_status, 1);
    EXPECT_EQ(report.standard_error,
              "brevino-cli: Výstup " + path("lib/song.brv.json") +
                  " by přepsal vstupní soubor; vstupy se nikdy nepřepisují.\n");
    EXPECT_EQ(read("lib/song.brv.json"), song);
    EXPECT_EQ(read("lib/take.mid"), "not read: typesetting writes its MIDI file beside the PDF");
}

// A second run into an output folder inside the collection does not read
// what the first run wrote; writing into the collection itself still
// reaches its sub-folders.
TEST_F(BrevinoCliBatch, AnOutputFolderInsideTheCollectionIsNoInput) {
    score("lib/a.brv.json");
    score("lib/sub/b.brv.json");
    // Writing the native format matters here: the outputs are themselves scores, so a second run
    // would pick them up if the output folder were searched.
    const std::vector<std::string> again = {"batch", "--to", "brv.json", "--out",
                                            path("lib/out"), path("lib")};
    EXPECT_EQ(cli(again).exit_status, 0);
    const ProcessResult second = cli(again);
    EXPECT_EQ(second.exit_status, 0) << second.standard_output;
    // Had lib/out been read, its two scores would add lines of their own.
    EXPECT_EQ(second.standard_output, line("ok", "lib/a.brv.json", "lib/out/a.brv.json") +
                                          line("ok", "lib/sub/b.brv.json", "lib/out/sub/b.brv.json"));
    // Here the output folder is the collection itself, so leaving it out of the search would leave
    // no input at all. Only one line is looked for, since lib/out still lies in the collection
    // with the earlier results.
    const ProcessResult beside = cli({"batch", "--to", "brf", "--out", path("lib"), path("lib")});
    EXPECT_NE(beside.standard_output.find(line("ok", "lib/sub/b.brv.json", "lib/sub/b.brf")),
              std::string::npos)
        << beside.standard_output;
}

// A production run: a list of Czech file names, the report into a file, the
// files spread over the cores and still reported in the order of the list.
TEST_F(BrevinoCliBatch, ReadsAListAndWritesTheReportInListOrderWhateverTheCores) {
    std::string list;
    std::string expected;
    // Counting down from 12 gives an order that sorting by name would not, so a match can only
    // come from the list.
    for (int number = 12; number >= 1; --number) {
        const std::string name = "sbírka/píseň " + std::to_string(number) + ".brv.json";
        score(name, "Píseň " + std::to_string(number));
        // Alternating line ends check that the list may use either kind; a carriage return left on
        // a name would make its file impossible to find.
        list += path(name) + (number % 2 == 0 ? "\r\n" : "\n");
        // A file named in the list lands directly in the output folder, without its own folder
        // "sbírka".
        expected += line("ok", name, "výstup/píseň " + std::to_string(number) + ".musicxml");
    }
    write("seznam.txt", list);
    // One job and four must give the same report. The second round uses the same paths, so it also
    // writes over the outputs and the report of the first.
    for (const char* jobs : {"1", "4"}) {
        const ProcessResult result =
            cli({"batch", "--to", "musicxml", "--out", path("výstup"), "--list", path("seznam.txt"),
                 "--report", path("zpráva.tsv"), "--jobs", jobs});
        EXPECT_EQ(result.exit_status, 0) << result.standard_error;
        // With --report the lines go to the file alone.
        EXPECT_EQ(result.standard_output, "");
        EXPECT_EQ(read("zpráva.tsv"), expected);
        EXPECT_TRUE(result.standard_error.ends_with(
            "brevino-cli: Souborů: 12, bez výhrad: 12, s upozorněním: 0, s chybou: 0.\n"))
            << result.standard_error;
    }
    // A list that cannot be opened is reported by its bare file name, without the folder.
    EXPECT_EQ(cli({"batch", "--to", "brf", "--out", path("x"), "--list", path("chybí.txt")})
                  .standard_error,
              "brevino-cli: Soubor chybí.txt nelze otevřít. Soubor nebo složka neexistuje.\n");
}

TEST_F(BrevinoCliBatch, UsageTextListsTheCommandAndItsReport) {
    const std::string usage = cli({"--help"}).standard_output;
    // Only these fragments are pinned: the command's form, the report's columns and the meaning of
    // status 3. The rest of the help text may change freely.
    for (const char* text : {"brevino-cli batch --to FORMAT --out FOLDER",
                             "STATUS INPUT OUTPUT MESSAGE", "3 all converted but some with"}) {
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace brevino
