/*
 * Checks the input choices of InputModesController: what they set in the editor, what they
 * announce and whether the window hears of it. The controller works on the shared context, so
 * tests read the result from context.editor. The callback counted in `marks` tells the window to
 * bring its check marks in line.
 */
#include "ui/controllers/input_modes_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_feedback.h"

namespace brevino {
namespace {

struct InputModesControllerTest : testing::Test {
    AppSettings settings;
    WindowContext context{settings, "settings.json"};
    RecordingFeedback feedback;
    int marks = 0;
    InputModesController input{context, feedback, [this] { ++marks; }};

    InputModesControllerTest() { context.t = Translator("en"); }
};

TEST_F(InputModesControllerTest, EachChoiceSetsTheInputAndSaysWhatIsChosen) {
    context.document_loaded = true;
    input.set_accidental(-2);
    EXPECT_EQ(feedback.last(), "Double flat selected for the next note.");
    EXPECT_EQ(context.editor->input().accidental, -2);
    // 3 in the time of 2 starts a triplet; the pair 1 and 1 ends it.
    input.set_tuplet(3, 2);
    EXPECT_EQ(feedback.last(), "Input tuplet set to 3 in the time of 2.");
    input.set_tuplet(1, 1);
    EXPECT_EQ(feedback.last(), "Tuplet ended. Normal rhythmic values.");
    input.toggle_chord_mode();
    EXPECT_TRUE(context.editor->input().chord_mode);
    // Still 1 after four choices: the accidental and the tuplets did not call back, and the log
    // below holds the chord toggle alone.
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(feedback.logged, std::vector<std::string>{"chord_mode"});
    // Overwrite ends chord mode, and the menu's mark follows.
    input.toggle_overwrite();
    EXPECT_FALSE(context.editor->input().chord_mode);
    EXPECT_EQ(marks, 2);
    EXPECT_EQ(feedback.last(), context.t("overwrite_on"));
    input.select_duration(5);
    EXPECT_EQ(context.editor->input().duration, from_shortcut(5));

    input.toggle_concert_pitch();
    EXPECT_TRUE(context.editor->score().concert_pitch);
    EXPECT_TRUE(context.modified);
    EXPECT_EQ(feedback.last(), "Concert pitch enabled.");
    // Concert pitch changes the score and makes one undo step; the input choices before it made
    // none.
    EXPECT_EQ(context.editor->undo_depth(), 1U);
}

TEST_F(InputModesControllerTest, WithoutADocumentOctaveAndConcertPitchSaySo) {
    const int octave = context.editor->input().base_octave;
    input.change_octave(1);
    EXPECT_EQ(context.editor->input().base_octave, octave);
    input.toggle_concert_pitch();
    EXPECT_FALSE(context.editor->score().concert_pitch);
    EXPECT_EQ(marks, 1);  // the menu's own check undone
    // One for each refused call.
    EXPECT_EQ(feedback.announcements.size(), 2U);
    EXPECT_EQ(feedback.last(), context.t("no_score_loaded"));
}

TEST_F(InputModesControllerTest, EachStageGetsItsOwnCommands) {
    CommandRegistry registry;
    for (const KeyStage stage : {KeyStage::WINDOW, KeyStage::DOCUMENT, KeyStage::SCORE,
                                 KeyStage::CONSOLE, KeyStage::MENU}) {
        // The registry is kept across the loop, so the stages must come in rising order: after
        // each call no command may belong to a later stage than the one just registered.
        input.register_commands(registry, stage);
        for (const Command& command : registry.commands()) {
            EXPECT_TRUE(command.stage <= stage) << command.action;
        }
    }
    EXPECT_EQ(registry.commands().size(), 1U + 12U + 10U);
    EXPECT_EQ(registry.find("duration_9")->stage, KeyStage::CONSOLE);
    EXPECT_EQ(registry.find(MenuCommand::TUPLET_SEPTUPLET)->action, "tuplet_septuplet");
}

}  // namespace
}  // namespace brevino
