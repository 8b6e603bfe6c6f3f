/*
 * Focuses an object by a text token on the cursor and checks what delete_focused_object() does
 * with it. On success the call removes the object, clears the cursor's boundary_event, records one
 * undo step and returns the token; if the token names nothing removable it returns nullopt and
 * changes nothing. Tokens for notes read "attachment:<note id>:<kind>", with an index for lists,
 * while clefs, keys, barlines and the like are named by kind and looked up in the cursor's
 * measure. Deleting a time signature also alters later measures and may reflow the music, or throw
 * if that is impossible.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/editor/editor.h"
#include "editing_test_support.h"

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
using testing::with_fields;

// Measure 1: A (every attachment, tied and slurred onward), a rest, B (tied
// and slurred from A), C (slur start without a partner after it).
Score attached_score() {
    // Two articulations and two dynamics let a test tell which list index was removed: without
    // entry 1, the dynamics p and f leave p.
    const Event a = with_fields({.pitches = {Pitch("c")},
                                 .articulations = {"accent", "staccato"},
                                 .lyric = "la",
                                 .tie_start = true,
                                 .slur_start = true,
                                 .dynamics = {"p", "f"},
                                 .chord_symbol = "C",
                                 .text = "dolce"});
    // B stands at index 2 with a rest between it and A, so deletion has to look past the adjacent
    // event to find the other end of a tie or slur.
    const Event b = with_fields({.pitches = {Pitch("c")}, .tie_stop = true, .slur_stop = true});
    const Event c = with_fields({.pitches = {Pitch("d")}});
    return score_of({{measure_of({a, rest(Duration::QUARTER), b, c})}});
}

struct AttachmentDeletion {
    // The end of the token after the note identifier, including any index, as in "dynamic:1".
    const char* kind;
    // Called after the deletion with fresh copies or views of A and B, so it sees both ends of a
    // tie or slur.
    std::function<void(const Note& a, const Note& b)> check;

    // Names the case by its kind in failure output, as the function member has no readable form.
    friend void PrintTo(const AttachmentDeletion& deletion, std::ostream* out) {
        *out << deletion.kind;
    }
};

class EditorAttachmentDeletion : public ::testing::TestWithParam<AttachmentDeletion> {};

// Builds the token from the kind, deletes, lets the case check A and B, then confirms that C is
// untouched and that a single undo restores both ends at once.
TEST_P(EditorAttachmentDeletion, RemovesTheAttachmentAndItsPartner) {
    const AttachmentDeletion& deletion = GetParam();
    Editor editor(attached_score());
    // Identifiers are read from the built editor, since the token has to match the notes as they
    // stand in its score.
    const std::string a_id = note_at(editor, 0, 0).id;
    const std::string b_id = note_at(editor, 0, 2).id;
    const std::string kind = deletion.kind;
    // The two stop kinds sit on B and the remaining kinds on A, so the token needs the identifier
    // of the right note.
    const bool on_b = kind == "tie_stop" || kind == "slur_stop";
    const std::string token = "attachment:" + (on_b ? b_id : a_id) + ":" + kind;
    // The cursor stands behind C, at index 4, away from A and B: the note is found by the
    // identifier in the token, not by the cursor position.
    editor.set_cursor(focused(at_place(0, 4), token));
    const Score before = editor.score();

    EXPECT_EQ(editor.delete_focused_object(), token);
    EXPECT_FALSE(editor.cursor().boundary_event);
    EXPECT_EQ(editor.undo_depth(), 1U);
    deletion.check(note_at(editor, 0, 0), note_at(editor, 0, 2));
    // Comparing with a note that has just C's pitch and identifier shows that no attachment was
    // added to it or moved there.
    EXPECT_EQ(note_at(editor, 0, 3),
              Note(NoteFields{.pitches = {Pitch("d")}, .id = note_at(editor, 0, 3).id}));
    editor.undo();
    EXPECT_EQ(editor.score(), before);
}

using Strings = std::vector<std::string>;

// Ties and slurs are removed in pairs from whichever end is focused, and one kind must not take
// the other along: after "tie_start" the slur from A to B still stands. The list and text kinds
// have no partner, so their checks ignore B.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EditorAttachmentDeletion,
    ::testing::Values(
        AttachmentDeletion{"tie_start",
                           [](const Note& a, const Note& b) {
                               EXPECT_FALSE(a.tie_start);
                               EXPECT_FALSE(b.tie_stop);
                               EXPECT_TRUE(a.slur_start && b.slur_stop);
                           }},
        AttachmentDeletion{"tie_stop",
                           [](const Note& a, const Note& b) {
                               EXPECT_FALSE(b.tie_stop);
                               EXPECT_FALSE(a.tie_start);
                           }},
        AttachmentDeletion{"slur_start",
                           [](const Note& a, const Note& b) {
                               EXPECT_FALSE(a.slur_start);
                               EXPECT_FALSE(b.slur_stop);
                               EXPECT_TRUE(a.tie_start && b.tie_stop);
                           }},
        AttachmentDeletion{"slur_stop",
                           [](const Note& a, const Note& b) {
                               EXPECT_FALSE(b.slur_stop);
                               EXPECT_FALSE(a.slur_start);
                           }},
        AttachmentDeletion{"dynamic:1",
                           [](const Note& a, const Note&) { EXPECT_EQ(a.dynamics, Strings{"p"}); }},
        AttachmentDeletion{
            "articulation:0",
            [](const Note& a, const Note&) { EXPECT_EQ(a.articulations, Strings{"staccato"}); }},
        AttachmentDeletion{"text", [](const Note& a, const Note&) { EXPECT_FALSE(a.text); }},
        AttachmentDeletion{"lyric", [](const Note& a, const Note&) { EXPECT_FALSE(a.lyric); }},
        AttachmentDeletion{"chord_symbol",
                           [](const Note& a, const Note&) { EXPECT_FALSE(a.chord_symbol); }}));

// No cursor is set here: toggle_slur() itself leaves the new slur start focused, ready for
// deletion. A pending identifier kept after that would point to a note that no longer starts a
// slur.
TEST(EditorFocusedDeletion, DeletingASlurStartForgetsThePendingStart) {
    Editor editor(score_of({{measure_of({quarter(), quarter()})}}));
    const SlurResult started = editor.toggle_slur();
    // Without this the later check for an empty pending identifier would also pass if none had
    // ever been set.
    ASSERT_TRUE(editor.input().pending_slur_note_id);
    EXPECT_EQ(editor.delete_focused_object(), "attachment:" + started.note.id + ":slur_start");
    EXPECT_FALSE(editor.input().pending_slur_note_id);
    EXPECT_FALSE(note_at(editor, 0, 0).slur_start);
}

// Tokens that are malformed, name nothing, or name an object that is gone
// return absent and change nothing. "{a}" is note A's identifier, "{r}" the rest's.
class EditorStaleToken : public ::testing::TestWithParam<const char*> {};

TEST_P(EditorStaleToken, ReturnsAbsentAndChangesNothing) {
    Score score = attached_score();
    Editor editor(std::move(score));
    std::string token = GetParam();
    // The parameters are fixed before the score exists, so placeholders stand in for identifiers
    // and are replaced here: index 0 is note A, index 1 the rest.
    for (const auto& [placeholder, index] : {std::pair{"{a}", 0}, std::pair{"{r}", 1}}) {
        const std::size_t at = token.find(placeholder);
        if (at != std::string::npos) {
            // 3 is the length of a placeholder, braces included.
            token.replace(at, 3, testing::event_at(editor, 0, index).id());
        }
    }
    editor.set_cursor(focused(at_place(0, 3), token));
    // Both snapshots are taken after the focus is set, so the cursor comparison also requires the
    // stale token to stay where it is. A successful deletion would clear it.
    const Score before = editor.score();
    const Cursor cursor = editor.cursor();
    EXPECT_EQ(editor.delete_focused_object(), std::nullopt);
    EXPECT_EQ(editor.score(), before);
    EXPECT_EQ(editor.cursor(), cursor);
    EXPECT_EQ(editor.undo_depth(), 0U);
}

// A has two dynamics, so index 2 is one past the end. "99999999999" exceeds a 32-bit integer and
// has to be refused rather than wrap to a valid index. A has a tie start but no tie stop, and the
// rest has no text to remove. The measure tokens, such as "volta", are well formed, but this score
// carries none of those objects.
INSTANTIATE_TEST_SUITE_P(
    Tokens, EditorStaleToken,
    ::testing::Values("", "attachment", "attachment:{a}", "attachment:0123:text",
                      "attachment:{r}:text", "attachment:{a}:dynamic", "attachment:{a}:dynamic:2",
                      "attachment:{a}:dynamic:-1", "attachment:{a}:dynamic:x",
                      "attachment:{a}:articulation:99999999999", "attachment:{a}:text:0",
                      "attachment:{a}:tie_stop", "attachment:{a}:fingering",
                      "attachment:{a}:slur_start:extra:field", "clef", "time_signature",
                      "clef_change", "key_signature_change", "time_signature_change",
                      "barline:repeat_end", "volta", "navigation_marker:segno",
                      "navigation_jump:dc", "insertion_point", "unknown"));

TEST(EditorFocusedDeletion, NoFocusReturnsAbsent) {
    Editor editor(attached_score());
    EXPECT_EQ(editor.delete_focused_object(), std::nullopt);
    EXPECT_EQ(editor.undo_depth(), 0U);
}

// Two staves (staff 1 with two voices) of two measures; measure 2 carries a
// clef and key change in both staves and every grid mark.
Score marked_score() {
    // Builds the pair of measures anew for each voice, so the objects are present in all three
    // voices and a deletion that misses one of them shows up.
    auto measures = [] {
        Measure second = measure_of({});
        second.clef_change = "bass";
        second.key_signature_change = 2;
        second.end_barline = "repeat_end";
        second.volta_numbers = {1};
        second.navigation_marker = "segno";
        second.navigation_jump = "dc";
        return std::vector<Measure>{measure_of({note(Duration::WHOLE)}), second};
    };
    Score score = staves_of({measures(), measures()});
    score.staves[0].voices.push_back(Voice(2, CowVector<Measure>(measures())));
    return score;
}

struct MeasureObjectDeletion {
    const char* token;
    // Tells whether the object is still in a measure. The same test serves for the measures that
    // must lose it and for those that must keep it.
    std::function<bool(const Measure&)> present;
    bool whole_score;  // else only the cursor's staff

    friend void PrintTo(const MeasureObjectDeletion& deletion, std::ostream* out) {
        *out << deletion.token;
    }
};

class EditorMeasureObjectDeletion : public ::testing::TestWithParam<MeasureObjectDeletion> {};

// Staff 1 must lose the object in both voices whatever its scope. Staff 2 depends on the scope: it
// keeps its clef change but loses its volta.
TEST_P(EditorMeasureObjectDeletion, ClearsTheObjectInItsScope) {
    const MeasureObjectDeletion& deletion = GetParam();
    Editor editor(marked_score());
    editor.set_cursor(focused(at_place(1, 0), deletion.token));
    EXPECT_EQ(editor.delete_focused_object(), deletion.token);
    EXPECT_FALSE(editor.cursor().boundary_event);
    EXPECT_EQ(editor.undo_depth(), 1U);
    const Score& score = editor.score();
    EXPECT_FALSE(deletion.present(score.staves[0].voices[0].measures[1]));
    EXPECT_FALSE(deletion.present(score.staves[0].voices[1].measures[1]));
    EXPECT_EQ(deletion.present(score.staves[1].voices[0].measures[1]), !deletion.whole_score);

    // The next grid synchronisation does not bring it back.
    editor.set_cursor(at_place(1, 0));
    // Entry brings the voices into line again. An object left behind in one voice could spread
    // from there, so the voice that was not entered into is checked next.
    editor.insert_pitch("c");
    EXPECT_FALSE(deletion.present(editor.score().staves[0].voices[1].measures[1]));
}

// A barline is never absent: deleting it sets "normal", which is why its test compares with that
// value instead of looking for an empty one.
INSTANTIATE_TEST_SUITE_P(
    Tokens, EditorMeasureObjectDeletion,
    ::testing::Values(
        MeasureObjectDeletion{"clef_change",
                              [](const Measure& m) { return m.clef_change.has_value(); }, false},
        MeasureObjectDeletion{"key_signature_change",
                              [](const Measure& m) { return m.key_signature_change.has_value(); },
                              false},
        MeasureObjectDeletion{"barline:repeat_end",
                              [](const Measure& m) { return m.end_barline != "normal"; }, true},
        MeasureObjectDeletion{"volta", [](const Measure& m) { return !m.volta_numbers.empty(); },
                              true},
        MeasureObjectDeletion{"navigation_marker:segno",
                              [](const Measure& m) { return !m.navigation_marker.empty(); }, true},
        MeasureObjectDeletion{"navigation_jump:dc",
                              [](const Measure& m) { return !m.navigation_jump.empty(); }, true}));

// Numerator and denominator are stored in every measure, so the flag is what tells a stated change
// from a signature carried over from the measure before.
Measure explicit_measure(std::vector<Event> events, int numerator, int denominator) {
    Measure measure = measure_of(std::move(events), numerator, denominator);
    measure.time_signature_explicit = true;
    return measure;
}

// The signatures start as 4/4 4/4 3/4! 3/4 2/4!, with "!" for an explicit one. Deleting the first
// 3/4 also changes the measure that inherited it, and the explicit 2/4 ends the effect. Three
// quarters fit in 4/4, so no music moves.
TEST(EditorFocusedDeletion, TimeSignatureFallsBackToThePreviousOneUpToTheNextChange) {
    const Event q = quarter();
    Editor editor(
        staves_of({{measure_of({note(Duration::WHOLE)}), measure_of({note(Duration::WHOLE)}),
                    explicit_measure({q, q, q}, 3, 4), measure_of({q, q, q}, 3, 4),
                    explicit_measure({q, q}, 2, 4)},
                   {}}));
    editor.set_cursor(focused(at_place(2, 0), "time_signature_change"));
    EXPECT_EQ(editor.delete_focused_object(), "time_signature_change");
    // The second staff is given no measures, yet has to show the same signatures: the change
    // applies to the whole score.
    for (int staff = 0; staff < 2; ++staff) {
        const Voice& voice = editor.score().staves[static_cast<std::size_t>(staff)].voices[0];
        std::string signatures;
        for (const Measure& m : voice.measures) {
            signatures += std::to_string(m.numerator) + "/" + std::to_string(m.denominator) +
                          (m.time_signature_explicit ? "! " : " ");
        }
        EXPECT_EQ(signatures, "4/4 4/4 4/4 4/4 2/4! ") << "staff " << staff;
    }
    EXPECT_EQ(editor.undo_depth(), 1U);
}

// Three halves fill 6/4, but 4/4 holds two. The third moves to a new measure, and the other staff
// has to gain one as well, three in total.
TEST(EditorFocusedDeletion, TimeSignatureDeletionReflowsMusicThatNoLongerFits) {
    const Event h = note(Duration::HALF);
    Editor editor(
        staves_of({{measure_of({note(Duration::WHOLE)}), explicit_measure({h, h, h}, 6, 4)}, {}}));
    editor.set_cursor(focused(at_place(1, 3), "time_signature_change"));
    EXPECT_EQ(editor.delete_focused_object(), "time_signature_change");
    EXPECT_EQ(describe(editor.voice()), "c4w | c4h c4h | c4h");
    EXPECT_EQ(editor.score().staves[1].voices[0].measures.size(), 3U);
    EXPECT_EQ(editor.cursor().insertion_index, 2);  // clamped to the shortened measure
}

// The measure is exactly full: three triplet quarters of 1/6 and a dotted half of 3/4 make 5/4. In
// 4/4 the first two triplets leave 2/3 for the dotted half, and no sum of plain values, whose
// denominators are powers of two, gives 2/3. The deletion has to throw and leave score, cursor and
// history as they were.
TEST(EditorFocusedDeletion, TimeSignatureDeletionThatCannotReflowChangesNothing) {
    const Event triplet =
        with_fields({.pitches = {Pitch("c")}, .tuplet_actual = 3, .tuplet_normal = 2});
    Editor editor(
        score_of({{measure_of({note(Duration::WHOLE)}),
                   explicit_measure({triplet, triplet, note(Duration::HALF, "c", 4, true), triplet},
                                    5, 4)}}));
    editor.set_cursor(focused(at_place(1, 0), "time_signature_change"));
    const Score before = editor.score();
    const Cursor cursor = editor.cursor();
    EXPECT_THROW(editor.delete_focused_object(), MeasureOverflow);
    EXPECT_EQ(editor.score(), before);
    EXPECT_EQ(editor.cursor(), cursor);
    EXPECT_EQ(editor.undo_depth(), 0U);
}

// Every attachment token that navigation stops on names something deletion removes.
TEST(EditorFocusedDeletion, EveryTokenNavigationFocusesIsDeletable) {
    const Score score = attached_score();
    // A new editor starts before the first event, so this is A. It is stored by value because the
    // editor is a temporary.
    const std::optional<Event> first = Editor(score).event_to_right();
    const std::vector<std::string> tokens = Editor::_attachment_objects(first);
    // Two articulations, two dynamics, lyric, chord symbol, text and slur start make 8.
    ASSERT_EQ(tokens.size(), 8U);  // ties are no stops
    for (const std::string& token : tokens) {
        // A new editor for each token keeps the list indexes valid, as an earlier deletion would
        // shift them.
        Editor editor(score);
        editor.set_cursor(focused(at_place(0, 0), token));
        EXPECT_EQ(editor.delete_focused_object(), token);
        EXPECT_EQ(editor.undo_depth(), 1U) << token;
        EXPECT_NE(editor.score(), score) << token;
    }
}

}  // namespace
}  // namespace brevino
