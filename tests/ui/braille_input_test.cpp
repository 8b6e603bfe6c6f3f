// Braille keying in the window's braille view: six-key chords pressed and
// released the way wxWidgets delivers them, cells from a braille keyboard,
// and reading back with the arrows while the caret follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/announcer/spoken_text.h"
#include "core/braille/unicode_text.h"
#include "frame_test_fixture.h"
#include "ui/main_frame.h"

namespace brevino {
namespace {

constexpr int DOT_KEYS[] = {0, 'F', 'D', 'S', 'J', 'K', 'L'};

class BrailleInputTest : public MainFrameTest {
  protected:
    void open_braille_view(std::string language = "en") {
        settings.sound.play_on_insert = false;
        open(std::move(language));
        new_score();
        press({.code = WXK_F3});
        ASSERT_EQ(frame->console_mode(), ConsoleMode::BRAILLE);
    }
    // Presses the keys of `dots` together and releases them in `release`
    // order (the pressing order when empty).
    void chord(const std::vector<int>& dots, std::vector<int> release = {}) {
        for (const int dot : dots) {
            key_down({.code = DOT_KEYS[dot]});
        }
        if (release.empty()) {
            release = dots;
        }
        for (const int dot : release) {
            this->release({.code = DOT_KEYS[dot]});
        }
    }
    std::vector<Event> events() const {
        const auto& measures = frame->editor().voice().measures;
        std::vector<Event> all;
        for (const Measure& measure : measures) {
            all.insert(all.end(), measure.events.begin(), measure.events.end());
        }
        return all;
    }
    // The console's character at the caret and the one after it.
    std::u32string at_caret(std::size_t count = 2) const {
        const std::u32string text = to_utf32(console_text());
        const auto caret = static_cast<std::size_t>(frame->console()->GetInsertionPoint());
        return text.substr(caret, count);
    }
};

TEST_F(BrailleInputTest, ChordsEnterNotesOfTheirValueOnTheLastRelease) {
    struct Case {
        std::vector<int> dots;
        std::vector<int> release;
        Duration duration;
    };
    for (const Case& c :
         {Case{{1, 4, 5, 6}, {6, 1, 5, 4}, Duration::QUARTER},
          Case{{1, 3, 4, 5}, {}, Duration::HALF}, Case{{1, 4, 5}, {5, 1, 4}, Duration::EIGHTH},
          Case{{1, 3, 4, 5, 6}, {}, Duration::WHOLE}}) {
        open_braille_view();
        for (const int dot : c.dots) {
            key_down({.code = DOT_KEYS[dot]});
        }
        const std::vector<int>& order = c.release.empty() ? c.dots : c.release;
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            release({.code = DOT_KEYS[order[i]]});
            EXPECT_TRUE(events().empty());
        }
        release({.code = DOT_KEYS[order.back()]});
        ASSERT_EQ(events().size(), 1u);
        const Note& note = events()[0].note();
        EXPECT_EQ(note.pitches[0], Pitch('c', 4));
        EXPECT_EQ(note.duration, c.duration);
        EXPECT_EQ(frame->editor().input().duration, c.duration);
        EXPECT_EQ(message().rfind("4c", 0), 0u) << message();
        frame->Destroy();
        testing::pump_events(20);
    }
}

TEST_F(BrailleInputTest, OctaveMarkPlacesItsNoteAndTheRuleTheNotesAfter) {
    open_braille_view();
    chord({4, 6});
    EXPECT_EQ(message(), "Octave 5.");
    EXPECT_TRUE(events().empty());
    chord({1, 2, 4});
    chord({1, 4, 5, 6});  // c, a third below e: no mark needed
    chord({2, 4, 5, 6});  // b, a second below c
    ASSERT_EQ(events().size(), 3u);
    EXPECT_EQ(events()[0].note().pitches[0], Pitch('e', 5));
    EXPECT_EQ(events()[0].note().duration, Duration::EIGHTH);
    EXPECT_EQ(events()[1].note().pitches[0], Pitch('c', 5));
    EXPECT_EQ(events()[2].note().pitches[0], Pitch('b', 4));
    EXPECT_EQ(std::count(speech.spoken.begin(), speech.spoken.end(), "Octave 5."), 1);
}

TEST_F(BrailleInputTest, AccidentalsDotsIntervalsAndTiesChangeTheNotes) {
    open_braille_view();
    chord({1, 4, 6});  // a sharp waits for its note
    EXPECT_EQ(message(), "Sharp.");
    EXPECT_EQ(speech.spoken.back(), "Sharp.");
    EXPECT_TRUE(events().empty());
    chord({1, 4, 5, 6});
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].note().pitches[0], Pitch('c', 4, 1));
    chord({3});  // the dot
    ASSERT_EQ(events().size(), 1u);
    EXPECT_TRUE(events()[0].note().dotted);
    EXPECT_EQ(events()[0].note().pitches[0], Pitch('c', 4, 1));
    chord({3, 4, 6});  // a third below
    ASSERT_EQ(events().size(), 1u);
    const std::vector<Pitch>& chord_pitches = events()[0].note().pitches;
    EXPECT_NE(std::find(chord_pitches.begin(), chord_pitches.end(), Pitch('a', 3)),
              chord_pitches.end());
    EXPECT_EQ(speech.spoken.back(), spoken_text(message(), "en"));

    chord({1, 5});  // an eighth d fills the measure's second beat
    chord({4});
    chord({1, 4});  // the tie
    EXPECT_EQ(message(), "Tie.");
    chord({1, 5, 6});  // the tied d
    ASSERT_EQ(events().size(), 3u);
    EXPECT_TRUE(events()[1].note().tie_start);
    EXPECT_EQ(events()[2].note().pitches[0], Pitch('d', 4));
    EXPECT_EQ(events()[2].note().duration, Duration::QUARTER);
}

