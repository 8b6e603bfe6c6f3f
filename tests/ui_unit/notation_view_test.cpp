/*
 * Checks the text that render_notation_view makes of a score: a header line for the staff, then a
 * line for each measure, plus highlight ranges for selected events. The names of events and clefs
 * come from callbacks, and the short ones here (c4, r, <bass>) keep expected lines readable.
 * NotationRenderer must give the same text while naming again only what changed or moved, which is
 * measured by counting calls of the namer.
 */
#include "ui/notation_view.h"

#include <gtest/gtest.h>

#include <string>

#include "i18n/translator.h"

namespace brevino {
namespace {

// Reads the first pitch of a note exactly as it stands in the event; the concert pitch test relies
// on this.
std::string pitch_name(const Event& event) {
    if (event.is_rest()) {
        return "r";
    }
    const Pitch& pitch = event.note().pitches.front();
    return std::string(1, pitch.step()) + std::to_string(pitch.octave());
}

std::string clef_word(std::string_view clef) {
    return "<" + std::string(clef) + ">";
}

// Turns a byte offset into a character offset by skipping UTF-8 continuation bytes, which have the
// form 10xxxxxx: in "č1" the digit is at byte 2 but character 1. `byte` must not exceed the text's
// size.
std::size_t chars_before(const std::string& text, std::size_t byte) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < byte; ++i) {
        count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// If the text has no newline, npos + 1 wraps to 0 and the first line comes back.
std::string second_line(const std::string& text) {
    const auto start = text.find('\n') + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// Puts the events into the measure given, replacing any it held, and that measure in place of the
// blank score's first.
Score one_measure(std::vector<Event> events, Measure measure = {}) {
    measure.events = std::move(events);
    Score score = Score::blank();
    score.staves[0].voices[0].measures[0] = measure;
    return score;
}

TEST(NotationViewTest, HeaderLineCarriesTheStaffsSettingsInBothLanguages) {
    Score score = Score::blank();
    score.staves[0].transposition = -3;
    score.staves[0].muted = true;
    score.staves[0].solo = true;
    score.staves[0].clef = "bass";
    const NotationView en =
        render_notation_view(score, {}, Translator("en"), pitch_name, clef_word);
    EXPECT_EQ(en.text,
              "Instrument unnamed1, staff 1, voice 1, clef <bass>, key signature 0, "
              "transposition -3, notation standard, volume 100, pan 64, muted, solo\n"
              "Measure 1, 4/4: empty");
    const NotationView cs =
        render_notation_view(score, {}, Translator("cs"), pitch_name, clef_word);
    // Compared from the transposition on, so the words before it are left open.
    EXPECT_EQ(cs.text.substr(cs.text.find("transpozice")),
              "transpozice -3, notace standard, hlasitost 100, panorama 64, ztlumeno, sólo\n"
              "Takt 1, 4/4: prázdný");
}

TEST(NotationViewTest, MeasureLinesListEventsAndTheMeasuresMarks) {
    struct Case {
        Measure measure;
        std::string line;
    };
    // The cases vary the measure around the same c4 and rest. A capacity of 2/1 is shown as 2,
    // without its denominator, and underscores in jumps become spaces, while the barline keeps its
    // raw value repeat_end.
    const std::vector<Case> cases = {
        {Measure{.clef_change = "alto"}, "Measure 1, 4/4: c4 r, clef <alto>"},
        {Measure{.capacity_override_numerator = 1, .capacity_override_denominator = 4},
         "Measure 1, 4/4: c4 r, pickup 1/4"},
        {Measure{.capacity_override_numerator = 2, .capacity_override_denominator = 1},
         "Measure 1, 4/4: c4 r, pickup 2"},
        {Measure{.volta_numbers = {1, 2}}, "Measure 1, 4/4: c4 r, volta 1,2"},
        {Measure{.navigation_marker = "fine", .navigation_jump = "dc_al_fine"},
         "Measure 1, 4/4: c4 r, fine, dc al fine"},
        {Measure{.navigation_jump = "to_coda"}, "Measure 1, 4/4: c4 r, to coda"},
        {Measure{.end_barline = "repeat_end"}, "Measure 1, 4/4: c4 r, repeat_end"},
        {Measure{.numerator = 6, .denominator = 8}, "Measure 1, 6/8: c4 r"},
    };
    for (const Case& c : cases) {
        const Score score = one_measure(
            {Note({Pitch('c', 4)}, Duration::QUARTER), Rest(Duration::QUARTER)}, c.measure);
        const NotationView view =
            render_notation_view(score, {}, Translator("en"), pitch_name, clef_word);
        EXPECT_EQ(second_line(view.text + "\n"), c.line);
    }
}

TEST(NotationViewTest, ConcertPitchNamesTransposingStavesBySound) {
    Score score = one_measure({Note({Pitch('d', 4)}, Duration::QUARTER)});
    score.staves[0].transposition = -2;
    EXPECT_EQ(
        second_line(render_notation_view(score, {}, Translator("en"), pitch_name, clef_word).text +
                    "\n"),
        "Measure 1, 4/4: d4");
    // With transposition -2 the written d4 sounds as c4. pitch_name does no transposing itself, so
    // the renderer has to hand it the sounding event.
    score.concert_pitch = true;
    EXPECT_EQ(
        second_line(render_notation_view(score, {}, Translator("en"), pitch_name, clef_word).text +
                    "\n"),
        "Measure 1, 4/4: c4");
}

TEST(NotationViewTest, SelectedEventsAreHighlightedByCharacterPosition) {
    const Event first = Note({Pitch('c', 4)}, Duration::QUARTER);
    // Equal in text to the first note, so the right highlight can be found only by event id.
    const Event second = Note({Pitch('c', 4)}, Duration::QUARTER);
    const Event third = Note({Pitch('e', 4)}, Duration::QUARTER);
    const Score score = one_measure({first, second, third});
    Selection selection;
    selection.selected_event_ids = {second.id(), third.id()};
    // Czech text has letters of two bytes before the music; positions count
    // characters.
    const NotationView view =
        render_notation_view(score, selection, Translator("cs"), pitch_name, clef_word);
    const std::size_t music = view.text.find(": ") + 2;  // "c4 c4 e4"
    // Each name and its space take 3 bytes, which puts the second note 3 bytes and the third 6
    // bytes after the start of the music.
    const std::size_t c_second = chars_before(view.text, music + 3);
    const std::size_t e = chars_before(view.text, music + 6);
    // Makes sure the two counts differ here, or byte positions would pass unnoticed.
    EXPECT_LT(c_second, music + 3);
    ASSERT_EQ(view.highlights.size(), 2u);
    EXPECT_EQ(view.highlights[0], (TextRange{c_second, c_second + 2}));
    EXPECT_EQ(view.highlights[1], (TextRange{e, e + 2}));

    EXPECT_TRUE(render_notation_view(score, {}, Translator("cs"), pitch_name, clef_word)
                    .highlights.empty());
}

TEST(NotationViewTest, RendererRewritesOnlyChangedMeasuresAndMatchesAFreshView) {
    Score score = Score::blank();
    Voice& voice = score.staves[0].voices[0];
    voice.measures.clear();
    for (int m = 0; m < 5; ++m) {
        voice.measures.push_back(Measure{.number = m + 1});
        voice.measures[static_cast<std::size_t>(m)].events.emplace_back(
            Note({Pitch('c', 4)}, Duration::QUARTER));
    }
    int named = 0;
    std::string suffix;
    const EventNamer namer = [&](const Event& event) {
        ++named;
        return pitch_name(event) + suffix;
    };
    const Translator t("en");
    NotationRenderer renderer;
    renderer.render(score, {}, t, namer, clef_word, "a");
    EXPECT_EQ(named, 5);

    const auto check = [&](const Score& changed, int expected_names, std::string_view key) {
        named = 0;
        const NotationView view = renderer.render(changed, {}, t, namer, clef_word, key);
        // Must be checked before the comparison below, which renders afresh through the same namer
        // and adds to the count.
        EXPECT_EQ(named, expected_names);
        EXPECT_EQ(view.text, render_notation_view(changed, {}, t, namer, clef_word).text);
    };
    Score edited = score;  // shares every measure until written
    edited.staves[0].voices[0].measures[2].events.emplace_back(Rest(Duration::HALF));
    // The edited measure now holds a note and a rest, so 2 names; the other four measures are
    // reused.
    check(edited, 2, "a");
    Score inserted = edited;
    inserted.staves[0].voices[0].measures.insert(0, Measure{});
    // Five notes and one rest make 6; the inserted measure is empty and adds none.
    check(inserted, 6, "a");  // every later measure moved
    check(inserted, 0, "a");
    suffix = "!";  // the namer's output changed, and the key says so
    check(inserted, 6, "b");
    Score concert = inserted;
    concert.concert_pitch = true;
    concert.staves[0].transposition = 2;
    // The key stays `b`, so the renderer itself has to notice the change of concert pitch and
    // transposition.
    check(concert, 6, "b");
}

TEST(NotationViewTest, AClefChangeInsideAMeasureIsShownWithItsEvent) {
    const Event changed = Rest(RestFields{.duration = Duration::QUARTER, .clef_before = "bass"});
    const Score score = one_measure({Note({Pitch('c', 4)}, Duration::QUARTER), changed});
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Measure 1, 4/4: c4 clef <bass> r"},
        {"cs", "Takt 1, 4/4: c4 klíč <bass> r"},
    };
    for (const auto& [language, line] : cases) {
        const NotationView view =
            render_notation_view(score, {}, Translator(language), pitch_name, clef_word);
        EXPECT_EQ(second_line(view.text + "\n"), line) << language;
    }
    // The event's text holds its clef, so a selected event shows both.
    Selection selection;
    selection.selected_event_ids = {changed.id()};
    const NotationView view =
        render_notation_view(score, selection, Translator("en"), pitch_name, clef_word);
    ASSERT_EQ(view.highlights.size(), 1U);
    const std::size_t start = chars_before(view.text, view.text.find("clef <bass> r"));
    EXPECT_EQ(view.highlights[0].start, start);
    // The searched text is ASCII, so its size in bytes, 13, is also its length in characters.
    EXPECT_EQ(view.highlights[0].end, start + std::string("clef <bass> r").size());
}

}  // namespace
}  // namespace brevino
