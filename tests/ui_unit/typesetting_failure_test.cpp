/*
 * Feeds typesetting logs to the function that condenses them into one sentence and compares the
 * result with the exact expected text in English or Czech. Each table row is a log, a language and
 * that text, and one loop checks them all. The rows go from logs with a located error, through
 * messages without a position, to an empty log.
 */
#include "ui/print/typesetting_failure.h"

#include <gtest/gtest.h>

#include <string>

namespace brevino {
namespace {

TEST(TypesettingFailureTest, SaysWhatFailedInOneSentenceWithoutPaths) {
    // A log as LilyPond writes it: temporary paths, the source line shown
    // twice, the error repeated by the summary.
    const std::string log =
        "Sazba LilyPond selhala (návratový kód 1):\n"
        "/tmp/brevino-preview-81/score.ly:12:3: error: syntax error, unexpected STRING\n"
        "  \\relative c' { c4 d\n"
        "  \\relative c' { c4 d\n"
        "fatal error: failed files: \"/tmp/brevino-preview-81/score.ly\"\n";
    struct Case {
        std::string details;
        std::string language;
        std::string said;
    };
    for (const Case& c : {
             Case{log, "en",
                  "Typesetting failed: syntax error, unexpected STRING, line 12 of the "
                  "typesetting source. Details: F6."},
             Case{log, "cs",
                  "Sazba se nezdařila: syntax error, unexpected STRING, řádek 12 zdroje sazby. "
                  "Podrobnosti: F6."},
             Case{"C:\\Temp\\score.ly:7:1: error: unknown escaped string", "en",
                  "Typesetting failed: unknown escaped string, line 7 of the typesetting "
                  "source. Details: F6."},
             Case{"Program LilyPond nelze spustit: nebyl nalezen.", "cs",
                  "Sazba se nezdařila: Program LilyPond nelze spustit: nebyl nalezen. "
                  "Podrobnosti: F6."},
             Case{"LilyPond nevytvořil soubor PDF.\n/tmp/x/score.ly: warning", "en",
                  "Typesetting failed: LilyPond nevytvořil soubor PDF. Details: F6."},
             Case{"/tmp/x/score.png: cannot open", "en", "Typesetting failed. Details: F6."},
             Case{"", "cs", "Sazba se nezdařila. Podrobnosti: F6."},
         }) {
        EXPECT_EQ(typesetting_failure_sentence(c.details, c.language), c.said) << c.details;
    }
}

}  // namespace
}  // namespace brevino
