/*
 * Checks moving pitches by semitones, first one pitch at a time through _transpose_pitch and then
 * over a selection through transpose_selection. The single-pitch table fixes spelling and range;
 * the other tests show that a selection moves as a whole or not at all, as one undo step.
 */
#include <gtest/gtest.h>

#include "core/editor/editor.h"
#include "editing_test_support.h"

namespace brevino {
namespace {

using testing::at_place;
using testing::describe;
using testing::measure_of;
using testing::note_at;
using testing::quarter;
using testing::rest;
using testing::score_of;
using testing::with_fields;

// An expected value of nullopt means that the pitch is refused as out of range.
struct PitchCase {
    Pitch pitch;
    int semitones;
    std::optional<Pitch> expected;
};

TEST(EditorTransposition, OnePitchIsSpelledWithSharpsAndRefusedOutOfRange) {
    // The sounding pitch decides, not the written one. Db4 up 2 is spelled D#4, and a shift of 0
    // still respells G double-sharp as A4. C0 with a double flat is refused even at 0, because it
    // sounds below C0, while B9 with a double sharp is accepted once -2 brings it back to B9.
    const PitchCase cases[] = {
        {Pitch("d", 4, -1), 2, Pitch("d", 4, 1)}, {Pitch("c", 4), 0, Pitch("c", 4)},
        {Pitch("b", 3), 1, Pitch("c", 4)},        {Pitch("c", 4), -1, Pitch("b", 3)},
        {Pitch("e", 4), 13, Pitch("f", 5)},       {Pitch("c", 0), -1, std::nullopt},
        {Pitch("b", 9), 1, std::nullopt},         {Pitch("c", 0, -2), 0, std::nullopt},
        {Pitch("c", 0), 0, Pitch("c", 0)},        {Pitch("a", 4), -48, Pitch("a", 0)},
        {Pitch("b", 9, 2), -2, Pitch("b", 9)},    {Pitch("g", 4, 2), 0, Pitch("a", 4)},
    };
    for (const PitchCase& c : cases) {
        EXPECT_EQ(Editor::_transpose_pitch(c.pitch, c.semitones), c.expected)
            << c.pitch.step() << c.pitch.octave() << " by " << c.semitones;
    }
}

TEST(EditorTransposition, MovesSelectedNotesOnlyAndMergesCoincidingPitches) {
    const Event chord = with_fields({.pitches = {Pitch("c", 4, 1), Pitch("d", 4, -1)}});
    Editor editor(
        score_of({{measure_of({chord, rest(Duration::QUARTER), quarter("d"), quarter("e")})}}));
    // Three steps select the chord, the rest and d, leaving e outside.
    editor.extend_selection_by_event(+1);
    editor.extend_selection_by_event(+1);
    editor.extend_selection_by_event(+1);
    const Selection selection = editor.selection();
    // The result counts changed notes: the chord and d, not the rest. C#4 and Db4 sound alike, so
    // both become D#4 and are merged into one pitch.
    EXPECT_EQ(editor.transpose_selection(2), 2);
    EXPECT_EQ(describe(editor.voice()), "d#4q rq e4q e4q");
    EXPECT_EQ(note_at(editor, 0, 0).id, testing::event_at(editor, 0, 0).id());
    EXPECT_EQ(editor.selection(), selection);
    EXPECT_EQ(editor.undo_depth(), 1U);
    editor.undo();
    EXPECT_EQ(describe(editor.voice()), "c#4+db4q rq d4q e4q");
}

// The selection starts at the first event and is extended over as many events as selected says.
struct TranspositionRefusal {
    const char* name;
    std::vector<Event> events;
    int selected;
    int semitones;
    const char* key;
};

TEST(EditorTransposition, RefusalsChangeNothing) {
    // In both range rows the first note could move and only the second cannot, so a change applied
    // note by note would be caught by the score comparison.
    const TranspositionRefusal refusals[] = {
        {"NoSelection", {quarter()}, 0, 1, "selection_notes_required"},
        {"RestsOnly", {rest(Duration::QUARTER), quarter()}, 1, 1, "selection_notes_required"},
        {"AboveTheTop", {quarter("c", 9), quarter("b", 9)}, 2, 1, "transpose_out_of_range"},
        {"BelowTheBottom", {quarter("d", 0), quarter("c", 0)}, 2, -1, "transpose_out_of_range"},
    };
    for (const TranspositionRefusal& refusal : refusals) {
        Editor editor(score_of({{measure_of(refusal.events)}}));
        for (int i = 0; i < refusal.selected; ++i) {
            editor.extend_selection_by_event(+1);
        }
        const Score before = editor.score();
        try {
            editor.transpose_selection(refusal.semitones);
            // ADD_FAILURE does not leave the test, so the checks below and the remaining rows
            // still run.
            ADD_FAILURE() << refusal.name << ": expected " << refusal.key;
        } catch (const EditorError& error) {
            EXPECT_EQ(error.key(), refusal.key) << refusal.name;
        }
        EXPECT_EQ(editor.score(), before) << refusal.name;
        EXPECT_EQ(editor.undo_depth(), 0U) << refusal.name;
    }
}

}  // namespace
}  // namespace brevino
