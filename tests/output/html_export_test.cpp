/*
 * Exports scores as HTML pages and checks them mostly by what a separate Python parser reads back,
 * not by matching markup. A test builds a score, export_html turns it into a page, and parsed()
 * hands that page to html_check.py and returns the findings as JSON: title, headings, paragraphs,
 * list items and the braille block. The tests that go this way start with BREVINO_LINUX_ONLY. The
 * test of html_escape calls it directly and needs no parser.
 */
#include "output/html_export.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/linux_only.h"
#include "core/braille/score_braille.h"
#include "core/process/process.h"
#include "output/html_text.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The page as a strict, independent HTML5 parser reads it (see
// html_check.py); the test fails with the parser's message on any error.
json parsed(const std::string& html) {
    // mkstemp overwrites the six X in place, so from then on this string is the real file name,
    // used for writing, parsing and removing.
    std::string pattern = (fs::temp_directory_path() / "brevino-html-XXXXXX").string();
    const int descriptor = ::mkstemp(pattern.data());
    EXPECT_NE(descriptor, -1);
    // The stream is a temporary that closes at the end of this statement, so the whole page is on
    // disk before the parser starts.
    std::ofstream(pattern, std::ios::binary) << html;
    const ProcessResult result = run_process(
        {"/usr/bin/python3", BREVINO_SOURCE_DIR "/tests/output/html_check.py", pattern});
    fs::remove(pattern);
    EXPECT_EQ(result.exit_status, 0) << result.standard_error << "\n" << html;
    // Output of a failed run may not be JSON and would make json::parse throw, so an empty object
    // is returned instead.
    return result.exit_status == 0 ? json::parse(result.standard_output) : json::object();
}

Note note(char step, int octave, Duration duration) {
    return Note({Pitch(step, octave)}, duration);
}

// Staff 1 has one voice and staff 2 has two, so list items 0 and 1 are the flute's measures and
// item 2 is the clarinet's first. Tests index the items by this order.
Score small_score() {
    Measure first{.number = 1};
    first.events = {note('c', 4, Duration::HALF), Rest(Duration::HALF)};
    // Only this measure sets time_signature_explicit, and only its text is expected to name a time
    // signature.
    Measure second{.number = 2, .numerator = 3, .denominator = 4, .time_signature_explicit = true};
    second.events = {note('d', 4, Duration::QUARTER)};
    second.end_barline = "final";
    Score score{.title = "Píseň", .authors = "Anna"};
    score.staves = {
        Staff(StaffFields{
            .name = "Flétna", .voices = {Voice(1, {first, second})}, .midi_program = 73}),
        Staff(StaffFields{.number = 2,
                          .name = "Klarinet",
                          .key_signature = 2,
                          .voices = {Voice(1, {first, Measure{.number = 2}}),
                                     Voice(2, {Measure{}, Measure{.number = 2}})},
                          .midi_program = 71,
                          .transposition = -2}),
    };
    return score;
}

