/*
 * Drives a KeyRouter with real controllers behind it and checks where a key ends up: with a window
 * command, in note entry, in braille input or left to the text control. A key goes through
 * window_key first and reaches console_key only if that passes it on; cells typed with dot keys
 * also need key_up. The outcome depends on the console mode, on the console's focus and on whether
 * a document is loaded, so the tests set these up before the keys.
 */
#include "ui/commands/key_router.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../playback/recording_synth.h"
#include "recording_feedback.h"
#include "text_console.h"

namespace brevino {
namespace {

// Drops the work handed to it, so nothing posted by playback runs during a test.
struct NoPoster : WorkPoster {
    void post(std::function<void()>) override {}
    void detach() override {}
};

// A printable key as the toolkit gives it: its code is the upper-case letter.
KeyStroke letter(char upper) {
    // Adding 32 turns an upper-case ASCII letter into its lower-case form ('C' is 67, 'c' is 99),
    // so `upper` must be A to Z.
    return {.code = upper, .shortcut = std::string(1, upper), .unicode = char32_t(upper + 32)};
}

struct KeyRouterTest : ::testing::Test {
    AppSettings settings;
    WindowContext context{settings, "settings.json"};
    RecordingFeedback feedback;
    TextConsole console;
    CommandRegistry commands;
    SoundPreview sound{context,
                       std::make_unique<MidiPreview>(
                           testing::recording_opener(std::make_shared<testing::SynthRecording>()),
                           "recorder.sf2")};
    InputModesController input{context, feedback, [] {}};
    ScriptsController scripts{context, feedback, {}, std::filesystem::temp_directory_path()};
    ViewsController views{context, feedback, console,
                          ViewsWindow{[](const Event&) { return "e"; }, [](ConsoleMode) {},
                                      [] {}, [] {}, [] {}, [](const Event&) {}}};
    // Work the entry controller hands to the window runs at once, so its effect is there when
    // press() returns.
    EntryController entry{context, feedback, sound, input,
                          EntryWindow{[] { return false; }, [](std::function<void()> work) { work(); },
                                      [](std::optional<std::string>) {}}};
    PlaybackController playback{
        context, feedback, sound,
        PlaybackWindow{std::make_shared<NoPoster>(), [](int) {}, [] {},
                       [](const std::string&, const std::string&, const std::string&) {
                           return std::nullopt;
                       },
                       [] {}, [] { return ""; }}};
    // Braille input uses the same EntryController as letters do, so both reach the score by one
    // path.
    BrailleKeying braille{context, feedback,
                          {[this] { entry.insert_rest(); },
                           [this](std::string_view step, int offset) {
                               entry.insert_pitch(step, offset);
                           }}};
    bool console_focused = true;
    // Comes last, since it is given the controllers above. The focus is asked for through a
    // callback that reads `console_focused`, so a test can move the focus by changing the field.
    KeyRouter keys{context,
                   feedback,
                   commands,
                   {scripts, views, entry, input, playback, braille},
                   {.console_focused = [this] { return console_focused; },
                    .cancel_export = [] { return false; },
                    .cancel_typesetting = [] { return false; },
                    .check_marks_changed = [] {}}};

