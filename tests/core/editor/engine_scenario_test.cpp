// The editing engine as a user works with it: entry, attachments, selection,
// clipboard, transposition and deletion on a two-staff score, then every
// step undone back to the blank score and redone.
#include <gtest/gtest.h>

#include <utility>

#include "core/editor/editor.h"
#include "editing_test_support.h"

namespace brevino {
namespace {

using testing::at_place;
using testing::describe;
using testing::measure_of;
using testing::note_at;
using testing::staves_of;

std::string staff_text(const Editor& editor, int staff) {
    return describe(editor.score().staves[static_cast<std::size_t>(staff)].voices[0]);
}

void enter(Editor& editor, const char* steps) {
    for (const char* step = steps; *step != '\0'; ++step) {
        editor.insert_pitch(std::string(1, *step));
    }
}

TEST(EditorScenario, AWholeSessionUndoneAndRedone) {
    Editor editor(staves_of({{measure_of({})}, {measure_of({})}}));
    const Score blank = editor.score();
    // (undo depth, score) after each group, to check on the way back.
    std::vector<std::pair<std::size_t, Score>> groups;
    auto group_done = [&] { groups.emplace_back(editor.undo_depth(), editor.score()); };

    // A melody across three measures in staff 1, a bass line in staff 2.
    enter(editor, "cdefggaa");
    editor.set_duration(6);
    enter(editor, "gg");
    EXPECT_EQ(staff_text(editor, 0), "c4q d4q e4q f4q | g4q g4q a4q a4q | g4h g4h | ");
    editor.switch_staff(+1);
    editor.move_score_start();
    editor.set_duration(7);
    editor.shift_base_octave(-1);
    enter(editor, "ceg");
    EXPECT_EQ(staff_text(editor, 1), "c3w | e3w | g3w | ");
    EXPECT_EQ(editor.undo_depth(), 13U);
    group_done();

    // A tie between the two halves, a slur over the first measure.
    editor.set_cursor(at_place(2, 1));
    editor.toggle_tie();
    editor.set_cursor(at_place(0, 0));
    EXPECT_EQ(editor.toggle_slur().state, SlurState::START);
    editor.set_cursor(at_place(0, 4));
    EXPECT_EQ(editor.toggle_slur().state, SlurState::END);
    EXPECT_EQ(staff_text(editor, 0), "c4q d4q e4q f4q | g4q g4q a4q a4q | g4h~ ~g4h | ");
    EXPECT_TRUE(note_at(editor, 0, 0).slur_start);
    EXPECT_TRUE(note_at(editor, 0, 3).slur_stop);
    group_done();

    // A dynamic and a lyric on the first note.
    editor.set_cursor(at_place(0, 0));
    editor.add_dynamic("mf");
    editor.set_lyric("la");
    EXPECT_EQ(note_at(editor, 0, 0).dynamics, std::vector<std::string>{"mf"});
    EXPECT_EQ(note_at(editor, 0, 0).lyric, "la");
    EXPECT_EQ(editor.undo_depth(), 18U);
    group_done();

    // Measure 2 of both staves copied and pasted after the melody.
    editor.set_cursor(at_place(1, 0));
    EXPECT_EQ(editor.extend_selection_by_measure(+1, true), 5);
    const std::vector<Event> clipboard = editor.selected_events();
    editor.set_cursor(at_place(3, 0));
    EXPECT_EQ(editor.paste_events(clipboard), 5);
    EXPECT_EQ(staff_text(editor, 0),
              "c4q d4q e4q f4q | g4q g4q a4q a4q | g4h~ ~g4h | g4q g4q a4q a4q | e3w | ");
    EXPECT_EQ(staff_text(editor, 1), "c3w | e3w | g3w |  |  | ");
    EXPECT_NE(note_at(editor, 3, 0).id, clipboard[0].id());
    group_done();

    // The pasted music two semitones up.
    editor.set_cursor(at_place(3, 0));
    editor.extend_selection_by_measure(+1);
    EXPECT_EQ(editor.extend_selection_by_measure(+1), 5);
    EXPECT_EQ(editor.transpose_selection(2), 5);
    EXPECT_EQ(staff_text(editor, 0),
              "c4q d4q e4q f4q | g4q g4q a4q a4q | g4h~ ~g4h | a4q a4q b4q b4q | f#3w | ");
    EXPECT_EQ(editor.undo_depth(), 24U);
    group_done();

    // Deleting back over the first barline, then forward: later music is
    // pulled back across every barline and re-tied where it is split.
    editor.set_cursor(at_place(1, 0));
    EXPECT_EQ(describe(editor.delete_back()), "f4q");
    EXPECT_EQ(editor.cursor(), at_place(0, 3));
    EXPECT_EQ(staff_text(editor, 0),
              "c4q d4q e4q g4q | g4q a4q a4q g4q~ | ~g4q~ ~g4h a4q | a4q b4q b4q f#3q~ | "
              "~f#3h. | ");
    EXPECT_EQ(describe(editor.delete_forward()), "g4q");
    EXPECT_EQ(editor.cursor(), at_place(0, 3));
    EXPECT_EQ(staff_text(editor, 0),
              "c4q d4q e4q g4q | a4q a4q g4q~ ~g4q~ | ~g4h a4q a4q | b4q b4q f#3q~ ~f#3q~ | "
              "~f#3h | ");
    EXPECT_EQ(staff_text(editor, 1), "c3w | e3w | g3w |  |  | ");
    const Score final_score = editor.score();
    const std::size_t steps = editor.undo_depth();
    EXPECT_EQ(steps, 26U);

    // Every step undone, passing through the state after each group.
    std::size_t undone = 0;
    while (editor.undo()) {
        ++undone;
        for (const auto& [depth, score] : groups) {
            if (depth == editor.undo_depth()) {
                EXPECT_EQ(editor.score(), score) << "after the group ending at step " << depth;
            }
        }
    }
    EXPECT_EQ(undone, steps);
    EXPECT_EQ(editor.score(), blank);

    std::size_t redone = 0;
    while (editor.redo()) {
        ++redone;
    }
    EXPECT_EQ(redone, steps);
    EXPECT_EQ(editor.score(), final_score);
}

}  // namespace
}  // namespace brevino