TEST(HtmlExportTest, UserTextsAreEscapedAndParseBackUnchanged) {
    BREVINO_LINUX_ONLY("checked by a strict HTML5 parser in Python (python3-html5lib)");
    Score score = Score::blank();
    score.title = "<script>alert(1)</script>";
    score.subtitle = "Tom & Jerry's \"song\"";
    score.authors = "</p><img src=x onerror=alert(1)>";
    // \x01 is a control character and \xFF cannot occur in UTF-8. Each becomes one U+FFFD, hence
    // the two at the end of the expected heading.
    score.staves[0].name = "</h2><h1>x</h1>\x01\xFF";
    const std::string html = export_html(score, BrailleOptions{});

    // The entities have to be looked for in the raw page, because the parser turns them back into
    // characters.
    EXPECT_NE(html.find("<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>"), std::string::npos);
    EXPECT_NE(html.find("Tom &amp; Jerry&#39;s &quot;song&quot;"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);

    const json page = parsed(html);
    EXPECT_EQ(page["title"], score.title);
    // Comparing with a one-element array also proves that the h1 inside the staff name did not
    // open a second heading.
    EXPECT_EQ(page["h1"], json::array({score.title}));
    EXPECT_EQ(page["p"][0], score.subtitle);
    EXPECT_EQ(page["p"][1], "Autor: " + score.authors);
    EXPECT_EQ(page["h2"][0], "Osnova 1: </h2><h1>x</h1>\uFFFD\uFFFD");
    for (const std::string element : page["elements"]) {
        EXPECT_TRUE(element != "script" && element != "img") << element;
    }
}

TEST(HtmlExportTest, HeadingsMeasuresAndBrailleInEitherLanguage) {
    BREVINO_LINUX_ONLY("checked by a strict HTML5 parser in Python (python3-html5lib)");
    const Score score = small_score();
    // The brace lists become JSON arrays, so h2 and h3 are compared whole, in number and order.
    // Three voices give just two h3 headings: the staff with a single voice gets none.
    const struct {
        std::string language;
        json h2;
        json h3;
        json first_items;
        std::string braille_label;
    } cases[] = {
        {"cs",
         {"Osnova 1: Flétna", "Osnova 2: Klarinet", "Braillský zápis"},
         {"Hlas 1", "Hlas 2"},
         {"Takt 1: 4c2, pomlka 2", "Takt 2: taktové označení 3/4, 4d4, koncová taktová čára"},
         "Braillský zápis"},
        {"en",
         {"Staff 1: Flétna", "Staff 2: Klarinet", "Braille transcription"},
         {"Voice 1", "Voice 2"},
         {"Measure 1: 4c2, rest 2", "Measure 2: time signature 3/4, 4d4, final barline"},
         "Braille transcription"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.language);
        const json page = parsed(export_html(score, BrailleOptions{}, expected.language));
        EXPECT_EQ(page["lang"], expected.language);
        EXPECT_EQ(page["title"], "Píseň");
        EXPECT_EQ(page["h2"], expected.h2);
        EXPECT_EQ(page["h3"], expected.h3);
        // ASSERT leaves the test here if items are missing, before the lines below index them.
        ASSERT_GE(page["li"].size(), 2u);
        EXPECT_EQ(page["li"][0], expected.first_items[0]);
        EXPECT_EQ(page["li"][1], expected.first_items[1]);
        EXPECT_EQ(page["pre_label"], expected.braille_label);
        // This checks that the page carries the transcription unchanged, not that the braille
        // itself is right.
        EXPECT_EQ(page["pre"], score_to_braille(score, BrailleOptions{}));
    }
}

TEST(HtmlExportTest, ConcertPitchNamesTheSoundingNotes) {
    BREVINO_LINUX_ONLY("checked by a strict HTML5 parser in Python (python3-html5lib)");
    Score score = small_score();
    score.concert_pitch = true;
    const json page = parsed(export_html(score, BrailleOptions{}, "en"));
    // The clarinet's written C sounds B flat, spelled with sharps: A sharp.
    EXPECT_EQ(page["li"][2], "Measure 1: 3ais2, rest 2");
    // The flute has no transposition, so concert pitch leaves its notes alone.
    EXPECT_EQ(page["li"][0], "Measure 1: 4c2, rest 2");
}

TEST(HtmlExportTest, ChordsTiesDynamicsAndLyricsAreWritten) {
    BREVINO_LINUX_ONLY("checked by a strict HTML5 parser in Python (python3-html5lib)");
    Note chord({Pitch('c', 4), Pitch('e', 4), Pitch('g', 4)}, Duration::QUARTER);
    chord.tie_start = true;
    chord.dynamics = {"f"};
    // The copy is taken after the first chord is complete, so its tie_start and dynamics have to
    // be cleared again.
    Note tied = chord;
    tied.tie_start = false;
    tied.tie_stop = true;
    tied.dynamics = {};
    Note sung = note('d', 4, Duration::HALF);
    sung.lyric = "la";
    Measure measure{.number = 1};
    measure.events = {chord, tied, sung};
    Score score{.title = "Akordy"};
    score.staves = {Staff(StaffFields{.voices = {Voice(1, {measure})}})};
    const std::pair<const char*, const char*> cases[] = {
        {"cs",
         "Takt 1: akord 4c4 4e4 4g4 (ligatura, f), akord 4c4 4e4 4g4 (ligatura s předchozí), "
         "4d2 (text písně la)"},
        {"en",
         "Measure 1: chord 4c4 4e4 4g4 (tie, f), chord 4c4 4e4 4g4 (tie from previous), "
         "4d2 (lyric la)"},
    };
    for (const auto& [language, item] : cases) {
        const json page = parsed(export_html(score, BrailleOptions{}, language));
        EXPECT_EQ(page["li"][0], item) << language;
    }
}

TEST(HtmlExportTest, EscapesEveryMarkupCharacterAndDropsForbiddenOnes) {
    EXPECT_EQ(html_escape("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
    EXPECT_EQ(html_escape("line\r\nnext\ttab"), "line\nnext\ttab");
    // The length is given because a plain C string would end at the NUL. The seven bytes are
    // "nul", NUL, DEL and the two-byte U+0080, so three characters are replaced.
    EXPECT_EQ(html_escape(std::string("nul\0\x7F\xC2\x80", 7)), "nul\uFFFD\uFFFD\uFFFD");
    // Both are valid UTF-8 but noncharacters, which HTML does not allow in text.
    EXPECT_EQ(html_escape("\uFDD0\uFFFE"), "\uFFFD\uFFFD");
    EXPECT_EQ(html_escape("Píseň ⠁"), "Píseň ⠁");
}

TEST(HtmlExportTest, AClefChangeInsideAMeasureIsNamedBeforeItsEvent) {
    BREVINO_LINUX_ONLY("checked by a strict HTML5 parser in Python (python3-html5lib)");
    Note low = note('c', 3, Duration::HALF);
    // The clef hangs on the event, not on the measure, so its name must come between the two
    // notes.
    low.clef_before = "bass";
    Measure measure{.number = 1};
    measure.events = {note('c', 4, Duration::HALF), low};
    Score score{.title = "Klíče"};
    score.staves = {Staff(StaffFields{.voices = {Voice(1, {measure})}})};
    const std::pair<const char*, const char*> cases[] = {
        {"cs", "Takt 1: 4c2, basový klíč, 3c2"},
        {"en", "Measure 1: 4c2, bass clef, 3c2"},
    };
    for (const auto& [language, item] : cases) {
        const json page = parsed(export_html(score, BrailleOptions{}, language));
        EXPECT_EQ(page["li"][0], item) << language;
    }
}

}  // namespace
}  // namespace brevino
