/*
 * Edits score-wide settings through an editor and checks what enters the undo history: an accepted
 * change adds one step, while a change that throws or the dropping of the braille source format
 * adds none. The tests compare undo_depth and the score before and after undo.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/editor/editor.h"

namespace brevino {
namespace {

TEST(ScoreSettingsTest, ConcertPitchAndTempoAreOneUndoStepEach) {
    Editor editor;
    const int tempo = editor.score().tempo_bpm;
    EXPECT_TRUE(editor.toggle_concert_pitch());
    EXPECT_TRUE(editor.score().concert_pitch);
    editor.set_tempo(96);
    EXPECT_EQ(editor.score().tempo_bpm, 96);
    EXPECT_EQ(editor.undo_depth(), 2U);

    // Undo takes the newest step first, so the tempo goes back while concert pitch stays on until
    // the second undo.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.score().tempo_bpm, tempo);
    EXPECT_TRUE(editor.score().concert_pitch);
    ASSERT_TRUE(editor.undo());
    EXPECT_FALSE(editor.score().concert_pitch);
}

TEST(ScoreSettingsTest, AChangeOfTheWholeScoreIsOneStepAndNothingWhenItThrows) {
    Editor editor;
    editor.change_score([](Score& score) { score.title = "Menuet"; });
    EXPECT_EQ(editor.score().title, "Menuet");
    EXPECT_EQ(editor.undo_depth(), 1U);

    // The title is written before the throw, so finding "Menuet" afterwards shows that a half-made
    // change is dropped.
    EXPECT_THROW(editor.change_score([](Score& score) {
        score.title = "half done";
        throw std::runtime_error("dialog failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(editor.score().title, "Menuet");
    EXPECT_EQ(editor.undo_depth(), 1U);
    ASSERT_TRUE(editor.undo());
    EXPECT_NE(editor.score().title, "Menuet");
}

TEST(ScoreSettingsTest, ForgettingTheBrailleSourceTakesNoUndoStep) {
    Score score = Score::blank();
    score.braille_source_format = "everest";
    Editor editor(score);
    editor.forget_braille_source();
    EXPECT_TRUE(editor.score().braille_source_format.empty());
    EXPECT_EQ(editor.undo_depth(), 0U);
}

}  // namespace
}  // namespace brevino
