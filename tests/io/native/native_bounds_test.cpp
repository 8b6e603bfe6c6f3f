/*
 * Checks that the limits on tuplet numbers and on exact length sums hold when MusicXML is read and
 * when a score is written. Small helpers build the text of a one-part document, which the first
 * test writes to a scratch directory and loads, while english_failure turns the resulting
 * ValueError into the English text to compare. The second test goes the other way: it breaks the
 * limit in a score in memory, tries to save it as native and MusicXML files, and checks that no
 * output is left behind.
 */
#include "io/native/native_bounds.h"

#include <gtest/gtest.h>

#include <functional>

#include "i18n/translator.h"
#include "io/file_failure.h"
#include "io/musicxml/musicxml_writer.h"
#include "io/native/native_format.h"
#include "io/score_files/score_files.h"
#include "io/worded_error.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

using testing::ScratchDirectory;

// One quarter note in a 4/4 measure of one part, with `time` and `tuplet`
// as the MusicXML says them.
std::string one_note(const std::string& beats, const std::string& tuplet) {
    // The tuplet markup goes in verbatim after the type, so an empty string leaves a plain quarter
    // note.
    return "<score-partwise><part-list><score-part id=\"P1\"><part-name>Flute</part-name>"
           "</score-part></part-list><part id=\"P1\"><measure><attributes><time><beats>" +
           beats +
           "</beats><beat-type>4</beat-type></time></attributes><note><pitch><step>C</step>"
           "<octave>4</octave></pitch><type>quarter</type>" +
           tuplet + "</note></measure></part></score-partwise>";
}

std::string time_modification(const std::string& actual, const std::string& normal) {
    return "<time-modification><actual-notes>" + actual + "</actual-notes><normal-notes>" +
           normal + "</normal-notes></time-modification>";
}

// One measure of `count` notes, each in a tuplet of another prime: their
// lengths have no common denominator within 64 bits.
std::string prime_tuplets(int count) {
    std::string notes;
    int found = 0;
    for (int candidate = 3; found < count; candidate += 2) {
        bool prime = true;
        // Candidates are odd, so odd divisors up to the square root are enough. For 9, divisor 3
        // leaves no remainder and clears the flag; for 3 the loop never runs and the flag stays
        // true.
        for (int divisor = 3; divisor * divisor <= candidate; divisor += 2) {
            prime = prime && candidate % divisor != 0;
        }
        if (prime) {
            ++found;
            // The ratio p:p-1 leaves p in the denominator of the length, since neighbouring
            // numbers share no factor. With a count of 21 the primes run from 3 to 79, all below
            // 128, so it is the sum of lengths that fails and not the bound on a single tuplet.
            notes += "<note><pitch><step>C</step><octave>4</octave></pitch><type>16th</type>" +
                     time_modification(std::to_string(candidate), std::to_string(candidate - 1)) +
                     "</note>";
        }
    }
    const std::string document = one_note("4", "");
    // The new notes are spliced in before the end of the measure, behind the quarter note that
    // one_note already put there.
    const std::size_t at = document.find("</measure>");
    return document.substr(0, at) + notes + document.substr(at);
}

std::string english_failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const ValueError& error) {
        // Another kind of exception passes through and fails the calling test, so a match also
        // proves that the error was a ValueError.
        return failure_reason(error, Translator("en"));
    }
    // Matches none of the expected texts, so an action that succeeds shows up as a failed
    // comparison.
    return "no ValueError";
}

TEST(NativeBounds, EveryFormatIsReadWithinTheBoundsOfTheNativeFile) {
    const ScratchDirectory dir;
    // In the first case 129 is one past the bound while 128 is still within it, so one number out
    // of range is enough for a refusal.
    const struct {
        const char* name;
        std::string document;
        std::string english;
    } cases[] = {
        {"129 in 128", one_note("4", time_modification("129", "128")),
         "The tuplet 129:128 is beyond what a score can hold (numbers from 1 to 128). Place in "
         "the file: staff 1, voice 1, measure 1, event 1."},
        {"largest ints", one_note("4", time_modification("2147483647", "2147483646")),
         "The tuplet 2147483647:2147483646 is beyond what a score can hold (numbers from 1 to "
         "128). Place in the file: staff 1, voice 1, measure 1, event 1."},
        {"21 prime tuplets", prime_tuplets(21),
         "The note lengths are too complex to add up exactly. Part 1 (Flute), measure 1."},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const std::filesystem::path path = dir / (std::string(item.name) + ".musicxml");
        testing::write_text(path, item.document);
        EXPECT_EQ(english_failure([&] { load_score_file(path); }), item.english);
    }
    // At the bound, the score loads and its native file reads back.
    testing::write_text(dir / "128.musicxml", one_note("4", time_modification("128", "127")));
    const Score score = load_score_file(dir / "128.musicxml");
    save_score(score, dir / "128.brv.json");
    EXPECT_EQ(load_score_file(dir / "128.brv.json"), score);
}

TEST(NativeBounds, NoFileIsWrittenThatItsReaderWouldRefuse) {
    const ScratchDirectory dir;
    Score score = Score::blank();
    Measure& measure = score.staves[0].voices[0].measures[0];
    // The rest is built directly in memory, so no reader has had a chance to refuse the tuplet and
    // the check must come from the writers.
    measure.events = {Rest(RestFields{.duration = Duration::QUARTER,
                                      .tuplet_actual = 129,
                                      .tuplet_normal = 128})};
    const std::string expected =
        "The tuplet 129:128 is beyond what a score can hold (numbers from 1 to 128). Place in the "
        "file: staff 1, voice 1, measure 1, event 1.";
    for (const char* name : {"out.brv.json", "out.musicxml", "out.mxl"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(english_failure([&] {
                      if (is_native_score_file(name)) {
                          save_score(score, dir / name);
                      } else {
                          save_musicxml(score, dir / name);
                      }
                  }),
                  expected);
        // The refusal must leave nothing under the target name, not even an empty or partial file.
        EXPECT_FALSE(std::filesystem::exists(dir / name));
    }
    try {
        save_score(score, dir / "out.brv.json");
    } catch (const ValueError& error) {
        // The file name in the message comes from the path given here, not from the error, which
        // knows just the place within the score.
        EXPECT_EQ(file_failure_text(FileAction::SAVE, dir / "Píseň.brv.json", error,
                                    Translator("cs")),
                  "Soubor Píseň.brv.json nelze uložit. Skupina 129:128 je mimo rozsah partitury "
                  "(čísla od 1 do 128). Místo v souboru: osnova 1, hlas 1, takt 1, událost 1.");
    }
}

}  // namespace
}  // namespace brevino
