/*
 * Runs edits on an Editor, copies its score and cursor at chosen moments and compares the copies
 * with what undo() and redo() give back. Staves and measures sit in copy-on-write storage, so
 * shares_element() can tell whether a step replaced an element or left it shared. Parameterised
 * cases check that a refused operation leaves both stacks alone. The longer tests take their music
 * from full_measures() and their edits from reflowing_session(), and go back and forth through the
 * history or fill it under a fixed memory budget.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "core/editor/editor.h"
#include "editor_test_support.h"

namespace brevino {
namespace {

using testing::at_place;
using testing::describe;
using testing::measure_of;
using testing::quarter;
using testing::score_of;

TEST(EditorHistory, UndoRestoresAndRedoReapplies) {
    Editor editor;
    EXPECT_FALSE(editor.undo());
    const Score blank = editor.score();
    editor.insert_pitch("c");
    const Score entered = editor.score();
    const Cursor after = editor.cursor();
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.score(), blank);
    EXPECT_EQ(editor.cursor(), Cursor{});
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(editor.score(), entered);
    EXPECT_EQ(editor.cursor(), after);
    EXPECT_FALSE(editor.redo());
}

TEST(EditorHistory, NewChangeEmptiesRedo) {
    Editor editor;
    editor.insert_pitch("c");
    editor.undo();
    EXPECT_EQ(editor.redo_depth(), 1U);
    editor.insert_pitch("d");
    EXPECT_EQ(editor.redo_depth(), 0U);
}

// The dot is switched on before the entry and used up by it. If undo restored the input state
// along with score and cursor, dotted would be true again here; chord mode, which an entry does
// not use up, stays on.
TEST(EditorHistory, UndoLeavesInputStateAlone) {
    Editor editor;
    editor.toggle_dot();
    editor.set_chord_mode(true);
    editor.insert_pitch("c");
    editor.undo();
    EXPECT_FALSE(editor.input().dotted);
    EXPECT_TRUE(editor.input().chord_mode);
}

TEST(EditorHistory, EditCopiesOnlyThePathItChanges) {
    Score score;
    score.staves.push_back(Staff());
    // Two quarters leave half of the 4/4 measure free, so the quarter entered at the start fits
    // without pushing anything into the second measure.
    score.staves[0].voices[0].measures = CowVector<Measure>(
        std::vector<Measure>{measure_of({quarter(), quarter()}), measure_of({})});
    Editor editor(std::move(score));
    const Score before = editor.score();
    editor.insert_pitch("c");
    const Score& after = editor.score();
    EXPECT_TRUE(after.staves.shares_element(before.staves, 1)) << "untouched staff";
    EXPECT_FALSE(after.staves.shares_element(before.staves, 0));
    const CowVector<Measure>& old_measures = before.staves[0].voices[0].measures;
    const CowVector<Measure>& new_measures = after.staves[0].voices[0].measures;
    EXPECT_TRUE(new_measures.shares_element(old_measures, 1)) << "untouched measure";
    EXPECT_FALSE(new_measures.shares_element(old_measures, 0));

    editor.undo();
    EXPECT_TRUE(editor.score().staves.shares_element(before.staves, 0))
        << "undo brings back the very snapshot";
}

TEST(EditorHistory, NewMeasuresInEveryVoiceLeaveOldMeasuresShared) {
    Score score = score_of({{measure_of({quarter(), quarter(), quarter()})}, {measure_of({})}});
    score.staves.push_back(Staff());
    Editor editor(std::move(score));
    // Three quarters stand before the cursor, so the new one is the fourth and fills the 4/4
    // measure. The editor then appends a second measure, and does so in the other voice and staff
    // too, to keep the measure counts equal.
    editor.set_cursor(at_place(0, 3));
    const Score before = editor.score();
    editor.insert_pitch("c");
    const Score& after = editor.score();
    ASSERT_EQ(after.staves[1].voices[0].measures.size(), 2U);
    EXPECT_TRUE(
        after.staves[1].voices[0].measures.shares_element(before.staves[1].voices[0].measures, 0));
    EXPECT_TRUE(
        after.staves[0].voices[1].measures.shares_element(before.staves[0].voices[1].measures, 0));
}

// Refused operations: the score, cursor and both history stacks stay as they were.
struct SourceForgettingEdit {
    const char* name;
    std::function<void(Editor&)> edit;
};

TEST(EditorHistory, FirstEditForgetsTheBrailleSourceAndUndoBringsItBack) {
    const std::vector<SourceForgettingEdit> edits = {
        {"pitch", [](Editor& e) { e.insert_pitch("d"); }},
        {"rest", [](Editor& e) { e.insert_rest(); }},
        {"key signature", [](Editor& e) { e.set_key_signature(2); }},
        {"staff name", [](Editor& e) { e.set_staff_name("Flute"); }},
        {"measure", [](Editor& e) { e.insert_measure(); }},
    };
    for (const SourceForgettingEdit& test : edits) {
        Score imported = score_of({{measure_of({quarter()})}});
        imported.braille_source_everest = "#c4 ?j";
        imported.braille_source_format = "everest";
        Editor editor(imported);
        test.edit(editor);
        EXPECT_EQ(editor.score().braille_source_everest, "") << test.name;
        EXPECT_EQ(editor.score().braille_source_format, "") << test.name;
        ASSERT_TRUE(editor.undo()) << test.name;
        EXPECT_EQ(editor.score(), imported) << test.name;
    }
}

TEST(EditorHistory, UndoStepsShareTheBrailleSourceText) {
    Score imported = score_of({{measure_of({quarter()})}});
    imported.braille_source_everest = std::string(100000, 'j');
    // Takes the address of the string object, not its text. The editor is handed a copy of the
    // score, so finding this address again after the undo steps means that the copies share one
    // string. Equal text alone would not show that.
    const std::string* source = &imported.braille_source_everest.str();
    Editor editor(imported);
    for (int step = 0; step < 5; ++step) {
        editor.insert_pitch("d");
    }
    while (editor.undo()) {
    }
    // The very text read, not a copy of it, is back after five undo steps.
    EXPECT_EQ(&editor.score().braille_source_everest.str(), source);
    EXPECT_EQ(editor.score(), imported);
}

// One refused operation with its starting point. prepare runs before the snapshots are taken, so
// it may switch input modes, but it must not add an undo step or drop the redo step, because the
// depths 0 and 1 are checked at the end.
struct RefusalCase {
    const char* name;
    std::vector<Measure> measures;
    Cursor cursor;
    std::function<void(Editor&)> prepare;
    std::function<void(Editor&)> operation;
    const char* key;

    friend void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.name; }
};

class EditorRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(EditorRefusal, ChangesNothing) {
    const RefusalCase& refusal = GetParam();
    Editor editor(score_of({refusal.measures}));
    editor.set_cursor(refusal.cursor);
    editor.insert_rest();
    editor.undo();  // so that a redo step exists and must survive
    refusal.prepare(editor);
    const Score score = editor.score();
    const Cursor cursor = editor.cursor();
    const InputState input = editor.input();
    try {
        refusal.operation(editor);
        FAIL() << "expected EditorError " << refusal.key;
    } catch (const EditorError& error) {
        EXPECT_EQ(error.key(), refusal.key);
    }
    EXPECT_EQ(editor.score(), score);
    EXPECT_EQ(editor.cursor(), cursor);
    EXPECT_EQ(editor.input(), input);
    EXPECT_EQ(editor.undo_depth(), 0U);
    EXPECT_EQ(editor.redo_depth(), 1U);
}

Measure full_of_quarters() {
    return measure_of({quarter(), quarter(), quarter(), quarter()});
}

// In LastChordPitch, chord mode makes entering g on a note whose only pitch is g take that pitch
// away, which would leave a chord without pitches. The lambda at the end makes the case name part
// of the test name, so names must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EditorRefusal,
                         ::testing::Values(RefusalCase{"TripletEighthBeforeFullMeasure",
                                                       {full_of_quarters(), full_of_quarters()},
                                                       at_place(0, 0),
                                                       [](Editor& e) {
                                                           // An eighth at three in the time of two lasts 1/8 x
                                                           // 2/3 = 1/12 of a whole note, while both measures
                                                           // are already full.
                                                           e.set_duration(4);
                                                           e.set_tuplet(3, 2);
                                                       },
                                                       [](Editor& e) { e.insert_pitch("c"); },
                                                       "event_does_not_fit"},
                                           RefusalCase{"TripletLongaAtTheEnd",
                                                       {full_of_quarters(), measure_of({})},
                                                       at_place(1, 0),
                                                       [](Editor& e) {
                                                           // A longa is four whole notes; at 3:2 it lasts 8/3
                                                           // of a whole note, more than two 4/4 measures, and
                                                           // it starts in the last measure.
                                                           e.set_duration(9);
                                                           e.set_tuplet(3, 2);
                                                       },
                                                       [](Editor& e) { e.insert_pitch("c"); },
                                                       "event_does_not_fit"},
                                           RefusalCase{"LastChordPitch",
                                                       {measure_of({quarter("g")})},
                                                       at_place(0, 1),
                                                       [](Editor& e) { e.set_chord_mode(true); },
                                                       [](Editor& e) { e.insert_pitch("g"); },
                                                       "chord_needs_one_pitch"},
                                           RefusalCase{"OverwriteRemainderWithoutRests",
                                                       {full_of_quarters()},
                                                       at_place(0, 0),
                                                       [](Editor& e) {
                                                           // Overwriting 1/12 of a whole note out of a quarter
                                                           // leaves 1/4 - 1/12 = 1/6. Rests of halves,
                                                           // quarters, eighths and so on cannot add up to 1/6,
                                                           // so nothing can fill the remainder.
                                                           e.toggle_overwrite_mode();
                                                           e.set_duration(4);
                                                           e.set_tuplet(3, 2);
                                                       },
                                                       [](Editor& e) { e.insert_rest(); },
                                                       "event_does_not_fit"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorHistory, MemoryBudgetDropsTheOldestStepsAndTellsOnce) {
    Editor editor;
    for (const char* step : {"c", "d"}) {
        editor.insert_pitch(step);
    }
    EXPECT_EQ(editor.undo_depth(), 2U);
    EXPECT_GT(editor.history_bytes(), 0U);
    EXPECT_FALSE(editor.take_history_budget_notice());

    // One byte is less than a step takes, so after the next entry no older step can be kept beside
    // the newest.
    editor.set_history_budget(1);
    editor.insert_pitch("e");
    EXPECT_EQ(editor.undo_depth(), 1U);  // the newest step always stays
    EXPECT_TRUE(editor.take_history_budget_notice());
    EXPECT_FALSE(editor.take_history_budget_notice());
    // Entering f drops the step of e, as the depth stays at 1, but this second drop raises no new
    // notice.
    editor.insert_pitch("f");
    EXPECT_EQ(editor.undo_depth(), 1U);
    EXPECT_FALSE(editor.take_history_budget_notice());  // told once

    // The one step left undoes f. The replay gives the music expected then, c d e, and the undo()
    // that returns false shows that the dropped steps cannot be reached.
    Editor replay;
    for (const char* step : {"c", "d", "e"}) {
        replay.insert_pitch(step);
    }
    ASSERT_TRUE(editor.undo());
    EXPECT_FALSE(editor.undo());
    EXPECT_EQ(describe(editor.score().staves[0].voices[0]),
              describe(replay.score().staves[0].voices[0]));
}

TEST(EditorHistory, OperationsRunAsOneStepAreUndoneTogether) {
    Editor editor;
    editor.insert_pitch("c");
    const Score before = editor.score();
    const std::size_t depth = editor.undo_depth();
    editor.as_one_step([&] {
        editor.add_staff("Viola", 41);
        editor.set_clef("alto");
        editor.add_voice();
    });
    EXPECT_EQ(editor.undo_depth(), depth + 1);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.score(), before);
}

TEST(EditorHistory, AFailureInsideOneStepTakesBackTheOperationsBeforeIt) {
    Editor editor;
    const Score before = editor.score();
    // set_staff_name() changes the score before remove_staff() throws. as_one_step() has to let
    // the EditorError through and still put the score back, leaving no step behind for the half
    // that worked.
    EXPECT_THROW(editor.as_one_step([&] {
        editor.set_staff_name("Flute");
        editor.remove_staff();  // the only staff: refused
    }),
                 EditorError);
    EXPECT_EQ(editor.score(), before);
    EXPECT_EQ(editor.undo_depth(), 0U);
}


// A voice of `count` full measures of quarters, each measure's pitches its own.
std::vector<Measure> full_measures(int count) {
    // The letter is number (m + beat) % 7: m = 0 gives c d e f with 3 as second argument, m = 1
    // gives d e f g with 4, m = 6 wraps round to b c d e with 3. Neighbouring measures differ, so
    // music that comes back in the wrong measure makes a comparison fail.
    const char* steps = "cdefgab";
    std::vector<Measure> measures;
    for (int m = 0; m < count; ++m) {
        std::vector<Event> events;
        for (int beat = 0; beat < 4; ++beat) {
            events.push_back(quarter(std::string(1, steps[(m + beat) % 7]), 3 + m % 3));
        }
        measures.push_back(measure_of(std::move(events)));
        measures.back().number = m + 1;
    }
    return measures;
}

struct HistoryEdit {
    const char* name;
    std::optional<Cursor> cursor;
    std::function<void(Editor&)> edit;
};

// Edits that reflow, compact, re-bar, add and remove measures and staves,
// each one undo step, with the cursor they start from.
std::vector<HistoryEdit> reflowing_session() {
    const auto enter = [](const char* step) {
        return [step](Editor& e) { e.insert_pitch(step); };
    };
    // Order matters, since each edit works on the score and input state the ones before left, and
    // its cursor has to exist in the score of that moment.
    return {
        {"note at the start", at_place(0, 0), enter("d")},
        {"half note inside", at_place(2, 1),
         [](Editor& e) {
             // Undo does not bring back input state, so the duration goes back to a quarter by
             // hand; otherwise the later entries would be half notes too.
             e.set_duration(6);
             e.insert_pitch("e");
             e.set_duration(5);
         }},
        {"delete forward", at_place(5, 0), [](Editor& e) { e.delete_forward(); }},
        {"time signature", at_place(3, 0), [](Editor& e) { e.set_time_signature(3, 4); }},
        {"insert measure", std::nullopt, [](Editor& e) { e.insert_measure(); }},
        {"delete measure", at_place(10, 0), [](Editor& e) { e.delete_measure(); }},
        {"rest in the second voice", at_place(1, 0, 1), [](Editor& e) { e.insert_rest(); }},
        {"barline", at_place(7, 0), [](Editor& e) { e.set_barline("double"); }},
        {"delete back", at_place(4, 1), [](Editor& e) { e.delete_back(); }},
        {"staff", std::nullopt, [](Editor& e) { e.add_staff("Viola", 41); }},
        {"note at the start again", at_place(0, 0), enter("f")},
        {"time signature back", at_place(0, 0), [](Editor& e) { e.set_time_signature(4, 4); }},
    };
}

struct State {
    Score score;
    Cursor cursor;
};

// Undo gives back the score before a step with the cursor the step started
// from; redo the score after it with the cursor the undo left.
TEST(EditorHistory, UndoAndRedoOfManyReflowingStepsRestoreEverySnapshot) {
    Score score = score_of({full_measures(24), full_measures(24)});
    score.staves.push_back(Staff(StaffFields{.number = 2, .name = "Cello"}));
    score.staves[1].voices[0].measures = CowVector<Measure>(full_measures(24));
    Editor editor(std::move(score));
    // after[i] is the state once i edits are done, with the start at index 0, while started[i] is
    // the cursor from which edit i + 1 set out.
    std::vector<State> after{{editor.score(), editor.cursor()}};
    std::vector<Cursor> started;
    for (const HistoryEdit& step : reflowing_session()) {
        if (step.cursor) {
            editor.set_cursor(*step.cursor);
        }
        started.push_back(editor.cursor());
        step.edit(editor);
        // The new state is not pushed yet, so the size equals the number of edits made: at the
        // first edit after holds just the start, and the depth must be 1.
        ASSERT_EQ(editor.undo_depth(), after.size()) << step.name;
        after.push_back({editor.score(), editor.cursor()});
    }
    const std::size_t steps = started.size();
    std::vector<Cursor> left_by_undo;
    // Steps back from state index + 1 to state index. The cursor is noted first, because the
    // matching redo has to put it back there.
    const auto undo_to = [&](std::size_t index) {
        left_by_undo.push_back(editor.cursor());
        ASSERT_TRUE(editor.undo());
        ASSERT_EQ(editor.score(), after[index].score) << "undo to state " << index;
        EXPECT_EQ(editor.cursor(), started[index]) << "undo to state " << index;
        EXPECT_EQ(editor.undo_depth(), index);
    };
    // Steps forward from state index - 1. Undos and redos nest, so the cursor for this redo is the
    // last one noted, and popping it uncovers the one for the next redo.
    const auto redo_to = [&](std::size_t index) {
        ASSERT_TRUE(editor.redo());
        ASSERT_EQ(editor.score(), after[index].score) << "redo to state " << index;
        EXPECT_EQ(editor.cursor(), left_by_undo.back()) << "redo to state " << index;
        left_by_undo.pop_back();
        EXPECT_EQ(editor.redo_depth(), steps - index);
    };
    for (std::size_t index = steps; index-- > 0;) {
        undo_to(index);
    }
    EXPECT_FALSE(editor.undo());
    for (std::size_t index = 1; index <= steps; ++index) {
        redo_to(index);
    }
    EXPECT_FALSE(editor.redo());
    // Back and forth in uneven strides, so that steps are made compact and
    // whole again against neighbours on both stacks.
    std::size_t index = steps;
    // From state 12 the strides lead to 9, 11, 6, 7, 3, 9, 2 and finally 5, so neither end of the
    // history is overrun.
    for (const int stride : {-3, 2, -5, 1, -4, 6, -7, 3}) {
        for (int k = 0; k < std::abs(stride); ++k) {
            if (stride < 0) {
                undo_to(--index);
            } else {
                redo_to(++index);
            }
        }
    }
    // A new edit in the middle drops the redo steps and keeps the rest.
    editor.set_cursor(at_place(0, 0));
    editor.insert_pitch("g");
    // The edit was made from state 5 and emptied redo, so the cursors noted for the seven dropped
    // redo steps no longer belong to anything.
    left_by_undo.clear();
    EXPECT_EQ(editor.redo_depth(), 0U);
    // Undone directly, because started has no entry for this extra edit.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.score(), after[index].score);
    while (index > 0) {
        undo_to(--index);
    }
}

TEST(EditorHistory, ReflowingStepsKeepLittleApartFromEachOther) {
    Editor editor(score_of({full_measures(200)}));
    const Score before = editor.score();
    constexpr std::size_t kSteps = 300;
    // Whole copies of the reflowed measures would take far more than this.
    editor.set_history_budget(kSteps * 8 * 1024);
    for (std::size_t step = 0; step < kSteps; ++step) {
        // Entering at the very start pushes the music behind it along through the whole voice, so
        // the reflow is as long as it can be.
        editor.set_cursor(at_place(0, 0));
        editor.insert_pitch("e");
    }
    // With all 300 steps kept and no notice raised, a step costs 8 KiB or less on average, though
    // its reflow runs through 200 measures or more.
    EXPECT_EQ(editor.undo_depth(), kSteps);
    EXPECT_FALSE(editor.take_history_budget_notice());
    while (editor.undo()) {
    }
    EXPECT_EQ(editor.score(), before);
}

}  // namespace
}  // namespace brevino
