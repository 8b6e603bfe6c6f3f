/*
 * Checks that a file name decides which reader loads a score, and that foreign formats are
 * converted by an outside program whose MusicXML output is then read. Most conversion tests run no
 * process: FakeConverter supplies the find and run hooks, and a lambda in its place writes the
 * output file or returns a failing result. The fixture points the temporary folder variables at a
 * private directory and looks for leftovers after each test. Failures are compared by their exact
 * message, which error_text extracts.
 */
#include "io/score_files/score_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "common/linux_only.h"
#include "common/scoped_variable.h"
#include "io/braille_text/braille_text_error.h"
#include "io/musicxml/musicxml_writer.h"
#include "io/native/native_format.h"
#include "io/score_files/external_converter.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

using testing::ScratchDirectory;

// Catches ScoreFileError alone, so an exception of another type escapes and fails the test. When
// nothing is thrown, the fallback text matches none of the expected messages.
std::string error_text(const std::function<void()>& action) {
    try {
        action();
    } catch (const ScoreFileError& error) {
        return error.what();
    }
    return "no ScoreFileError";
}

TEST(ScoreFiles, TellsNativeFilesByName) {
    // The ending .json decides, in either letter case. A bare "json" has no dot and fails, and so
    // does a .bak name, although load_score_file still reads that one as native.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"Song.BRV.JSON", true}, {"data.json", true}, {"a.brv.json.bak", false},
        {"score.xml", false},    {"json", false},     {"x.JSON", true}};
    for (const auto& [name, native] : cases) {
        EXPECT_EQ(is_native_score_file(name), native) << name;
    }
}

TEST(ScoreFiles, ChoosesTheReaderByName) {
    const ScratchDirectory dir;
    const Score score = testing::musicxml_safe_score();
    save_score(score, dir / "Song.BRV.JSON");
    save_musicxml(score, dir / "score.xml");
    save_musicxml(score, dir / "score.MXL");
    // An empty object is valid JSON, so the name leads it to the native reader and the refusal
    // comes from its content.
    testing::write_text(dir / "data.json", "{}");
    EXPECT_EQ(load_score_file(dir / "Song.BRV.JSON"), score);
    // The native file keeps event identifiers and is compared whole above; after MusicXML they
    // differ, so both sides are levelled first.
    EXPECT_EQ(testing::without_ids(load_score_file(dir / "score.xml")),
              testing::without_ids(score));
    EXPECT_EQ(testing::without_ids(load_score_file(dir / "score.MXL")),
              testing::without_ids(score));
    // The inner try checks the message and rethrows, which lets EXPECT_THROW check the type as
    // well.
    EXPECT_THROW(
        {
            try {
                load_score_file(dir / "data.json");
            } catch (const ValueError& error) {
                EXPECT_STREQ(error.what(), "Unsupported Brevino file");
                throw;
            }
        },
        ValueError);
    // Automatic backups are native files under another name.
    save_score(score, dir / "song.brv.json.bak");
    save_score(score, dir / "new-score-0a1b2c3d4e.brv.json.BAK");
    EXPECT_EQ(load_score_file(dir / "song.brv.json.bak"), score);
    EXPECT_EQ(load_score_file(dir / "new-score-0a1b2c3d4e.brv.json.BAK"), score);
    EXPECT_TRUE(is_backup_file("a.brv.json.Bak"));
    EXPECT_FALSE(is_backup_file("a.brv.json"));
    // A text file goes to the braille reader, which refuses text without music.
    testing::write_text(dir / "Notes.TXT", "hello");
    EXPECT_THROW(load_score_file(dir / "Notes.TXT"), BrailleTextError);
    // Neither file was created, so the refusal rests on the name. The message quotes the
    // extension, or the whole name when there is none.
    EXPECT_EQ(error_text([&] { load_score_file(dir / "notes.pdf"); }),
              "Nepodporovaný formát souboru: .pdf");
    EXPECT_EQ(error_text([&] { load_score_file(dir / "README"); }),
              "Nepodporovaný formát souboru: README");
}

// A converter stand-in: records its calls and does what the test says.
struct FakeConverter {
    std::function<ProcessResult(const std::filesystem::path& output)> behaviour;
    int calls = 0;
    std::vector<std::string> arguments{};

