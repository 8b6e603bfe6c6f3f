#include "ui/controllers/views_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/braille/braille_console.h"
#include "recording_feedback.h"
#include "text_console.h"
#include "ui/braille_settings.h"

namespace brevino {
namespace {

// Renders as the window does: through the views.
struct RenderingFeedback : RecordingFeedback {
    // Stays null until the fixture's constructor body sets it, so nothing may render through this
    // object before then.
    ViewsController* views = nullptr;
    void render() override {
        RecordingFeedback::render();
        views->render();
    }
};

// Members are built in the order declared, and the controller takes the context, feedback and
// console, so it has to stay below them.
struct ViewsControllerTest : testing::Test {
    AppSettings settings;
    WindowContext context{settings, "settings.json"};
    RenderingFeedback feedback;
    TextConsole console;
    std::vector<std::string> window_calls;
    std::vector<std::string> announced_events;
    ViewsController views{
        context, feedback, console,
        ViewsWindow{[](const Event& event) { return event.is_note() ? "note" : "rest"; },
                    [this](ConsoleMode mode) {
                        window_calls.push_back("show " + std::string(console_mode_name(mode)));
                    },
                    [this] { window_calls.emplace_back("leave print"); },
                    [this] { window_calls.emplace_back("typeset"); },
                    [this] { window_calls.emplace_back("accelerators"); },
                    [this](const Event& event) { announced_events.push_back(event.id()); }}};

