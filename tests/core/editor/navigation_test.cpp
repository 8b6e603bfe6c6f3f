/*
 * Checks how the cursor travels through a score: single steps left and right, jumps by measure or
 * to the ends, and switches of voice and staff. A step returns what it landed on, either an event
 * or a text token, or nothing at the end of the walk. The helpers turn each landing into a
 * readable stop and compare a walk to the right with the walk back. Every move starts from the
 * cursor the last one left, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/editor/editor.h"
#include "editor_test_support.h"

namespace brevino {
namespace {

using testing::at_place;
using testing::describe;
using testing::measure_of;
using testing::note;
using testing::quarter;
using testing::rest;
using testing::score_of;

// A stop as the tests write it: an event in the compact form, a token with
// the note's compact form in place of its identifier, "-" for absent.
std::string stop_name(const Editor& editor, const std::optional<Focus>& focus) {
    if (!focus) {
        return "-";
    }
    // A focus holds either an event or a token string, so once the event is ruled out the std::get
    // below cannot throw.
    if (const Event* event = std::get_if<Event>(&*focus)) {
        return describe(*event);
    }
    std::string token = std::get<std::string>(*focus);
    if (token.starts_with("attachment:")) {
        // The prefix "attachment:" is 11 characters long, so the search starts behind its colon
        // and finds the one that ends the identifier. For a quarter c, "attachment:<id>:dynamic:0"
        // becomes "attachment:c4q:dynamic:0", which an expected list can spell out. An identifier
        // that matches no event shows as "?".
        const std::size_t end = token.find(':', 11);
        const std::string id = token.substr(11, end - 11);
        const std::optional<Event> owner = editor.event_by_id(id);
        token.replace(11, id.size(), owner ? describe(*owner) : "?");
    }
    return token;
}

// The name alone would not tell two equal notes apart, so a stop also records where the cursor
// was.
struct Stop {
    std::string name;
    int measure;
    int index;
    friend bool operator==(const Stop&, const Stop&) = default;
};

// GoogleTest uses this to print stops when a comparison fails. It has to stay in the same
// namespace as Stop to be found.
std::ostream& operator<<(std::ostream& out, const Stop& stop) {
    return out << stop.name << "@" << stop.measure << ":" << stop.index;
}

// Reads the cursor as it is now, so call it straight after the move that returned the focus.
Stop stop_of(const Editor& editor, const std::optional<Focus>& focus) {
    return {stop_name(editor, focus), editor.cursor().measure, editor.cursor().insertion_index};
}

// Position 0 stands for the opening clef; the other fields keep their defaults, the start of the
// first measure.
Cursor on_opening_clef() {
    Cursor cursor;
    cursor.metadata_position = 0;
    return cursor;
}

// Walks right from the opening clef to the end, then left back to the clef;
// returns both walks' stops, each starting with the clef.
std::pair<std::vector<Stop>, std::vector<Stop>> walk_both_ways(Editor& editor) {
    editor.set_cursor(on_opening_clef());
    // move_right reports only where it arrives, so the starting clef has to be put in by hand.
    std::vector<Stop> right{{"clef", 0, 0}};
    // The limit keeps a walk that never reports its end from hanging the test; the comparison of
    // the stops then fails instead.
    for (int guard = 0; guard < 200; ++guard) {
        const std::optional<Focus> focus = editor.move_right();
        if (!focus) {
            break;
        }
        right.push_back(stop_of(editor, focus));
    }
    // This walk starts where the right walk ran out, which is past its last stop. The first step
    // left therefore returns that last stop again, and the final one reaches the clef, so nothing
    // is added by hand here.
    std::vector<Stop> left;
    for (int guard = 0; guard < 200; ++guard) {
        const std::optional<Focus> focus = editor.move_left();
        if (!focus) {
            break;
        }
        left.push_back(stop_of(editor, focus));
    }
    // Reversed so that both lists read from the clef to the end and can be compared directly.
    std::reverse(left.begin(), left.end());
    return {right, left};
}

// Applies the change to a copy of the note, leaving the caller's event alone. The event must hold
// a note, not a rest.
Event with(Event event, const std::function<void(Note&)>& change) {
    Note copy = event.note();
    change(copy);
    return Event(copy);
}

// Two measures: a note with a slur start, an accent and p; a quarter; the
// slur's end on the half note that fills the measure. Then a clef change, a key change and a volta
// before two notes that leave the measure unfilled, and the final barline.
Score rich_score() {
    Measure first = measure_of(
        {with(quarter("c"),
              [](Note& n) {
                  n.slur_start = true;
                  n.articulations = {"accent"};
                  n.dynamics = {"p"};
              }),
         quarter("d"), with(note(Duration::HALF, "e"), [](Note& n) { n.slur_stop = true; })});
    // A quarter and a half fill three of four beats, which is why the walk stops at an insertion
    // point at index 2 before the barline. The first measure is full and has no such stop.
    Measure second = measure_of({quarter("f", 3), note(Duration::HALF, "g", 3)});
    second.clef_change = "bass";
    second.key_signature_change = 2;
    second.volta_numbers = {1};
    second.end_barline = "final";
    return score_of({{first, second}});
}

TEST(EditorNavigation, WholeWalkOverARichScoreBothWays) {
    Editor editor(rich_score());
    // A note is reported with its own index, but its attachments with the index after it: c4q is
    // at 0 and its slur start, accent and p are at 1, the same index as d4q. Objects at a
    // measure's start all share index 0 with its first note. Only the name separates such stops.
    const std::vector<Stop> expected = {
        {"clef", 0, 0},
        {"time_signature", 0, 0},
        {"c4q", 0, 0},
        {"attachment:c4q:slur_start", 0, 1},
        {"attachment:c4q:articulation:0", 0, 1},
        {"attachment:c4q:dynamic:0", 0, 1},
        {"d4q", 0, 1},
        {"e4h", 0, 2},
        {"attachment:e4h:slur_stop", 0, 3},
        {"clef_change", 1, 0},
        {"key_signature_change", 1, 0},
        {"volta", 1, 0},
        {"f3q", 1, 0},
        {"g3h", 1, 1},
        {"insertion_point", 1, 2},
        {"barline:final", 1, 2},
    };
    const auto [right, left] = walk_both_ways(editor);
    EXPECT_EQ(right, expected);
    EXPECT_EQ(left, expected) << "the left walk is the right walk reversed";
    EXPECT_EQ(editor.cursor().metadata_position, 0) << "the walk ends on the opening clef";
}

// A grace note takes an index of its own but no time. The whole note at index 1 still fills the
// measure, so no insertion point follows it.
TEST(EditorNavigation, StopsOnGraceNotesBothWays) {
    const Event grace =
        with(note(Duration::EIGHTH, "b", 3), [](Note& n) { n.grace = std::string(ACCIACCATURA); });
    Editor editor(score_of({{measure_of({grace, note(Duration::WHOLE, "c")})}}));
    const std::vector<Stop> expected = {
        {"clef", 0, 0}, {"time_signature", 0, 0}, {"b3e", 0, 0}, {"c4w", 0, 1}};
    const auto [right, left] = walk_both_ways(editor);
    EXPECT_EQ(right, expected);
    EXPECT_EQ(left, expected);
}

// Voices whose walks must read the same both ways.
TEST(EditorNavigation, LeftWalkReversesRightWalk) {
    Measure segno = measure_of({});
    segno.navigation_marker = "segno";
    Measure repeat = measure_of({});
    repeat.end_barline = "repeat_end";
    Measure opening = measure_of({note(Duration::HALF, "c")});
    opening.volta_numbers = {1, 2};
    opening.navigation_jump = "dc";
    Measure explicit_time = measure_of({quarter()}, 3, 4);
    // The 3/4 alone would not put a stop here; a time signature change is listed only when the
    // measure is marked explicit.
    explicit_time.time_signature_explicit = true;
    explicit_time.end_barline = "repeat_both";
    Measure empty_last = measure_of({}, 3, 4);
    empty_last.clef_change = "alto";
    const Event lyric_note = with(quarter("a"), [](Note& n) {
        n.chord_symbol = "Am";
        n.text = "dolce";
        n.lyric = "la";
    });
    // The voices mix gaps, empty measures, start objects and attachments, the places where a step
    // left could undo a step right wrongly.
    const std::vector<std::pair<std::string, std::vector<Measure>>> voices = {
        {"blank", {measure_of({})}},
        {"half note then music",
         {measure_of({note(Duration::HALF, "c")}), measure_of({quarter()}), measure_of({})}},
        {"empty measures inside",
         {measure_of({quarter()}), measure_of({}), repeat, segno, measure_of({}),
          measure_of({quarter()}), measure_of({})}},
        {"start objects in measure 1", {opening, explicit_time, empty_last}},
        {"attachments at the very end", {measure_of({quarter(), lyric_note})}},
        {"rests and a full last measure",
         {measure_of({rest(Duration::WHOLE)}),
          measure_of({quarter(), rest(Duration::HALF), quarter()})}},
    };
    for (const auto& [name, measures] : voices) {
        Editor editor(score_of({measures}));
        const auto [right, left] = walk_both_ways(editor);
        EXPECT_EQ(left, right) << name;
        // The clef added by hand already gives one stop, so two proves that the walk really moved.
        // The blank voice just meets this with its clef and time signature.
        EXPECT_GE(right.size(), 2U) << name;
    }
}

// A blank score has only two stops, time signature and clef. Running off the left end leaves the
// cursor on the clef, and running off the right end puts it back to the default position for
// entry.
TEST(EditorNavigation, BlankScoreEnds) {
    Editor editor;
    EXPECT_EQ(stop_name(editor, editor.move_left()), "time_signature");
    EXPECT_EQ(stop_name(editor, editor.move_left()), "clef");
    EXPECT_EQ(stop_name(editor, editor.move_left()), "-");
    EXPECT_EQ(editor.cursor().metadata_position, 0);
    EXPECT_EQ(stop_name(editor, editor.move_right()), "time_signature");
    EXPECT_EQ(stop_name(editor, editor.move_right()), "-");
    EXPECT_EQ(editor.cursor(), Cursor{});
}

TEST(EditorNavigation, FinalBarlineThenEmptyLastMeasure) {
    Measure last_written = measure_of({quarter(), quarter(), quarter(), quarter()});
    last_written.end_barline = "final";
    Editor editor(score_of({{last_written, measure_of({})}}));
    // Index 3 is the fourth quarter, so the cursor counts as being on that note and the next stop
    // to the right is the barline.
    editor.set_cursor(at_place(0, 3));
    EXPECT_EQ(stop_name(editor, editor.move_right()), "barline:final");
    EXPECT_EQ(stop_name(editor, editor.move_right()), "-");
    // The step that returns nothing still moves the cursor into the empty last measure, so that
    // entry can go on there. Going left from there meets the barline first, back in measure 0.
    EXPECT_EQ(editor.cursor(), at_place(1, 0));
    EXPECT_EQ(stop_name(editor, editor.move_left()), "barline:final");
    EXPECT_EQ(editor.cursor().measure, 0);
    EXPECT_EQ(stop_name(editor, editor.move_left()), "c4q");
}

TEST(EditorNavigation, EndOfAnUnfilledLastMeasureStaysPut) {
    Editor editor(score_of({{measure_of({quarter()})}}));
    editor.set_cursor(at_place(0, 0));
    EXPECT_EQ(stop_name(editor, editor.move_right()), "insertion_point");
    // Repeated steps at the end must change nothing. The insertion point is then still the first
    // stop on the way back, as the cursor has already passed it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stop_name(editor, editor.move_right()), "-");
        EXPECT_EQ(editor.cursor().insertion_index, 1);
    }
    EXPECT_EQ(stop_name(editor, editor.move_left()), "insertion_point");
    EXPECT_EQ(stop_name(editor, editor.move_left()), "c4q");
}

TEST(EditorNavigation, PlainPositionsAndStrayFocus) {
    Editor editor(
        score_of({{measure_of({note(Duration::HALF, "c")}), measure_of({quarter("d")})}}));
    // The cursor after the half note, as entry leaves it: the gap is next.
    editor.set_cursor(at_place(0, 1));
    EXPECT_EQ(stop_name(editor, editor.move_right()), "insertion_point");
    EXPECT_EQ(stop_name(editor, editor.move_right()), "d4q");
    // The two moves above went on into the next measure, so the place is set again before trying
    // the other direction.
    editor.set_cursor(at_place(0, 1));
    EXPECT_EQ(stop_name(editor, editor.move_left()), "c4h");
    // A clef change focused in the middle of a measure reads on from there.
    editor.set_cursor(at_place(1, 1));
    editor.set_clef("bass");
    EXPECT_EQ(stop_name(editor, editor.move_left()), "d4q");
}

// The anchor names the note that further chord pitches join. After a move it would draw the next
// pitch to a note the cursor has left, so it is dropped while chord mode itself stays on.
TEST(EditorNavigation, MovesForgetTheChordAnchor) {
    Editor editor;
    editor.set_chord_mode(true);
    editor.insert_pitch("c");
    ASSERT_TRUE(editor.input().chord_anchor_id);
    editor.move_left();
    EXPECT_FALSE(editor.input().chord_anchor_id);
    EXPECT_TRUE(editor.input().chord_mode);
}

TEST(EditorNavigation, MeasureAndScoreJumps) {
    Editor editor(score_of(
        {{measure_of({quarter("c"), quarter("d")}), measure_of({quarter("e")}), measure_of({})}}));
    editor.set_cursor(at_place(1, 1));
    EXPECT_EQ(describe(*editor.move_measure_start()), "e4q");
    EXPECT_EQ(editor.cursor(), at_place(1, 0));
    editor.move_measure_end();
    EXPECT_EQ(editor.cursor(), at_place(1, 1));
    editor.move_score_end();
    EXPECT_EQ(editor.cursor(), at_place(2, 0));
    EXPECT_EQ(describe(*editor.move_score_start()), "c4q");
    EXPECT_EQ(editor.cursor(), at_place(0, 0));

    try {
        editor.move_measure(-1);
        FAIL() << "no measure before the first";
    } catch (const EditorError& error) {
        EXPECT_EQ(error.key(), "no_more_measures");
    }
    EXPECT_EQ(editor.cursor(), at_place(0, 0));
    // Moving by a measure lands on its first event, here e in measure 1.
    EXPECT_EQ(describe(*editor.move_measure(1)), "e4q");
    try {
        // The refused step forward still takes the cursor to the end of the score, unlike the
        // refused step back above, which leaves it in place.
        editor.move_measure(1);
        FAIL() << "the empty last measure is the end of the score";
    } catch (const EditorError& error) {
        EXPECT_EQ(error.key(), "no_more_measures");
    }
    EXPECT_EQ(editor.cursor(), at_place(2, 0)) << "left at the end of the score";
    EXPECT_THROW(editor.move_measure(5), EditorError);
    EXPECT_EQ(editor.cursor(), at_place(2, 0));
}

// The place is matched by time, not by index. Eighth 3 starts at 3/8, inside the first half note,
// and gives index 0; eighth 4 starts at 1/2, where the second half begins, and gives 1. The end of
// the measure, index 8, also gives 1, the last note.
TEST(EditorNavigation, SwitchVoiceKeepsThePlaceInTime) {
    Measure halves = measure_of({note(Duration::HALF, "c"), note(Duration::HALF, "d")});
    Measure eighths;
    for (int i = 0; i < 8; ++i) {
        eighths.events.push_back(note(Duration::EIGHTH, "e"));
    }
    Editor editor(score_of({{eighths}, {halves}}));
    const std::vector<std::pair<int, int>> cases = {{3, 0}, {4, 1}, {8, 1}, {0, 0}};
    for (const auto& [eighth_index, half_index] : cases) {
        // at_place without a voice means the first one, so each round starts there again after the
        // switch before it.
        editor.set_cursor(at_place(0, eighth_index));
        editor.switch_voice(1);
        EXPECT_EQ(editor.cursor(), at_place(0, half_index, 1)) << eighth_index;
    }
    try {
        editor.switch_voice(1);
        FAIL();
    } catch (const EditorError& error) {
        EXPECT_EQ(error.key(), "no_more_voices");
    }
    // The refused switch must leave the cursor in the last voice.
    EXPECT_EQ(editor.cursor().voice, 1);
}

TEST(EditorNavigation, SwitchVoiceAfterAutoAdvanceLandsOnFirstUnwrittenMeasure) {
    Editor editor(score_of({{measure_of({}), measure_of({}), measure_of({})},
                            {measure_of({quarter()}), measure_of({}), measure_of({})}}));
    editor.set_cursor(at_place(0, 0));
    // Twelve quarters fill the three 4/4 measures, and the cursor goes on by itself into a fourth,
    // measure 3.
    for (int i = 0; i < 12; ++i) {
        editor.insert_pitch("c");
    }
    // The flag is part of the cursor comparison, so the expected cursor has to set it too.
    ASSERT_EQ(editor.cursor(), [] {
        Cursor c = at_place(3, 0);
        c.auto_advanced_after_insert = true;
        return c;
    }());
    // Keeping the time would put the cursor in measure 3. After an automatic advance it goes to
    // measure 1 instead, the first one where the second voice has nothing; measure 0 holds a
    // quarter and counts as written.
    editor.switch_voice(1);
    EXPECT_EQ(editor.cursor(), at_place(1, 0, 1));
}

// Two quarters into the measure is offset 1/2. On the second staff the half note g ends there, so
// the cursor lands at index 1, before a, and not at index 2.
TEST(EditorNavigation, SwitchStaffKeepsMeasureOffsetAndLimitsVoice) {
    Score score = score_of({{measure_of({quarter(), quarter(), quarter()})}, {measure_of({})}});
    StaffFields other;
    other.number = 2;
    other.voices = {Voice(1, {measure_of({note(Duration::HALF, "g"), quarter("a")})})};
    score.staves.push_back(Staff(std::move(other)));
    Editor editor(std::move(score));
    // The cursor is on the first staff, so there is none to switch back to.
    editor.set_cursor(at_place(0, 3, 1));
    try {
        editor.switch_staff(-1);
        FAIL();
    } catch (const EditorError& error) {
        EXPECT_EQ(error.key(), "no_more_staves");
    }
    editor.set_cursor(at_place(0, 0, 0));
    editor.move_right();
    editor.move_right();
    ASSERT_EQ(editor.cursor().insertion_index, 2);  // offset 1/2
    editor.switch_staff(1);
    EXPECT_EQ(editor.cursor(), at_place(0, 1, 0, 1));
}

TEST(EditorNavigation, ObjectListsAndLookup) {
    Measure measure = measure_of({rest(Duration::QUARTER)});
    measure.clef_change = "bass";
    // A key of 0 is a real change, to no sharps or flats, and must be listed. What counts is that
    // the value is set, not that it differs from zero.
    measure.key_signature_change = 0;
    measure.time_signature_explicit = true;
    measure.volta_numbers = {2};
    measure.navigation_marker = "coda";
    measure.navigation_jump = "ds_al_fine";
    // The order matters as well as the content, since walks visit the objects in the order of this
    // list.
    EXPECT_EQ(Editor::_measure_start_objects(measure),
              (std::vector<std::string>{"clef_change", "key_signature_change",
                                        "time_signature_change", "volta", "navigation_marker:coda",
                                        "navigation_jump:ds_al_fine"}));
    // A rest has no attachments, and neither has an absent event; both give an empty list.
    EXPECT_TRUE(Editor::_attachment_objects(measure.events[0]).empty());
    EXPECT_TRUE(Editor::_attachment_objects(std::nullopt).empty());
    const Event tied = with(quarter(), [](Note& n) {
        // Neither a tie start nor an empty lyric makes a stop, so only the two dynamics are
        // listed, each numbered by its place in the note's list.
        n.tie_start = true;
        n.lyric = "";
        n.dynamics = {"p", "f"};
    });
    EXPECT_EQ(Editor::_attachment_objects(tied),
              (std::vector<std::string>{"attachment:" + tied.id() + ":dynamic:0",
                                        "attachment:" + tied.id() + ":dynamic:1"}));

    // The note sits in the second voice while the cursor is in the first, so the lookup has to
    // search beyond the current voice. An unknown identifier gives an empty result, not an error.
    Editor editor(score_of({{measure_of({quarter()})}, {measure_of({tied})}}));
    EXPECT_EQ(editor.event_by_id(tied.id()), tied);
    EXPECT_FALSE(editor.event_by_id("missing"));
}

}  // namespace
}  // namespace brevino