    KeyRouterTest() {
        settings.sound.play_on_insert = false;
        context.t = Translator("en");
        entry.language_changed();
        views.register_commands(commands);
        playback.register_commands(commands);
        entry.register_commands(commands);
        input.register_commands(commands, KeyStage::CONSOLE);
    }
    // Counts the first measure alone, so the tests must keep their notes within it.
    std::size_t events() const { return context.editor->voice().measures[0].events.size(); }
    // The press as the window's hook and then the console see it.
    void press(const KeyStroke& key) {
        if (keys.window_key(key) == KeyOutcome::PASSED) {
            keys.console_key(key);
        }
    }
};

TEST_F(KeyRouterTest, LettersEnterPitchesByTheNoteNamingAndOtherKeysSaySoInstead) {
    press(letter('C'));
    EXPECT_EQ(feedback.last(), context.t("no_score_loaded"));
    // Both names are logged, which shows that the window passed the letter on to the console.
    EXPECT_EQ(feedback.logged, (std::vector<std::string>{"key_char_hook", "key_console"}));

    context.document_loaded = true;
    struct Case {
        std::string naming;
        char key;
        std::optional<char> step;  // nothing: no note
    };
    for (const Case& c : {Case{"czech", 'H', 'b'}, Case{"english", 'H', std::nullopt},
                          Case{"english", 'B', 'b'}, Case{"czech", 'E', 'e'}}) {
        // Set for each case on the same controllers, so a change of naming has to work without
        // building them again. Czech H is the step b, while English has no H and enters nothing.
        settings.note_naming = c.naming;
        const std::size_t before = events();
        press(letter(c.key));
        if (c.step) {
            ASSERT_EQ(events(), before + 1) << c.naming << c.key;
            EXPECT_EQ(context.editor->event_to_left()->as_note()->pitches[0].step(), *c.step);
        } else {
            EXPECT_EQ(events(), before) << c.naming << c.key;
            EXPECT_EQ(feedback.last(), "This key does not insert a note.");
        }
    }
    // Space is the rest's key in the table.
    press({.code = WXK_SPACE, .shortcut = "Space", .unicode = U' '});
    EXPECT_TRUE(context.editor->voice().measures[0].events.back().is_rest());
}

TEST_F(KeyRouterTest, TheSourceViewTakesTypingKeysAndAPlaybackKeyWithoutAScoreSaysSo) {
    // The window takes the playback key itself even with no score, and the refusal is announced.
    EXPECT_EQ(keys.window_key({.code = WXK_F9, .shortcut = "Ctrl+F9", .control = true}),
              KeyOutcome::TAKEN);
    EXPECT_EQ(feedback.last(), context.t("no_score_loaded"));

    context.document_loaded = true;
    views.switch_console(ConsoleMode::LILYPOND);
    KeyStroke typed = letter('C');
    typed.typing_key = true;
    // Passed here and by the console below, the key is left to the text control and no note is
    // entered.
    EXPECT_EQ(keys.window_key(typed), KeyOutcome::PASSED);
    EXPECT_EQ(keys.console_key(typed), KeyOutcome::PASSED);
    EXPECT_EQ(events(), 0U);
    // Out of the console the key is the window's again: F3 goes to braille.
    console_focused = false;
    EXPECT_EQ(keys.window_key({.code = WXK_F3, .shortcut = "F3"}), KeyOutcome::TAKEN);
    EXPECT_EQ(views.mode(), ConsoleMode::BRAILLE);
}

TEST_F(KeyRouterTest, DotKeysReleasedTogetherEnterACellAndEscapeDropsAWaitingOctave) {
    context.document_loaded = true;
    views.switch_console(ConsoleMode::BRAILLE);
    // Dots 1 4 5: a C.
    for (const char key : {'F', 'J', 'K'}) {
        EXPECT_EQ(keys.window_key(letter(key)), KeyOutcome::PASSED);
        keys.console_key(letter(key));
    }
    // Nothing is entered while dots are going down; the cell counts once they are up, and the
    // release order J, F, K need not match the press order F, J, K.
    EXPECT_EQ(events(), 0U);
    for (const char key : {'J', 'F', 'K'}) {
        EXPECT_EQ(keys.key_up(letter(key), true), KeyOutcome::TAKEN);
    }
    ASSERT_EQ(events(), 1U);
    EXPECT_EQ(context.editor->event_to_left()->as_note()->pitches[0].step(), 'c');

    // An octave sign typed on a braille keyboard waits for its note.
    keys.console_char({.unicode = U'\u2828'});
    // U+2828 holds dots 4 and 6 (0x28 is 0x08 plus 0x20), the sign of the fifth octave.
    EXPECT_EQ(feedback.last(), "Octave 5.");
    keys.window_key({.code = WXK_ESCAPE, .shortcut = "Escape"});
    EXPECT_EQ(feedback.last(), "Pending input cancelled.");
    EXPECT_EQ(feedback.logged.back(), "escape_cancel");
}

}  // namespace
}  // namespace brevino
