// Real LilyPond typesets what export_lilypond writes: every score template,
// a score that uses every feature, and titles that try to run Scheme code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/linux_only.h"
#include "core/catalogues/instruments.h"
#include "core/catalogues/templates.h"
#include "core/model/score.h"
#include "output/lilypond_export.h"
#include "output/lilypond_render.h"
#include "output/staff_part_score.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;

// A working directory of the test's own, removed afterwards.
class LilyPondTypesetting : public ::testing::Test {
  protected:
    void SetUp() override {
        BREVINO_LINUX_ONLY("typesets with LilyPond, which Debian has for Linux only");
        // The test's name keeps the tests of one run apart, and the seed is added to tell runs
        // with different seeds apart.
        directory_ = fs::temp_directory_path() /
                     ("brevino-output-test-" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, whose old pages would
        // be found as if they were new.
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }

    // Typesets the score in `format` and expects pages; on a LilyPond
    // failure the test fails with LilyPond's log and the source.
    void expect_typesets(const Score& score, std::string_view format,
                         const PrintSettings& options = {}) {
        const std::string source = export_lilypond(score, options);
        // SetUp does not create the "out" folder, so the first rendering of a test also covers a
        // target folder that is not there yet.
        const fs::path path = directory_ / "out" / ("score." + std::string(format));
        try {
            render_lilypond(source, path, format);
        } catch (const LilyPondError& error) {
            // FAIL leaves this helper, not the test that called it, so a loop in the test goes on
            // to its next score.
            FAIL() << error.what() << "\n--- source ---\n" << source;
        }
        // Rendering without an error is not enough: at least one page must be on disk.
        EXPECT_FALSE(lilypond_pages(path).empty());
    }

    fs::path directory_;
};

// Builds a note or chord from words such as "c5 e5 g5". The other fields come from `fields`, whose
// duration is overwritten by the argument.
Note note(std::string_view pitches, Duration duration, NoteFields fields = {}) {
    std::istringstream words{std::string(pitches)};
    std::string word;
    while (words >> word) {
        // "c4", "f#5", "bb3": step, accidentals, octave.
        const int accidental = static_cast<int>(std::count(word.begin(), word.end(), '#')) -
                               static_cast<int>(std::count(word.begin() + 1, word.end(), 'b'));
        // Flats are counted from the second character on, so the step b is not taken for one:
        // "bb3" gives -1, "b3" gives 0 and "f#5" gives 1. The last character is the octave, which
        // limits it to one digit.
        fields.pitches.emplace_back(word.front(), word.back() - '0', accidental);
    }
    fields.duration = duration;
    return Note(std::move(fields));
}

// Makes a short score from a template: a staff for each proposed staff, with its clef, program and
// number of voices.
Score template_score(const ScoreTemplate& score_template) {
    Score score{.title = std::string(score_template.name("cs"))};
    score.staves.clear();
    int number = 1;
    for (const TemplateStaff& proposal : score_template.staves) {
        CowVector<Voice> voices;
        for (int voice = 1; voice <= proposal.voices; ++voice) {
            // Each voice gets a half-note chord and a half rest, then a second measure without
            // events, so an empty measure is typeset as well.
            Measure measure{.number = 1};
            measure.events = {note("c4 e4 g4", Duration::HALF), Rest(Duration::HALF)};
            voices.push_back(Voice(voice, {measure, Measure{.number = 2}}));
        }
        score.staves.push_back(Staff(StaffFields{
            .number = number++,
            .name = std::string(proposal.name("cs")),
            .clef = std::string(proposal.clef),
            .voices = voices,
            .midi_program = proposal.program,
            .transposition = default_transposition(proposal.program),
        }));
    }
    return score;
}

// One staff after another, together using every feature the export knows.
Score rich_score() {
    // The quotes, backslash and number sign have a meaning in LilyPond source, so the title
    // typesets only if the export escapes them.
    Score score{.title = "Bohatá partitura \"s uvozovkami\" \\ a #(zpětným lomítkem)",
                .subtitle = "Podtitul $x",
                .authors = "Skladatel"};
    score.staves.clear();

    Measure pickup{.number = 1, .numerator = 3, .denominator = 4};
    // The capacity override shortens this 3/4 measure to 1/4, which the one quarter note fills.
    pickup.capacity_override_numerator = 1;
    pickup.capacity_override_denominator = 4;
    pickup.events = {note("g4", Duration::QUARTER, {.lyric = "Ó", .chord_symbol = "G7"})};
    pickup.navigation_marker = "segno";
    pickup.end_barline = "dotted";

    Measure second{.number = 2, .numerator = 3, .denominator = 4};
    // A dotted quarter, an eighth and a quarter make six eighths, a full 3/4. The slur ends on the
    // second note, and the tie of the last runs on into the next measure.
    second.events = {
        note("c5 e5 g5", Duration::QUARTER,
             {.dotted = true,
              .articulations = {"staccato", "trill"},
              .lyric = "sla-",
              .slur_start = true,
              .dynamics = {"mf", "sfz"},
              .text = "dolce"}),
        note("d5", Duration::EIGHTH,
             {.articulations = {"tremolo", "breath"}, .lyric = "\"va\"", .slur_stop = true}),
        note("e5", Duration::QUARTER,
             {.articulations = {"fermata", "passing_tone"},
              .tie_start = true,
              .dynamics = {"crescendo"},
              .fingering = "3"}),
    };
    // The repeat opens at the end of this measure, so it begins with the third, whose own end
    // closes it.
    second.end_barline = "repeat_start";

    Measure third{.number = 3, .numerator = 6, .denominator = 8, .time_signature_explicit = true};
    third.key_signature_change = -3;
    third.clef_change = "alto";
    // Three triplet eighths take the time of two, and five quintuplet sixteenths the time of four.
    // The clef changes fall inside the tuplets, once before a note and once before a rest.
    third.events = {
        note("e5", Duration::EIGHTH, {.tie_stop = true, .tuplet_actual = 3, .tuplet_normal = 2}),
        note("f#5", Duration::EIGHTH,
             {.articulations = {"glissando"}, .tuplet_actual = 3, .tuplet_normal = 2}),
        note("bb4", Duration::EIGHTH,
             {.tuplet_actual = 3, .tuplet_normal = 2, .clef_before = "treble"}),
        Rest(RestFields{.duration = Duration::SIXTEENTH,
                        .tuplet_actual = 5,
                        .tuplet_normal = 4,
                        .clef_before = "bass"}),
        note("c5 eb5", Duration::SIXTEENTH,
             {.articulations = {"arpeggio", "mordent"}, .tuplet_actual = 5, .tuplet_normal = 4}),
        note("d5", Duration::SIXTEENTH, {.tuplet_actual = 5, .tuplet_normal = 4}),
        note("d5", Duration::SIXTEENTH, {.tuplet_actual = 5, .tuplet_normal = 4}),
        note("d5", Duration::SIXTEENTH, {.tuplet_actual = 5, .tuplet_normal = 4}),
    };
    third.volta_numbers = {1, 2};
    third.end_barline = "repeat_end";

    Measure fourth{.number = 4, .numerator = 6, .denominator = 8};
    fourth.volta_numbers = {3};
    fourth.events = {Rest(Duration::QUARTER, true), note("a4", Duration::EIGHTH)};
    fourth.navigation_marker = "fine";
    fourth.navigation_jump = "ds_al_fine";
    fourth.end_barline = "repeat_both";

    Measure fifth{.number = 5, .numerator = 2, .denominator = 2};
    fifth.navigation_marker = "coda";
    fifth.events = {note("c4", Duration::BREVE, {.articulations = {"accent", "open_string"}})};
    // Replaces the 2/2 set above. A breve lasts eight quarters, which is exactly one measure of
    // 4/2.
    fifth.numerator = 4;
    fifth.denominator = 2;
    fifth.time_signature_explicit = true;
    fifth.end_barline = "double";

    // Copies the 4/2 meter so that the empty last measure has the same length, then clears what
    // must not appear twice: the notes, the coda mark and the explicit time signature.
    Measure sixth = fifth;
    sixth.number = 6;
    sixth.events = {};
    sixth.navigation_marker = "";
    sixth.time_signature_explicit = false;
    sixth.end_barline = "final";

    const CowVector<Measure> melody = {pickup, second, third, fourth, fifth, sixth};
    score.staves.push_back(Staff(
        StaffFields{.number = 1, .name = "Zpěv {\\markup}", .voices = {Voice(1, melody, "up")}}));

    // A second voice and a clarinet's written pitch in the same grid.
    CowVector<Measure> lower = melody;
    // Empties the notes but keeps the meters, barlines, voltas and marks, so the voice lines up
    // measure by measure with the melody.
    for (std::size_t i = 0; i < lower.size(); ++i) {
        lower[i].events = {};
    }
    // Index 1 is the measure numbered 2. Its half note leaves the last quarter of the 3/4 measure
    // unfilled.
    lower[1].events = {note("a3", Duration::HALF, {.dynamics = {"p"}})};
    score.staves.push_back(Staff(StaffFields{
        .number = 2,
        .name = "Klarinet in B",
        .key_signature = 2,
        .voices = {Voice(1, melody), Voice(2, lower, "down")},
        .midi_program = 71,
        .transposition = -2,
    }));

    // A guitar with its octave clef, a tablature and a percussion staff.
    Staff guitar(StaffFields{.number = 3,
                             .name = "Kytara",
                             .voices = {Voice(1, melody)},
                             .midi_program = 24,
                             .transposition = -12,
                             .notation_style = "standard_and_tab"});
    score.staves.push_back(guitar);
    // The copy keeps the guitar's name, program and transposition; its number, notation style and
    // voices are then replaced.
    Staff tab = guitar;
    tab.number = 4;
    tab.notation_style = "tablature";
    tab.voices = {Voice(1, lower)};
    score.staves.push_back(tab);
    CowVector<Measure> drums = lower;
    // Index 0 is the pickup, which has room for just this one quarter.
    drums[0].events = {note("c4 e4", Duration::QUARTER)};
    score.staves.push_back(Staff(StaffFields{.number = 5,
                                             .name = "Bicí",
                                             .clef = "percussion",
                                             .voices = {Voice(1, drums)},
                                             .percussion = true}));
    return score;
}

TEST_F(LilyPondTypesetting, EveryScoreTemplate) {
    for (const ScoreTemplate& score_template : SCORE_TEMPLATES) {
        // Names the template in a failure message, which would otherwise point into the shared
        // helper.
        SCOPED_TRACE(score_template.key);
        expect_typesets(template_score(score_template), "pdf");
    }
}

TEST_F(LilyPondTypesetting, StaffPartsOnTheirOwn) {
    // Every staff of the rich score (transposing, guitar, tablature and
    // percussion staves), at concert pitch and linked, and a template's horn.
    Score rich = rich_score();
    rich.concert_pitch = true;
    // The part refers to staves by number, so it joins the guitar staff and its tablature, which
    // have the indexes 2 and 3 in the loop below.
    rich.parts = {PartDefinition("Kytara", {3, 4})};
    for (int index = 0; static_cast<std::size_t>(index) < rich.staves.size(); ++index) {
        SCOPED_TRACE(index);
        expect_typesets(staff_part_score(rich, index), "pdf");
    }
    const auto quintet = std::find_if(SCORE_TEMPLATES.begin(), SCORE_TEMPLATES.end(),
                                      [](const auto& t) { return t.key == "wind_quintet"; });
    // Stops here if the template is gone, because the iterator is dereferenced next.
    ASSERT_NE(quintet, SCORE_TEMPLATES.end());
    const Score winds = template_score(*quintet);
    // Makes sure index 3 is still the horn. If the template's staves were reordered, the rendering
    // below would pass without testing a transposing horn.
    ASSERT_EQ(winds.staves[3].name, "Lesní roh");
    expect_typesets(staff_part_score(winds, 3), "pdf");
}

TEST_F(LilyPondTypesetting, RichScoreInEveryPrintSetting) {
    Score score = rich_score();
    expect_typesets(score, "svg");
    expect_typesets(score, "pdf");
    // The scores above were typeset at written pitch; from here the transposing staves take the
    // export's other path.
    score.concert_pitch = true;
    expect_typesets(
        score, "svg",
        {.paper_size = "Letter", .landscape = true, .staff_size = 14, .page_numbers = false});
}

TEST_F(LilyPondTypesetting, SchemeInTextsIsTypesetAsTextAndRunsNothing) {
    // Any of the expressions below would create this file if LilyPond ran it, so its absence is
    // the proof.
    const fs::path marker = directory_ / "x";
    // LilyPond reads both # and $ as the start of a Scheme expression. The third text opens with a
    // quote, to end a string early and leave the expression outside it.
    const std::string attack = "#(system \"touch " + marker.string() + "\")";
    const std::string dollar = "$(system \"touch " + marker.string() + "\")";
    const std::string breakout = "\" #(system \"touch " + marker.string() + "\") \"";
    Score score{.title = attack, .subtitle = dollar, .authors = breakout};
    Staff& staff = score.staves[0];
    staff.name = attack;
    // Spreads the three texts over the note's text fields, as each may be written to the source in
    // its own way.
    staff.voices[0].measures[0].events = {
        note("c4", Duration::WHOLE,
             {.articulations = {attack},
              .lyric = breakout,
              .dynamics = {breakout},
              .chord_symbol = dollar,
              .text = attack,
              .fingering = attack}),
    };
    const std::string source = export_lilypond(score);
    // Rendered directly and not through expect_typesets, because the source and the page are both
    // inspected afterwards.
    render_lilypond(source, directory_ / "score.svg", "svg");
    EXPECT_FALSE(fs::exists(marker)) << source;

    // The title reaches the page as the literal text.
    const std::vector<fs::path> pages = lilypond_pages(directory_ / "score.svg");
    // Must stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(pages.size(), 1u);
    std::ifstream page(pages.front());
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string svg((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find(attack), std::string::npos);
}

TEST_F(LilyPondTypesetting, ErrorsCarryTheLogAndLeaveNoPages) {
    const fs::path path = directory_ / "broken" / "score.svg";
    try {
        // The command is not defined in LilyPond, so typesetting fails and the log quotes its
        // name, which the check below looks for.
        render_lilypond("\\version \"2.24.0\"\n{ c'4 \\undefinedCommand }\n", path, "svg");
        // Reached only if nothing was thrown. FAIL returns from the test and does not throw, so
        // the handler below does not catch it.
        FAIL() << "no error";
    } catch (const LilyPondError& error) {
        EXPECT_STREQ(error.kind(), "LilyPondError");
        EXPECT_NE(std::string(error.what()).find("undefinedCommand"), std::string::npos)
            << error.what();
    }
    // A failed run must not leave a page behind that a later lookup would take for a good one.
    EXPECT_TRUE(lilypond_pages(path).empty());
}

TEST_F(LilyPondTypesetting, PagesComeInPageOrderAndReplaceEarlierOnes) {
    // The forced breaks make at least three pages, so the results are numbered files and not a
    // single one.
    const std::string three_pages =
        "\\version \"2.24.0\"\n{ c'1 \\pageBreak d'1 \\pageBreak e'1 }\n";
    // LilyPond names PNG pages "score-pageN.png"; they arrive as SVG pages do.
    for (const std::string format : {"svg", "png"}) {
        const fs::path path = directory_ / ("score." + format);
        render_lilypond(three_pages, path, format);
        const std::vector<fs::path> pages = lilypond_pages(path);
        ASSERT_GT(pages.size(), 2u) << format;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_TRUE(pages[i].is_absolute());
            // File numbers start at 1, so index 0 must be "score-1". The same pattern is expected
            // for both formats.
            EXPECT_EQ(pages[i].filename(), "score-" + std::to_string(i + 1) + "." + format);
        }
        // Renders a single page to the same path. It takes the plain name, and the numbered pages
        // of the first run must be gone, or lilypond_pages would still list them.
        render_lilypond("\\version \"2.24.0\"\n{ c'1 }\n", path, format);
        EXPECT_EQ(lilypond_pages(path), std::vector<fs::path>{fs::absolute(path)}) << format;
    }
}

}  // namespace
}  // namespace brevino