    // The run hook captures this, so the FakeConverter must outlive every setup made from it.
    ConverterSetup setup() {
        ConverterSetup setup;
        setup.find = [] { return std::optional<std::filesystem::path>("/opt/mscore"); };
        setup.run = [this](const std::vector<std::string>& args, const ProcessOptions& options) {
            ++calls;
            arguments = args;
            // The setup leaves time_limit alone, so this pins the default that the conversion
            // hands to the process.
            EXPECT_EQ(options.time_limit, std::chrono::seconds(120));
            // Argument 3 is the output path, after the program, -f and -o. The string becomes a
            // temporary path that lives only during this call.
            return behaviour(args.at(3));
        };
        // Bounds the wait for a late output file, so a case that never writes one ends after about
        // half a second.
        setup.poll_limit = std::chrono::milliseconds(500);
        setup.poll_interval = std::chrono::milliseconds(10);
        return setup;
    }
};

class ExternalConversion : public ::testing::Test {
  protected:
    // Conversions use a private temporary folder so that leftovers can be
    // seen (TMPDIR on Linux, TMP on Windows).
    void TearDown() override {
        // Runs before the members are destroyed, so the folder is inspected before
        // ScratchDirectory deletes it with its contents.
        EXPECT_TRUE(std::filesystem::is_empty(tmp_.path()))
            << "a temporary directory was left behind";
    }

    // Must stay the first member: the variables below take its path when built, and reverse
    // destruction removes the folder only after they are gone.
    ScratchDirectory tmp_;
    testing::ScopedVariable tmpdir_{"TMPDIR", path_to_utf8(tmp_.path())};
    testing::ScopedVariable tmp_variable_{"TMP", path_to_utf8(tmp_.path())};
};

TEST_F(ExternalConversion, ConvertsThroughMusicXML) {
    FakeConverter fake{[](const std::filesystem::path& output) {
        testing::write_text(output, musicxml_bytes(testing::musicxml_safe_score()));
        return ProcessResult{};
    }};
    const Score score = convert_with_musescore("song.mid", fake.setup());
    EXPECT_EQ(testing::without_ids(score), testing::without_ids(testing::musicxml_safe_score()));
    EXPECT_EQ(fake.arguments.at(0), "/opt/mscore");
    EXPECT_EQ(fake.arguments.at(1), "-f");
    EXPECT_EQ(fake.arguments.at(2), "-o");
    const std::filesystem::path output = path_from_utf8(fake.arguments.at(3));
    EXPECT_EQ(output.filename(), "converted.musicxml");
    EXPECT_TRUE(path_to_utf8(output.parent_path().filename()).starts_with("brevino-import-"));
    EXPECT_EQ(fake.arguments.at(4), path_to_utf8(std::filesystem::absolute("song.mid")));
}

TEST_F(ExternalConversion, FileNamesCannotPoseAsOptions) {
    // Exit status 1 makes the conversion throw, but the fake has recorded the arguments by then.
    // An absolute path cannot begin with a dash, so "-h.mid" is not taken for an option.
    FakeConverter fake{[](auto&) { return ProcessResult{1, "", "x"}; }};
    EXPECT_ANY_THROW(convert_with_musescore("-h.mid", fake.setup()));
    EXPECT_TRUE(path_from_utf8(fake.arguments.at(4)).is_absolute());
}

TEST_F(ExternalConversion, WaitsForOutputWrittenAfterExit) {
    // Declared outside the lambda so that the thread outlives the fake run and can be joined at
    // the end.
    std::thread writer;
    FakeConverter fake{[&](const std::filesystem::path& output) {
        // The path is captured by copy because the referenced one is gone once the run hook
        // returns. The file appears after 100 ms, well inside the 500 ms wait.
        writer = std::thread([output] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            testing::write_text(output, musicxml_bytes(Score::blank()));
        });
        return ProcessResult{};
    }};
    EXPECT_NO_THROW(convert_with_musescore("song.mscz", fake.setup()));
    // A thread destroyed while joinable ends the whole program. EXPECT_NO_THROW does not stop the
    // test, so this line is reached even after a failure.
    writer.join();
}

