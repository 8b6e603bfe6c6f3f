#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli_fixture.h"
#include "core/process/process.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/native/native_format.h"

namespace brevino {
namespace {

using BrevinoCli = CliTest;

TEST_F(BrevinoCli, UsageAndExitStatuses) {
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"--help"}, 0},
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"convert", "only-one"}, 2},
        {{"convert", "a", "b", "c"}, 2},
        {{"review"}, 2},
        {{"review", "a.brv.json", "--lang", "de"}, 2},
    };
    for (const auto& [arguments, status] : cases) {
        const ProcessResult result = cli(arguments);
        EXPECT_EQ(result.exit_status, status) << (arguments.empty() ? "" : arguments[0]);
        const std::string& usage = status == 0 ? result.standard_output : result.standard_error;
        EXPECT_NE(usage.find("Usage: brevino-cli"), std::string::npos) << usage;
    }
    EXPECT_NE(cli({"--help"}).standard_output.find("convert INPUT OUTPUT [--alva|--unicode]"),
              std::string::npos);
}

TEST_F(BrevinoCli, ConvertsBetweenFormats) {
    Score score = Score::blank();
    score.title = "Cli";
    save_score(score, path("in.brv.json"));
    for (const char* output : {"out.musicxml", "out.xml", "out.mxl"}) {
        const ProcessResult result = cli({"convert", path("in.brv.json"), path(output)});
        EXPECT_EQ(result.exit_status, 0) << result.standard_error;
        EXPECT_EQ(load_musicxml(path(output)).title, "Cli");
    }
    EXPECT_EQ(cli({"convert", path("out.mxl"), path("back.brv.json")}).exit_status, 0);
    EXPECT_EQ(load_score(path("back.brv.json")).title, "Cli");
}

// Read in the ANSI code page, "Píseň" would arrive as "Písen" and the
// look-alike file would be converted instead.
TEST_F(BrevinoCli, CzechFileNamesReachTheProgramWhole) {
    Score song = Score::blank();
    song.title = "Píseň";
    save_score(song, path_from_utf8(path("Píseň.brv.json")));
    Score decoy = Score::blank();
    decoy.title = "Návnada";
    save_score(decoy, path_from_utf8(path("Písen.brv.json")));
    const ProcessResult result =
        cli({"convert", path("Píseň.brv.json"), path("Výstup čtvrť.musicxml")});
    ASSERT_EQ(result.exit_status, 0) << result.standard_error;
    EXPECT_EQ(load_musicxml(path_from_utf8(path("Výstup čtvrť.musicxml"))).title, "Píseň");
}

TEST_F(BrevinoCli, WritesAndPrintsBraille) {
    save_score(Score::blank(), path("in.brv.json"));
    const auto read = [&](const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"convert", path("in.brv.json"), path("out.brf")},
          {"convert", path("in.brv.json"), path("everest.txt")},
          {"convert", path("in.brv.json"), path("alva.txt"), "--alva"},
          {"convert", path("in.brv.json"), path("unicode.txt"), "--unicode"},
          {"convert", path("unicode.txt"), path("from-unicode.brv.json")}}) {
        const ProcessResult result = cli(arguments);
        EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    }
    EXPECT_NE(read("unicode.txt").find("\u2801"), std::string::npos);  // the cell of "a"
    for (const char* name : {"out.brf", "everest.txt", "alva.txt", "unicode.txt"}) {
        const std::string text = read(name);
        EXPECT_NE(text.find("\r\n"), std::string::npos) << name;
        for (std::size_t at = text.find('\n'); at != std::string::npos;
             at = text.find('\n', at + 1)) {
            EXPECT_TRUE(at > 0 && text[at - 1] == '\r') << name << " has a bare line feed";
        }
    }
    for (const char c : read("out.brf")) {
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    }
    const ProcessResult printed = cli({"braille", path("in.brv.json")});
    EXPECT_EQ(printed.exit_status, 0);
    EXPECT_FALSE(printed.standard_output.empty());
    EXPECT_TRUE(printed.standard_output.ends_with('\n'));
    EXPECT_FALSE(printed.standard_output.ends_with("\n\n"));
    EXPECT_EQ(cli({"braille"}).exit_status, 2);
}

