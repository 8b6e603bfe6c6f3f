// Structure edits that must keep the score consistent: re-barring after
// time-signature changes, meter markers when measures come and go, the clef
// changes of a new staff, tie and slur ends of removed notes, and the
// pull-back after a deletion stopping at a silent measure.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/editor/editor.h"
#include "core/review/review.h"
#include "editing_test_support.h"
#include "editor_test_support.h"
#include "random_editing.h"

namespace brevino {
namespace {

using testing::at_place;
using testing::describe;
using testing::focused;
using testing::measure_of;
using testing::note;
using testing::note_at;
using testing::quarter;
using testing::rest;
using testing::score_of;
using testing::staves_of;

// Returns a reference into the editor's score, so read it before the next edit and within the
// editor's life. Without indices it is the first voice of the first staff.
const Voice& voice_of(const Editor& editor, int staff = 0, int voice = 0) {
    return editor.score()
        .staves[static_cast<std::size_t>(staff)]
        .voices[static_cast<std::size_t>(voice)];
}

std::vector<Measure> measures_of(std::vector<std::vector<Event>> contents) {
    std::vector<Measure> measures;
    for (auto& events : contents) {
        measures.push_back(measure_of(std::move(events)));
    }
    return measures;
}

// Sets the meter together with its marker, since integrity_faults() reports a meter change that
// has none. The events stay as they are, so the caller supplies ones that fit.
Measure explicit_meter(Measure measure, int numerator, int denominator) {
    measure.numerator = numerator;
    measure.denominator = denominator;
    measure.time_signature_explicit = true;
    return measure;
}

Event tied(Event event, bool start, bool stop) {
    Note changed = event.note();
    changed.tie_start = start;
    changed.tie_stop = stop;
    return Event(changed);
}

Event slurred(Event event, bool start, bool stop) {
    Note changed = event.note();
    changed.slur_start = start;
    changed.slur_stop = stop;
    return Event(changed);
}

TEST(EditorIntegrity, TimeSignatureChangesReBarEveryMeasureUpToTheNextChange) {
    const Event whole_rest = rest(Duration::WHOLE);
    const Event c_whole = note(Duration::WHOLE, "c");
    const Event d_whole = note(Duration::WHOLE, "d");
    const std::vector<Measure> rests = measures_of({{whole_rest}, {whole_rest}, {whole_rest}});
    const std::vector<Measure> notes = measures_of({{c_whole}, {d_whole}});
    const std::vector<Measure> silent = measures_of({{}, {}});
    // Two whole notes are eight quarters, which fill 3/4 measures as 3 + 3 + 2. The c gives 3 to
    // the first measure and 1 to the second, the d 2 to the second and 2 to the third, with a tie
    // (~) at each cut. A rest that filled its measure is not cut but takes the new measure's
    // length, a dotted half.
    const struct {
        const char* name;
        Score score;
        int staff;
        int voice;
        std::string expected;
    } cases[] = {
        {"measure rests stay measure rests", score_of({rests}), 0, 0, "rh. | rh. | rh."},
        {"second voice", score_of({silent, notes}), 0, 1, "c4h.~ | ~c4q d4h~ | ~d4h"},
        {"second staff", staves_of({silent, notes}), 1, 0, "c4h.~ | ~c4q d4h~ | ~d4h"},
    };
    for (const auto& c : cases) {
        Editor editor(c.score);
        // The cursor is still at the start of the first staff and voice, so the other two cases
        // show that the change reaches music away from it.
        editor.set_time_signature(3, 4);
        EXPECT_EQ(describe(voice_of(editor, c.staff, c.voice)), c.expected) << c.name;
        EXPECT_EQ(testing::integrity_faults(editor.score()), std::vector<std::string>{}) << c.name;
    }
}

TEST(EditorIntegrity, DeletingAChangeReBarsUnderTheMeterBefore) {
    // 2/4, then an explicit 4/4 holding two measures of quarters and an
    // explicit 4/4 after them, into which the music left over is pushed on.
    std::vector<Measure> measures = {measure_of({quarter(), quarter()}, 2, 4)};
    measures.push_back(
        explicit_meter(measure_of({quarter("c"), quarter("d"), quarter("e"), quarter("f")}), 4, 4));
    measures.push_back(measure_of({quarter("g"), quarter("a"), quarter("b"), quarter("c")}));
    measures.push_back(explicit_meter(measure_of({note(Duration::WHOLE, "e")}), 4, 4));
    Editor editor(score_of({measures}));
    editor.set_cursor(focused(at_place(1, 0), "time_signature_change"));
    ASSERT_EQ(editor.delete_focused_object(), "time_signature_change");
    // Measures two and three fall back to 2/4 and keep c d and e f of their eight quarters. The
    // two have no room for g a b c, which move into the next 4/4 stretch as a measure of their own
    // ahead of the whole e. That added measure now begins the stretch and carries its marker.
    EXPECT_EQ(describe(editor.voice()), "c4q c4q | c4q d4q | e4q f4q | g4q a4q b4q c4q | e4w");
    const Measure& change = editor.voice().measures[3];
    EXPECT_EQ(std::tuple(change.numerator, change.denominator, change.time_signature_explicit),
              std::tuple(4, 4, true));
    EXPECT_EQ(testing::integrity_faults(editor.score()), std::vector<std::string>{});
}

TEST(EditorIntegrity, MeterChangesStayMarkedWhenMeasuresComeAndGo) {
    std::vector<Measure> measures = measures_of({{quarter()}, {}, {}});
    measures[1] = explicit_meter(measures[1], 3, 4);
    measures[2].numerator = 3;
    const Score score = score_of({measures});
    {
        Editor editor(score);
        editor.set_cursor(at_place(1, 0));
        // false inserts before the cursor. The new measure continues the 4/4 in front of it and
        // needs no marker, and the marked 3/4 moves on to index 2.
        editor.insert_measure(false);
        const CowVector<Measure>& result = editor.voice().measures;
        EXPECT_EQ(std::pair(result[1].numerator, result[1].time_signature_explicit),
                  std::pair(4, false));
        EXPECT_EQ(std::pair(result[2].numerator, result[2].time_signature_explicit),
                  std::pair(3, true));
    }
    {
        Editor editor(score);
        editor.set_cursor(at_place(1, 0));
        // This removes the measure that carries the marker. The next one is 3/4 after a 4/4
        // measure, so the marker has to pass to it.
        editor.delete_measure();
        const CowVector<Measure>& result = editor.voice().measures;
        EXPECT_EQ(std::pair(result[1].numerator, result[1].time_signature_explicit),
                  std::pair(3, true));
    }
}

TEST(EditorIntegrity, ANewStaffTakesKeyChangesButNoClefChanges) {
    std::vector<Measure> measures = measures_of({{}, {}, {}});
    measures[1].clef_change = "bass";
    measures[2].key_signature_change = 2;
    // The new staff does not transpose, so it takes the key as it sounds: two sharps stay two
    // without transposition, and at -2 they become none, as D major a whole tone lower is C major.
    for (const auto& [transposition, key] : {std::pair(0, 2), std::pair(-2, 0)}) {
        Score score = score_of({measures});
        score.staves[0].transposition = transposition;
        Editor editor(score);
        editor.add_staff("Flute");
        const CowVector<Measure>& added = editor.voice().measures;
        EXPECT_EQ(editor.active_clef(1), "treble");
        EXPECT_FALSE(added[1].clef_change.has_value());
        EXPECT_EQ(added[2].key_signature_change, key) << transposition;
    }
}

TEST(EditorIntegrity, RemovedNotesTakeTheirTieAndSlurEndsAlong) {
    const Event start = tied(quarter("c"), true, false);
    const Event stop = tied(quarter("c"), false, true);
    // When one end of a tie goes, the partner's flag must go too, on whichever side it lies. The
    // last case replaces c by c, so both ends still match and the tie stays. With the cursor at 2,
    // delete_back() removes the event at index 1.
    const struct {
        const char* name;
        std::vector<Event> events;
        int cursor;
        bool overwrite;
        std::string expected;
    } cases[] = {
        {"delete the tie stop", {start, stop, quarter("e")}, 2, false, "c4q e4q"},
        {"delete the tie start", {quarter("e"), start, stop}, 2, false, "e4q c4q"},
        {"overwrite the tie start", {start, stop}, 0, true, "d4q c4q"},
        {"overwrite the tie stop", {start, stop}, 1, true, "c4q d4q"},
        {"overwrite with the tied pitch", {start, stop}, 1, true, "c4q~ ~c4q"},
    };
    for (const auto& c : cases) {
        Editor editor(score_of({{measure_of(c.events)}}));
        editor.set_cursor(at_place(0, c.cursor));
        if (c.overwrite) {
            editor.toggle_overwrite_mode();
            // The pitch hangs on the case name: a name that ends in "pitch" enters c, the others
            // enter d, so renaming a case can change what it tests.
            editor.insert_pitch(std::string(c.name).ends_with("pitch") ? "c" : "d");
        } else {
            editor.delete_back();
        }
        EXPECT_EQ(describe(editor.measure()), c.expected) << c.name;
        EXPECT_EQ(testing::integrity_faults(editor.score()), std::vector<std::string>{}) << c.name;
    }

    // Deleting the start of a slur removes its end.
    Editor slur(score_of({{measure_of(
        {slurred(quarter(), true, false), quarter(), slurred(quarter(), false, true)})}}));
    slur.set_cursor(at_place(0, 1));
    slur.delete_back();
    EXPECT_FALSE(note_at(slur, 0, 1).slur_stop);
}

TEST(EditorIntegrity, APendingSlurStartGoesWithItsNote) {
    Editor editor(score_of({{measure_of({quarter("c"), quarter("d"), quarter("e")})}}));
    editor.set_cursor(at_place(0, 0));
    EXPECT_EQ(editor.toggle_slur().state, SlurState::START);
    editor.set_cursor(at_place(0, 1));
    editor.delete_back();
    editor.set_cursor(at_place(0, 1));
    // If the start on the deleted c were still pending, this call would close a slur and return
    // END. START shows that it opens a new one.
    EXPECT_EQ(editor.toggle_slur().state, SlurState::START);
    EXPECT_EQ(testing::integrity_faults(editor.score()), std::vector<std::string>{});
}

TEST(EditorIntegrity, ASlurEndedBeforeItsStartRunsFromTheEarlierNote) {
    Editor editor(score_of({{measure_of({quarter("c"), quarter("d"), quarter("e")})}}));
    editor.set_cursor(at_place(0, 2));
    editor.toggle_slur();
    editor.set_cursor(at_place(0, 0));
    // The pending start is on the third note and the end is put on the first. The two are swapped,
    // so the slur runs in playing order and the third note's flag turns from start to stop.
    const SlurResult result = editor.toggle_slur();
    EXPECT_EQ(result.state, SlurState::END);
    EXPECT_TRUE(note_at(editor, 0, 0).slur_start);
    EXPECT_FALSE(note_at(editor, 0, 2).slur_start);
    EXPECT_TRUE(note_at(editor, 0, 2).slur_stop);
    EXPECT_EQ(testing::integrity_faults(editor.score()), std::vector<std::string>{});
}

// A measure where the voice rests while another plays keeps the voice's
// later music in line; a measure empty in every voice is only a gap (see
// the deletion tests).
TEST(EditorIntegrity, PullBackStopsAtASilentMeasure) {
    const std::vector<Measure> first =
        measures_of({{note(Duration::WHOLE)}, {note(Duration::WHOLE)}, {note(Duration::WHOLE)}});
    const std::vector<Measure> second =
        measures_of({{quarter("c"), quarter("d"), quarter("e"), quarter("f")},
                     {},
                     {note(Duration::WHOLE, "g")}});
    Editor editor(score_of({first, second}));
    // Deleting c from the second voice leaves three quarters and so room for one more. The next
    // measure is silent in this voice while the first voice plays, so the whole g is not drawn
    // forward and the measure stays short.
    editor.set_cursor(at_place(0, 1, 1));
    editor.delete_back();
    EXPECT_EQ(describe(editor.voice()), "d4q e4q f4q |  | g4w");
    EXPECT_EQ(testing::integrity_faults(editor.score()), std::vector<std::string>{});
}

TEST(EditorIntegrity, TiedContinuationKeepsItsTie) {
    Editor editor(score_of({{measure_of({note(Duration::HALF, "c")})}}));
    editor.set_cursor(at_place(0, 1));
    // The input duration is still the default quarter, yet the continuation is a half: pitch and
    // length come from the note before the cursor. Two halves fill the measure, so nothing is
    // split.
    const Note continued = editor.insert_tied_continuation();
    EXPECT_TRUE(continued.tie_stop);
    EXPECT_EQ(describe(editor.voice().measures[0]), "c4h~ ~c4h");
}

}  // namespace
}  // namespace brevino
