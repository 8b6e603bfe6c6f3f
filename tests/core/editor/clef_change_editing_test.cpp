// A clef change inside a measure belongs to the event it stands before and
// moves with it when the music around it is edited.
#include <gtest/gtest.h>

#include "core/editor/editor.h"
#include "core/model/clef_changes.h"
#include "editor_test_support.h"

namespace brevino {
namespace {

using testing::at_place;
using testing::describe;
using testing::measure_of;
using testing::quarter;
using testing::score_of;

// Edits short voices through Editor and checks which event carries a clef change afterwards. Each
// test marks a note with with_clef_before, makes its edit at a set cursor, then compares the whole
// voice with a list from clefs_of. That list has one entry per event, "-" where no change stands
// before it, and runs straight across barlines. Event ids tell a note that moved from one newly
// made.
std::vector<std::string> clefs_of(const Voice& voice) {
    std::vector<std::string> out;
    for (const Measure& measure : voice.measures) {
        for (const Event& event : measure.events) {
            out.push_back(clef_before(event).value_or("-"));
        }
    }
    return out;
}

TEST(ClefChangeEditing, TheChangeMovesWithItsNoteAcrossTheBarline) {
    const Event changed = with_clef_before(quarter("e", 3), "bass");
    Editor editor(score_of(
        {{measure_of({quarter("c"), quarter("d"), changed, quarter("f", 3)}), measure_of({})}}));
    // Two quarters entered at the front of a full 4/4 measure push its last two out: g a c d stay,
    // and e and f land in measure 2, so "bass" moves from index 2 to index 4.
    editor.set_cursor(at_place(0, 0));
    editor.insert_pitch("g");
    editor.insert_pitch("a");
    EXPECT_EQ(describe(editor.voice().measures[1]), "e3q f3q");
    EXPECT_EQ(clefs_of(editor.voice()),
              (std::vector<std::string>{"-", "-", "-", "-", "bass", "-"}));
    // The same id shows that the note itself crossed the barline, not a copy with a new identity.
    EXPECT_EQ(editor.voice().measures[1].events[0].id(), changed.id());
    // Now at the start of measure 2, the change holds from there on.
    EXPECT_EQ(editor.active_clef(1), "bass");
    EXPECT_EQ(editor.active_clef(0), "treble");
    // Each insert_pitch is an undo step of its own, so it takes two undos to return to four
    // events.
    editor.undo();
    editor.undo();
    EXPECT_EQ(clefs_of(editor.voice()), (std::vector<std::string>{"-", "-", "bass", "-"}));
}

TEST(ClefChangeEditing, DeletingTheNoteLeavesTheChangeToTheMusicAfterIt) {
    const Event changed = with_clef_before(quarter("e", 3), "bass");
    const Event own = with_clef_before(quarter("g", 3), "alto");
    const struct {
        const char* name;
        std::vector<Measure> measures;
        std::vector<std::string> clefs;
    } cases[] = {
        {"the next note in the measure",
         {measure_of({quarter("c"), changed, quarter("f", 3), quarter("g", 3)})},
         {"-", "bass", "-"}},
        {"the first note of the next measure",
         {measure_of({quarter("c"), quarter("d"), quarter("e"), changed}),
          measure_of({quarter("f", 3)})},
         {"-", "-", "-", "bass"}},
        {"a next note with a change of its own keeps it",
         {measure_of({quarter("c"), changed, own, quarter("a", 3)})},
         {"-", "alto", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor(score_of({c.measures}));
        // The cursor must stand just before the marked note: index 1 in the one-measure cases,
        // index 3 in the two-measure case.
        editor.set_cursor(at_place(0, c.measures.size() == 1 ? 1 : 3));
        EXPECT_EQ(editor.delete_forward().id(), changed.id());
        EXPECT_EQ(clefs_of(editor.voice()), c.clefs);
    }
}

TEST(ClefChangeEditing, ASelectionDeletedLeavesItsLastChangeToTheMusicAfterIt) {
    const Event bass = with_clef_before(quarter("e", 3), "bass");
    const Event alto = with_clef_before(quarter("f", 3), "alto");
    Editor editor(score_of({{measure_of({quarter("c"), bass, alto, quarter("g", 3)})}}));
    editor.set_cursor(at_place(0, 1));
    // Each call takes in one more event, so e and f are selected with both their changes. Only the
    // later one, "alto", passes to g; "bass" goes with the deleted notes.
    editor.extend_selection_by_event(+1);
    editor.extend_selection_by_event(+1);
    ASSERT_EQ(editor.delete_selected().size(), 2U);
    EXPECT_EQ(clefs_of(editor.voice()), (std::vector<std::string>{"-", "alto"}));
}

TEST(ClefChangeEditing, AnOverwrittenNoteLeavesItsChangeToTheNewOne) {
    const Event changed = with_clef_before(quarter("e", 3), "bass");
    Editor editor(score_of(
        {{measure_of({quarter("c"), changed, quarter("f", 3), quarter("g", 3)}), measure_of({})}}));
    editor.set_cursor(at_place(0, 1));
    // In this mode insert_pitch replaces the event at the cursor, so the voice keeps four events.
    editor.toggle_overwrite_mode();
    const Note entered = editor.insert_pitch("a");
    EXPECT_EQ(entered.clef_before, "bass");
    EXPECT_EQ(clefs_of(editor.voice()), (std::vector<std::string>{"-", "bass", "-", "-"}));
    // The new id shows that e was replaced, not merely given another pitch, and the change was
    // handed over.
    EXPECT_NE(editor.voice().measures[0].events[1].id(), changed.id());
}

}  // namespace
}  // namespace brevino