TEST_F(BrevinoCli, WritesMidiAndMp3WithTheDefaultSoundFont) {
    Score score = Score::blank();
    score.staves[0].voices[0].measures[0].events = {Note({Pitch('c')}, Duration::WHOLE)};
    save_score(score, path("in.brv.json"));
    for (const char* output : {"out.mid", "out.mp3"}) {
        const ProcessResult result = cli({"convert", path("in.brv.json"), path(output)});
        EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    }
    const auto read = [&](const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string midi = read("out.mid");
    EXPECT_TRUE(midi.starts_with("MThd")) << midi.substr(0, 4);
    EXPECT_NE(midi.find("MuseScore_General.sf3"), std::string::npos);
    const std::string mp3 = read("out.mp3");
    ASSERT_GT(mp3.size(), 1000u);
    // An MPEG audio frame header: eleven set sync bits.
    EXPECT_EQ(static_cast<unsigned char>(mp3[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(mp3[1]) & 0xE0, 0xE0);
}

TEST_F(BrevinoCli, WritesLilyPondSourceAndTheHtmlPage) {
    Score score = Score::blank();
    score.title = "<Cli & co>";
    save_score(score, path("in.brv.json"));
    const struct {
        const char* output;
        std::string_view start;
        std::string_view title;
    } cases[] = {
        {"out.ly", "\\version \"2.24", "title = \"<Cli & co>\""},
        {"out.HTML", "<!DOCTYPE html>", "<h1>&lt;Cli &amp; co&gt;</h1>"},
    };
    for (const auto& [output, start, title] : cases) {
        const ProcessResult result = cli({"convert", path("in.brv.json"), path(output)});
        EXPECT_EQ(result.exit_status, 0) << result.standard_error;
        std::ifstream in(path(output), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_TRUE(text.starts_with(start)) << text;
        EXPECT_NE(text.find(title), std::string::npos) << text;
    }
}

TEST_F(BrevinoCli, ReportsFileErrorsAsSentencesNamingTheFile) {
    std::ofstream(path("bad.brv.json")) << "[]";
    std::ofstream(path("ucs2.musicxml"), std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"ucs2\"?><score-partwise><part-list/>"
           "<part id=\"P1\"><measure/></part></score-partwis>";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"convert", path("notes.pdf"), path("x.xml")},
         "brevino-cli: Soubor notes.pdf nelze otevřít. Nepodporovaný formát souboru: .pdf.\n"},
        {{"convert", path("bad.brv.json"), path("x.xml")},
         "brevino-cli: Soubor bad.brv.json nelze otevřít. Toto není soubor partitury Brevino.\n"},
        {{"review", path("bad.brv.json"), "--lang", "en"},
         "brevino-cli: The file bad.brv.json could not be opened. This is not a Brevino score "
         "file.\n"},
        // Bytes that are no text in the encoding they declare, found by the fuzzer.
        {{"convert", path("ucs2.musicxml"), path("x.xml")},
#ifdef _WIN32
         // Windows converts only its code pages: ucs2 is unknown there.
         "brevino-cli: Soubor ucs2.musicxml nelze otevřít. Neznámé kódování souboru: ucs2.\n"},
#else
         "brevino-cli: Soubor ucs2.musicxml nelze otevřít. Soubor není text v kódování, které "
         "uvádí: ucs2.\n"},
#endif
        {{"convert", path("missing.brv.json"), path("x.xml")},
         "brevino-cli: Soubor missing.brv.json nelze otevřít. Soubor nebo složka neexistuje.\n"},
    };
    for (const auto& [arguments, text] : cases) {
        const ProcessResult result = cli(arguments);
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.standard_error, text);
    }
}

TEST_F(BrevinoCli, ReviewPrintsOneTabSeparatedLinePerFinding) {
    save_score(Score::blank(), path("blank.brv.json"));
    const ProcessResult english = cli({"review", path("blank.brv.json"), "--lang", "en"});
    EXPECT_EQ(english.exit_status, 0);
    EXPECT_NE(english.standard_output.find("info\tmissing_title\t\t\t\tThe score has no title.\n"),
              std::string::npos)
        << english.standard_output;
    const ProcessResult czech = cli({"review", path("blank.brv.json")});
    EXPECT_NE(czech.standard_output.find("info\tmissing_title\t\t\t\tPartitura nemá název.\n"),
              std::string::npos);
}

TEST_F(BrevinoCli, SaysWhatAnImportApproximated) {
    {
        std::ofstream out(path("odd.musicxml"), std::ios::binary);
        out << "<score-partwise><part-list><score-part id=\"P1\"><part-name>Horn</part-name>"
               "</score-part></part-list><part id=\"P1\"><measure><attributes><divisions>2"
               "</divisions></attributes><note><pitch><step>C</step><octave>4</octave></pitch>"
               "<duration>15</duration></note></measure></part></score-partwise>";
    }
    const ProcessResult result = cli({"convert", path("odd.musicxml"), path("odd.brv.json")});
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    EXPECT_EQ(result.standard_error,
              "brevino-cli: Délka noty 15/8 nemá jednu notovou hodnotu; je zapsána notami "
              "spojenými ligaturou. Osnova 1 (Horn), takt 1.\n");
    const ProcessResult review = cli({"review", path("odd.musicxml"), "--lang", "en"});
    EXPECT_NE(review.standard_error.find("Part 1 (Horn), measure 1."), std::string::npos)
        << review.standard_error;
}

}  // namespace
}  // namespace brevino