TEST_F(ExternalConversion, ReportsEachFailure) {
    const std::string long_error = std::string(1500, 'a') + std::string(500, 'b');
    struct Case {
        const char* name;
        const char* source;
        std::function<ProcessResult(const std::filesystem::path&)> behaviour;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"exit 0 but no output", "a.mid",
         [](auto&) {
             // With both outputs empty the general sentence also serves as the detail, hence the
             // doubled text.
             return ProcessResult{0, "", ""};
         },
         "MuseScore soubor nepřevedl: MuseScore soubor nepřevedl."},
        {"error output is trimmed", "a.cap",
         [](auto&) {
             // Error output wins over "out" and loses its outer blanks and newline.
             return ProcessResult{1, "out", "  bad file \n"};
         },
         "MuseScore soubor nepřevedl: bad file"},
        {"standard output when no error output", "a.cap",
         [](auto&) {
             return ProcessResult{2, " out ", ""};
         },
         "MuseScore soubor nepřevedl: out"},
        {"only the last 500 characters", "a.capx",
         [&](auto&) {
             // Of the 2000 characters the first 1500 are a and the last 500 are b, so a single a
             // in the message would show a wrong cut.
             return ProcessResult{1, "", long_error};
         },
         "MuseScore soubor nepřevedl: " + std::string(500, 'b')},
        {"Sibelius files get their own text", "a.SIB",
         [](auto&) {
             // The program's own "x" is dropped for this format, and the upper-case extension must
             // match too.
             return ProcessResult{1, "", "x"};
         },
         "Binární soubor Sibelius .sib nelze spolehlivě převést. Otevřete jej v Sibeliu a "
         "exportujte jako "
         "MusicXML."},
        {"start failure", "a.mid",
         [](auto&) -> ProcessResult { throw ProcessError("No such file or directory"); },
         "Převod pomocí MuseScore se nezdařil: No such file or directory"},
        {"unreadable output", "a.mid",
         [](const std::filesystem::path& output) {
             // The process succeeds and the file exists, so this failure comes from the MusicXML
             // reader, whose text follows the prefix.
             testing::write_text(output, "<score-timewise/>");
             return ProcessResult{};
         },
         "Převedený MusicXML nelze načíst: Podporován je MusicXML typu score-partwise."},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        FakeConverter fake{item.behaviour};
        EXPECT_EQ(error_text([&] { convert_with_musescore(item.source, fake.setup()); }),
                  item.text);
    }
}

TEST_F(ExternalConversion, MissingConverterStartsNothing) {
    FakeConverter fake{[](auto&) { return ProcessResult{}; }};
    ConverterSetup setup = fake.setup();
    // Only find is replaced; run still counts, so zero calls below proves that nothing was
    // started.
    setup.find = [] { return std::optional<std::filesystem::path>(); };
    EXPECT_EQ(error_text([&] { convert_with_musescore("a.mid", setup); }),
              "Tento formát vyžaduje nainstalovaný MuseScore 3 nebo 4. Případně soubor v původním "
              "programu "
              "exportujte jako MusicXML.");
    EXPECT_EQ(fake.calls, 0);
}

TEST_F(ExternalConversion, RealProcessThatHangsIsEnded) {
    BREVINO_LINUX_ONLY("a Unix shell script stands in for a hanging MuseScore");
    // A local of the test body, so it is removed before TearDown checks that the temporary folder
    // is empty.
    const ScratchDirectory dir;
    const std::filesystem::path script = dir / "hang";
    testing::write_text(script, "#!/bin/sh\nsleep 30\n");
    // A newly written file is not executable, and without this the start would fail instead of
    // timing out.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ConverterSetup setup;
    setup.find = [&] { return std::optional(script); };
    // The run hook is left at its default, so a real process starts. It would sleep 30 seconds,
    // and the 300 ms limit appears in the message as 0.3 seconds.
    setup.time_limit = std::chrono::milliseconds(300);
    EXPECT_EQ(error_text([&] { convert_with_musescore("a.mid", setup); }),
              "Převod pomocí MuseScore se nezdařil: timed out after 0.3 seconds");
}

}  // namespace
}  // namespace brevino