TEST_F(BrailleInputTest, RestSpaceUnknownCellsAndRepeatingKeys) {
    open_braille_view();
    chord({1, 2, 3, 6});
    ASSERT_EQ(events().size(), 1u);
    EXPECT_TRUE(events()[0].is_rest());
    EXPECT_EQ(frame->editor().input().duration, Duration::QUARTER);

    chord({2});  // dot 2 after a rest: no sign
    EXPECT_EQ(message(), "Braille cell \u2802, dots 2.");
    EXPECT_EQ(speech.spoken.back(), message());
    press({.code = WXK_SPACE});
    EXPECT_EQ(message(), "Braille space.");
    EXPECT_EQ(events().size(), 1u);

    // F held and repeating while J and K join it: one eighth c.
    key_down({.code = 'J'});
    key_down({.code = 'K'});
    hold({.code = 'F'}, 5);
    EXPECT_EQ(events().size(), 1u);
    release({.code = 'J'});
    release({.code = 'K'});
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[1].note().pitches[0], Pitch('c', 4));
    EXPECT_EQ(events()[1].note().duration, Duration::EIGHTH);
    // A repeat flag on a lone press (as wxGTK may set it) changes nothing.
    for (const int key : {'F', 'J', 'K'}) {
        key_down({.code = key, .repeat = true});
    }
    for (const int key : {'F', 'J', 'K'}) {
        release({.code = key});
    }
    EXPECT_EQ(events().size(), 3u);
}

TEST_F(BrailleInputTest, BrailleKeyboardCellsAndEscape) {
    open_braille_view("cs");
    // A braille display's keyboard types the cell itself.
    press({.code = WXK_NONE, .unicode = 0x2839});
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].note().duration, Duration::QUARTER);
    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_uniChar = 0x2811;  // dots 15: an eighth d
    typed.SetEventObject(frame->console());
    frame->console()->GetEventHandler()->ProcessEvent(typed);
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[1].note().pitches[0], Pitch('d', 4));

    chord({5, 6});
    EXPECT_EQ(message(), "Oktáva 6.");
    press({.code = WXK_ESCAPE});
    EXPECT_EQ(message(), "Rozpracovaný vstup zrušen.");
    chord({1, 4, 5, 6});
    EXPECT_EQ(events()[2].note().pitches[0], Pitch('c', 4));
}

TEST_F(BrailleInputTest, CaretStandsOnTheNoteEnteredAndFollowsTheArrows) {
    open_braille_view();
    EXPECT_EQ(frame->console()->GetName(), "Music Braille console");
    chord({1, 4, 5, 6});  // c, with its octave sign first
    EXPECT_EQ(at_caret(), U"\u2810\u2839");
    chord({1, 5, 6});  // d, a second away: no octave sign in standard braille
    EXPECT_EQ(at_caret(), U"\u2831");
    chord({4, 6});
    chord({1, 2, 4, 6});  // e in octave 5, with its octave sign
    EXPECT_EQ(at_caret(), U"\u2828\u282B");

    struct Step {
        int key;
        std::string name;
        std::u32string cells;
    };
    for (const Step& step :
         {Step{WXK_LEFT, "5e", U"\u2828\u282B"}, Step{WXK_LEFT, "4d", U"\u2831"},
          Step{WXK_LEFT, "4c", U"\u2810\u2839"}}) {
        press({.code = step.key});
        EXPECT_EQ(message().rfind(step.name, 0), 0u) << message();
        EXPECT_EQ(at_caret(step.cells.size()), step.cells);
    }
    // A routing key of a braille display (or a click) puts the caret on a
    // cell: the cursor goes to that object.
    const std::u32string text = to_utf32(console_text());
    const long on_e = static_cast<long>(text.find(U'\u282B'));
    frame->console()->SetInsertionPoint(on_e);
    testing::pump_events(100);
    EXPECT_EQ(frame->editor().cursor().insertion_index, 2);
    EXPECT_EQ(message().rfind("5e", 0), 0u) << message();
    EXPECT_EQ(at_caret(), U"\u2828\u282B");

    press({.code = WXK_DELETE});
    EXPECT_EQ(events().size(), 2u);
    press({.code = WXK_F2});
    EXPECT_EQ(frame->console_mode(), ConsoleMode::NOTATION);
    EXPECT_NE(console_text().find("Measure 1, 4/4: 4c4 4d4"), std::string::npos) << console_text();
}

}  // namespace
}  // namespace brevino