    ViewsControllerTest() {
        context.t = Translator("en");
        feedback.views = &views;
    }
    // Leaves measure 0 with two notes and a rest, at indexes 0, 1 and 2; the caret test relies on
    // these positions.
    void open_with_notes() {
        context.document_loaded = true;
        context.editor->insert_pitch("c", 0);
        context.editor->insert_pitch("d", 0);
        context.editor->insert_rest();
    }
};

TEST_F(ViewsControllerTest, ARerenderRewritesOnlyWhatChangedUnlessHighlightsAreInvolved) {
    views.render();
    EXPECT_EQ(console.text, context.t("no_score_loaded"));

    open_with_notes();
    views.render();
    const std::string first = console.text;
    EXPECT_NE(first.find("note"), std::string::npos);
    // One more note changes only part of the text already shown, so a single "replace" is expected
    // instead of a full "set".
    context.editor->insert_pitch("e", 0);
    console.writes.clear();
    views.render();
    EXPECT_EQ(console.writes, std::vector<std::string>{"replace"});
    EXPECT_NE(console.text, first);

    // The stretch the console was given matches a fresh render of the score.
    const std::string patched = console.text;
    // A second controller has no earlier render to patch from, so its text shows what the whole
    // score should look like. Only the event naming is supplied because rendering needs none of
    // the other callbacks.
    ViewsController fresh(context, feedback, console,
                          {.event_name = [](const Event& event) {
                              return event.is_note() ? "note" : "rest";
                          }});
    fresh.render();
    EXPECT_EQ(console.text, patched);

    // A selection is styles on the text: the whole text is set afresh, with
    // and after the highlights.
    context.editor->select_all();
    console.writes.clear();
    views.render();
    EXPECT_EQ(console.writes, std::vector<std::string>{"set"});
    EXPECT_FALSE(console.highlights.empty());
    // The text is the same with and without the selection, yet it must be set again, or the old
    // highlights would stay on it.
    context.editor->clear_selection();
    console.writes.clear();
    views.render();
    EXPECT_EQ(console.writes, std::vector<std::string>{"set"});
    EXPECT_TRUE(console.highlights.empty());
}

TEST_F(ViewsControllerTest, SwitchingViewsShowsAnnouncesAndLeavesThePrintView) {
    // With no document loaded the switch is refused: the mode stays as it was, the reason is
    // announced and the window is not touched.
    views.switch_console(ConsoleMode::BRAILLE);
    EXPECT_EQ(views.mode(), ConsoleMode::NOTATION);
    EXPECT_EQ(feedback.last(), context.t("no_score_loaded"));
    EXPECT_TRUE(window_calls.empty());

    open_with_notes();
    views.switch_console(ConsoleMode::BRAILLE);
    EXPECT_EQ(views.mode(), ConsoleMode::BRAILLE);
    EXPECT_EQ(window_calls, (std::vector<std::string>{"accelerators", "show braille"}));
    EXPECT_EQ(feedback.last(), "Music Braille console.");
    EXPECT_EQ(feedback.focus_returns, 1);
    // Braille patterns start at U+2800, whose first UTF-8 byte is 0xE2. The cast matters where
    // char is signed, since that byte would otherwise compare as a negative number.
    EXPECT_GE(static_cast<unsigned char>(console.text.front()), 0xE2U);  // braille cells

    window_calls.clear();
    views.switch_view(ConsoleMode::PRINT);
    EXPECT_EQ(window_calls, (std::vector<std::string>{"accelerators", "show print", "typeset"}));
    EXPECT_EQ(feedback.last(), "Print view.");
    window_calls.clear();
    views.switch_view(ConsoleMode::PRINT);  // typeset again, nothing else
    EXPECT_EQ(window_calls, std::vector<std::string>{"typeset"});
    window_calls.clear();
    // The print view has to be left before the accelerators and the shown view change, so the
    // order in the list is part of the check.
    views.switch_view(ConsoleMode::NOTATION);
    EXPECT_EQ(window_calls,
              (std::vector<std::string>{"leave print", "accelerators", "show notation"}));
    EXPECT_EQ(feedback.last(), context.t("notation_console") + ".");
}

TEST_F(ViewsControllerTest, TheUsersSourceIsKeptUntilBlankOrForgotten) {
    open_with_notes();
    views.switch_console(ConsoleMode::LILYPOND);
    const std::string exported = console.text;
    EXPECT_NE(exported.find("\\version"), std::string::npos);
    EXPECT_FALSE(views.lilypond_custom());

    console.text = "{ c'4 }";
    // Assigning the console's text tells the controller nothing; this call is what makes it take
    // the text as the user's own source.
    views.console_edited();
    EXPECT_TRUE(views.lilypond_custom());
    EXPECT_EQ(views.current_lilypond_source(), "{ c'4 }");
    views.switch_console(ConsoleMode::NOTATION);
    views.switch_console(ConsoleMode::LILYPOND);
    EXPECT_EQ(console.text, "{ c'4 }");

    console.text = "  \n";
    views.console_edited();
    // Blank text counts as no source, so the current source is again the export, equal to the
    // earlier one because the score has not changed.
    EXPECT_EQ(views.current_lilypond_source(), exported);
    views.forget_source();
    EXPECT_FALSE(views.lilypond_custom());
    EXPECT_TRUE(views.lilypond_source().empty());
}

TEST_F(ViewsControllerTest, TheBrailleCaretFollowsTheCursorAndARoutedCaretMovesIt) {
    open_with_notes();
    views.switch_console(ConsoleMode::BRAILLE);
    const Event first = context.editor->voice().measures[0].events[0];
    views.focus_event(first.id());
    views.place_caret();
    const long on_first = console.caret;

    // The window's own caret is not a routing.
    views.follow_braille_routing();
    EXPECT_TRUE(announced_events.empty());

    // A caret a routing key put on the last event's cell moves the cursor there.
    const Event rest = context.editor->voice().measures[0].events[2];
    // Builds the same braille view from the score and settings to learn where the rest's cells
    // begin, instead of fixing a position by hand.
    const BrailleConsoleView view = staff_to_braille_console(
        context.editor->score(), braille_options(settings.braille, settings.language), 0);
    console.caret = static_cast<long>(view.event_ranges.at(rest.id()).first);
    // If both carets were equal, the routing would be ignored and the checks below would prove
    // nothing, so the test stops here.
    ASSERT_NE(console.caret, on_first);
    views.follow_braille_routing();
    EXPECT_EQ(announced_events, std::vector<std::string>{rest.id()});
    // The cursor lands just before the routed event, which makes the rest its right-hand
    // neighbour.
    EXPECT_EQ(context.editor->event_to_right()->id(), rest.id());
    EXPECT_EQ(feedback.logged, std::vector<std::string>{"braille_route"});
}

}  // namespace
}  // namespace brevino
