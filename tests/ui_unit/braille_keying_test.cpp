#include "ui/controllers/braille_keying.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "recording_feedback.h"

namespace brevino {
namespace {

struct BrailleKeyingTest : testing::Test {
    AppSettings settings;
    WindowContext context{settings, "settings.json"};
    RecordingFeedback feedback;
    std::vector<std::string> entered;
    BrailleKeying keying{
        context, feedback,
        BrailleEntry{[this] { entered.push_back("rest"); },
                     [this](std::string_view step, int offset) {
                         entered.push_back(std::string(step) + " " + std::to_string(offset));
                     }}};

    // Presses `keys` together and releases them in order.
    void chord(std::string_view keys) {
        for (const char key : keys) {
            EXPECT_TRUE(keying.press(key)) << key;
        }
        for (const char key : keys) {
            EXPECT_TRUE(keying.release(key)) << key;
        }
    }
};

TEST_F(BrailleKeyingTest, OnlyTheLastReleaseEntersTheChordsCell) {
    settings.language = "en";
    context.t = Translator("en");
    EXPECT_FALSE(keying.press('A'));
    EXPECT_FALSE(keying.release('A'));
    ASSERT_TRUE(keying.press('F'));
    ASSERT_TRUE(keying.press('F'));  // a held key repeating adds nothing
    ASSERT_TRUE(keying.press('D'));
    ASSERT_TRUE(keying.release('F'));
    EXPECT_TRUE(feedback.announcements.empty());
    ASSERT_TRUE(keying.release('D'));
    // Dots 1 and 2 with no note before them are no sign (after a note
    // they would be its fingering).
    EXPECT_EQ(feedback.last(), "Braille cell \u2803, dots 12.");
    EXPECT_TRUE(entered.empty());
}

TEST_F(BrailleKeyingTest, AnOctaveSignWaitsForTheNoteItPlaces) {
    context.t = Translator("cs");
    const int base = context.editor->input().base_octave;
    keying.process_cell(U'\u2828');  // dots 4 6: the fifth octave
    EXPECT_EQ(feedback.last(), "Oktáva 5.");
    EXPECT_TRUE(keying.clear());
    EXPECT_FALSE(keying.clear());

    keying.process_cell(U'\u2828');
    chord("FJK");                    // dots 1 4 5: an eighth C
    keying.process_cell(U'\u281A');  // dots 2 4 5: an eighth B, in the base octave
    EXPECT_EQ(entered, (std::vector<std::string>{"c " + std::to_string(5 - base), "b 0"}));
    EXPECT_EQ(context.editor->input().duration, Duration::EIGHTH);
}

TEST_F(BrailleKeyingTest, BackspaceTakesBackAWaitingCellOnly) {
    settings.language = "en";
    context.t = Translator("en");
    EXPECT_FALSE(keying.backspace());
    keying.process_cell(U'\u2829');  // a sharp waits for its note
    EXPECT_EQ(feedback.last(), "Sharp.");
    EXPECT_TRUE(keying.backspace());
    EXPECT_EQ(feedback.last(), "Cell taken back.");
    EXPECT_FALSE(keying.backspace());
    keying.process_cell(U'\u2819');  // an eighth c, without the sharp
    EXPECT_EQ(entered, (std::vector<std::string>{"c 0"}));
    EXPECT_EQ(context.editor->input().accidental, 0);
}

TEST_F(BrailleKeyingTest, ClearingForgetsHeldKeysAndTheChord) {
    ASSERT_TRUE(keying.press('S'));
    EXPECT_TRUE(keying.clear());
    EXPECT_FALSE(keying.release('S'));
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(feedback.announcements.empty());
}

}  // namespace
}  // namespace brevino
