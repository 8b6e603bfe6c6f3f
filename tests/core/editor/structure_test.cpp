/*
 * Runs the edits that reshape a score, such as meter, barlines, marks, clef, key, staves, voices
 * and measures, and checks the resulting score, cursor and undo history. Refused calls go through
 * outcome, which turns the exception into text, and must leave the score as it was. Other tests
 * compare a voice with the compact text of describe, where bars separate measures and a tilde
 * marks a tie. An edit works from the place where the cursor stands, so set_cursor has to come
 * before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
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

// How a call ended: "accepted", "key {key}" for an EditorError, or
// "invalid {message}" for an invalid-argument error.
std::string outcome(const std::function<void()>& call) {
    // An exception of another type is not caught here and reaches the calling test.
    try {
        call();
    } catch (const EditorError& error) {
        return "key " + error.key();
    } catch (const std::invalid_argument& error) {
        return std::string("invalid ") + error.what();
    }
    return "accepted";
}

// Adds a staff with a single voice to the score and returns it. The number also makes the name, as
// in "staff2", and should match the new position; the default suits a score that has one staff so
// far.
Score with_staff(Score score, std::vector<Measure> measures, int number = 2) {
    StaffFields fields;
    fields.number = number;
    fields.name = "staff" + std::to_string(number);
    fields.voices = {Voice(1, CowVector<Measure>(std::move(measures)))};
    score.staves.push_back(Staff(std::move(fields)));
    return score;
}

// Three in the time of two make this quarter last 1/4 × 2/3 = 1/6, which is longer than the 1/8
// measure it has to be refused for.
Event triplet_quarter() {
    NoteFields fields;
    fields.pitches = {Pitch("c", 4)};
    fields.tuplet_actual = 3;
    fields.tuplet_normal = 2;
    return Event(Note(std::move(fields)));
}

TEST(EditorStructure, RefusalsChangeNothing) {
    const Score two_quarters = score_of({{measure_of({quarter(), quarter()})}});
    // The 1/12 pickup needs a measure without notes. Two quarters are already refused as
    // pickup_too_short at 1/4, so with them the call would not get as far as writing rests.
    const Score whole_rest = score_of({{measure_of({rest(Duration::WHOLE)})}});
    // Staff 1 re-flows happily into 1/8 measures; staff 2's triplet quarter
    // fits no 1/8 measure, so the whole change is refused.
    const Score unplaceable = with_staff(score_of({{measure_of({quarter(), quarter()})}}),
                                         {measure_of({triplet_quarter()})});
    // The expected text has the form that outcome returns. A case brings its own score, since some
    // refusals depend on the music.
    struct Case {
        std::string name;
        std::function<void(Editor&)> call;
        std::string expected;
        Score score;
    };
    const std::vector<Case> cases = {
        {"clef", [](Editor& e) { e.set_clef("soprano"); }, "invalid Unsupported clef: soprano",
         two_quarters},
        {"key +8", [](Editor& e) { e.set_key_signature(8); },
         "invalid Key signature must be between seven flats and seven sharps", two_quarters},
        {"key -8", [](Editor& e) { e.set_key_signature(-8); },
         "invalid Key signature must be between seven flats and seven sharps", two_quarters},
        {"time 5/3", [](Editor& e) { e.set_time_signature(5, 3); },
         "invalid Invalid time signature", two_quarters},
        {"time 0/4", [](Editor& e) { e.set_time_signature(0, 4); },
         "invalid Invalid time signature", two_quarters},
        {"time 4/128", [](Editor& e) { e.set_time_signature(4, 128); },
         "invalid Invalid time signature", two_quarters},
        // Beyond what a score file may hold, so it could not be saved.
        {"time 1025/4", [](Editor& e) { e.set_time_signature(1025, 4); },
         "invalid Invalid time signature", two_quarters},
        {"barline normal", [](Editor& e) { e.set_barline("normal"); },
         "invalid Unsupported barline: normal", two_quarters},
        {"marker", [](Editor& e) { e.set_navigation_marker("dal_segno"); },
         "key invalid_navigation_marker", two_quarters},
        {"jump", [](Editor& e) { e.set_navigation_jump("fine"); }, "key invalid_navigation_jump",
         two_quarters},
        {"volta 0",
         [](Editor& e) {
             // One number out of range refuses the list as a whole, even with a valid 1 before it.
             e.set_volta_numbers({1, 0});
         },
         "key invalid_volta", two_quarters},
        {"volta 17", [](Editor& e) { e.set_volta_numbers({17}); }, "key invalid_volta",
         two_quarters},
        {"pickup whole", [](Editor& e) { e.set_pickup(Fraction(1)); }, "key invalid_pickup",
         two_quarters},
        {"pickup zero", [](Editor& e) { e.set_pickup(Fraction(0)); }, "key invalid_pickup",
         two_quarters},
        {"pickup short", [](Editor& e) { e.set_pickup(Fraction(1, 4)); }, "key pickup_too_short",
         two_quarters},
        {"pickup 1/12", [](Editor& e) { e.set_pickup(Fraction(1, 12)); },
         "invalid Cannot represent measure capacity 1/12 with rests", whole_rest},
        {"transposition", [](Editor& e) { e.set_staff_transposition(49); },
         "key invalid_transposition", two_quarters},
        {"style", [](Editor& e) { e.set_staff_notation("braille"); }, "key invalid_notation_style",
         two_quarters},
        {"no strings",
         [](Editor& e) { e.set_staff_notation(std::nullopt, std::nullopt, std::vector<int>{}); },
         "key invalid_tuning", two_quarters},
        {"string 128",
         [](Editor& e) {
             // 128 is one past the highest MIDI key. The percussion flag is passed along with the
             // bad tuning, so the score comparison below also shows that no half of a refused call
             // is kept.
             e.set_staff_notation(std::nullopt, true, std::vector<int>{40, 128});
         },
         "key invalid_tuning", two_quarters},
        {"percussion key",
         [](Editor& e) {
             // The key in the map is out of range in the same way, and again the flag beside it
             // must not be stored.
             e.set_staff_notation(std::nullopt, true, std::nullopt, PercussionMap{{"c4", 128}});
         },
         "key invalid_percussion_map", two_quarters},
        {"program 128", [](Editor& e) { e.set_staff_instrument(128); },
         "invalid MIDI program must be between 0 and 127", two_quarters},
        {"new staff program", [](Editor& e) { e.add_staff("Viola", -1); },
         "invalid MIDI program must be between 0 and 127", two_quarters},
        {"voice position", [](Editor& e) { e.add_voice("middle"); },
         "invalid Invalid voice position: middle", two_quarters},
        {"stem direction", [](Editor& e) { e.add_voice("below", "sideways"); },
         "invalid Invalid stem direction: sideways", two_quarters},
        {"move by 2", [](Editor& e) { e.move_staff(2); },
         "invalid Unsupported staff move amount: 2", two_quarters},
        {"move past the end", [](Editor& e) { e.move_staff(1); }, "key no_more_staves",
         two_quarters},
        {"only staff", [](Editor& e) { e.remove_staff(); }, "key last_staff_required",
         two_quarters},
        {"only voice", [](Editor& e) { e.remove_voice(); }, "key last_voice_required",
         two_quarters},
        {"only measure", [](Editor& e) { e.delete_measure(); }, "key last_measure_required",
         two_quarters},
        {"unplaceable reflow", [](Editor& e) { e.set_time_signature(1, 8); },
         "key event_does_not_fit", unplaceable},
    };
    for (const Case& c : cases) {
        Editor editor(c.score);
        // The cursor is placed before the state is read, so the comparison after the call sees
        // just what the call did.
        editor.set_cursor(at_place(0, 1));
        const Score before = editor.score();
        const Cursor cursor = editor.cursor();
        EXPECT_EQ(outcome([&] { c.call(editor); }), c.expected) << c.name;
        EXPECT_EQ(editor.score(), before) << c.name;
        EXPECT_EQ(editor.cursor(), cursor) << c.name;
        // A refused call must not leave an undo step behind, or the next undo would appear to do
        // nothing.
        EXPECT_EQ(editor.undo_depth(), 0U) << c.name;
    }
}

// Two staves; staff 1 has two voices; three measures with music in the first two.
Score structured_score() {
    Score score = score_of({{measure_of({quarter("c"), quarter("d"), note(Duration::HALF, "e")}),
                             measure_of({note(Duration::WHOLE, "f")}), measure_of({})},
                            {measure_of({}), measure_of({}), measure_of({})}});
    // Each voice has three measures, as inserting or deleting a measure works at the same index in
    // every voice.
    return with_staff(std::move(score), {measure_of({}), measure_of({}), measure_of({})});
}

TEST(EditorStructure, EachChangeIsOneUndoStep) {
    // The score has two staves, and two voices in the first, because moving or removing a staff
    // and removing a voice are refused when there is just one.
    const std::vector<std::pair<std::string, std::function<void(Editor&)>>> changes = {
        {"time", [](Editor& e) { e.set_time_signature(3, 4); }},
        {"barline", [](Editor& e) { e.set_barline("double"); }},
        {"marker", [](Editor& e) { e.set_navigation_marker("segno"); }},
        {"jump", [](Editor& e) { e.set_navigation_jump("dc"); }},
        {"volta", [](Editor& e) { e.set_volta_numbers({1}); }},
        {"clef", [](Editor& e) { e.set_clef("alto"); }},
        {"key", [](Editor& e) { e.set_key_signature(-3); }},
        {"add staff", [](Editor& e) { e.add_staff("Housle"); }},
        {"move staff", [](Editor& e) { e.move_staff(1); }},
        {"remove staff", [](Editor& e) { e.remove_staff(); }},
        {"add voice", [](Editor& e) { e.add_voice(); }},
        {"remove voice", [](Editor& e) { e.remove_voice(); }},
        {"insert measure", [](Editor& e) { e.insert_measure(); }},
        {"delete measure", [](Editor& e) { e.delete_measure(); }},
        {"name", [](Editor& e) { e.set_staff_name("Flute"); }},
        {"instrument", [](Editor& e) { e.set_staff_instrument(40); }},
        {"transposition", [](Editor& e) { e.set_staff_transposition(-2); }},
        {"notation", [](Editor& e) { e.set_staff_notation("tablature"); }},
    };
    for (const auto& [name, change] : changes) {
        Editor editor(structured_score());
        editor.set_cursor(at_place(1, 0));
        const Score before = editor.score();
        change(editor);
        // Without this check a change that did nothing would pass the comparison after undo as
        // well.
        EXPECT_NE(editor.score(), before) << name;
        EXPECT_EQ(editor.undo_depth(), 1U) << name;
        editor.undo();
        EXPECT_EQ(editor.score(), before) << name;
    }
}

TEST(EditorStructure, TimeSignatureAtTheStartRefillsUpToTheNextExplicitOne) {
    Measure explicit_whole = measure_of({note(Duration::WHOLE, "f")});
    explicit_whole.time_signature_explicit = true;
    Editor editor(score_of({{measure_of({note(Duration::HALF, "c"), note(Duration::HALF, "d")}),
                             measure_of({note(Duration::WHOLE, "e")}), explicit_whole},
                            {measure_of({}), measure_of({}), measure_of({})}}));
    // The cursor is still at the start, so the new meter runs from the first measure up to the
    // explicit 4/4 one.
    editor.set_time_signature(3, 4);
    // Before the explicit measure there are 8 quarters of music: c and d with 2 each and e with 4.
    // Two 3/4 measures take 6, so d is split over their barline and the last 2 quarters of e flow
    // into the 4/4 measure. There they push f back by a half, and its tied rest needs a fourth
    // measure.
    EXPECT_EQ(describe(editor.voice()), "c4h d4q~ | ~d4q e4h~ | ~e4h f4h~ | ~f4h");
    // The empty second voice has to get the same four measures, or the voices would no longer
    // share one grid.
    const CowVector<Measure>& measures = editor.staff().voices[1].measures;
    ASSERT_EQ(measures.size(), 4U);
    // At the start of the score the new meter is stored without the explicit flag and no mark gets
    // the focus. In a later measure both are set, as the next test shows.
    EXPECT_EQ(std::pair(measures[0].numerator, measures[0].time_signature_explicit),
              std::pair(3, false));
    EXPECT_EQ(measures[1].numerator, 3);
    EXPECT_EQ(std::pair(measures[2].numerator, measures[2].time_signature_explicit),
              std::pair(4, true));
    EXPECT_EQ(measures[3].number, 4);
    EXPECT_FALSE(editor.cursor().boundary_event);
    EXPECT_EQ(editor.undo_depth(), 1U);
}

TEST(EditorStructure, ExplicitTimeSignatureRefillsAMeasureOfRests) {
    Editor editor(score_of({{measure_of({quarter(), quarter(), quarter(), quarter()}),
                             measure_of({rest(Duration::QUARTER), rest(Duration::QUARTER),
                                         rest(Duration::QUARTER), rest(Duration::QUARTER)}),
                             measure_of({quarter("g")})}}));
    // The cursor stands after the fourth rest. The rests are replaced by one dotted half that
    // fills 3/4, so index 4 no longer exists and the cursor ends after the single rest, at 1.
    editor.set_cursor(at_place(1, 4));
    editor.set_time_signature(3, 4);
    EXPECT_EQ(describe(editor.voice()), "c4q c4q c4q c4q | rh. | g4q");
    EXPECT_TRUE(editor.measure().time_signature_explicit);
    // The next measure takes over the meter too, while its g stays there and is not drawn forward
    // into the measure of rests.
    EXPECT_EQ(editor.voice().measures[2].numerator, 3);
    EXPECT_EQ(editor.cursor().insertion_index, 1);
    EXPECT_EQ(editor.cursor().boundary_event, "time_signature_change");
}

TEST(EditorStructure, PickupShortensAndRestoresTheFirstMeasure) {
    Editor editor(score_of(
        {{measure_of({rest(Duration::WHOLE)}), measure_of({})}, {measure_of({}), measure_of({})}}));
    // The whole rest no longer fits a capacity of 1/4 and is written again as a quarter rest. The
    // second voice gets the same capacity, but no rest is added to its empty measure.
    editor.set_pickup(Fraction(1, 4));
    for (const Voice& voice : editor.staff().voices) {
        EXPECT_EQ(voice.measures[0].capacity(), Fraction(1, 4));
    }
    EXPECT_EQ(describe(editor.voice()), "rq | ");
    EXPECT_EQ(describe(editor.staff().voices[1]), " | ") << "an empty measure stays empty";
    // No value means no pickup: the override goes back to 0, the capacity to the full 1, and the
    // rest grows back to a whole.
    editor.set_pickup(std::nullopt);
    EXPECT_EQ(editor.measure().capacity(), Fraction(1));
    EXPECT_EQ(editor.measure().capacity_override_numerator, 0);
    EXPECT_EQ(describe(editor.voice()), "rw | ");
    EXPECT_EQ(editor.undo_depth(), 2U);
}

TEST(EditorStructure, BarlinesGoWhereTheMusicEnds) {
    Editor editor(
        score_of({{measure_of({quarter()}), measure_of({}), measure_of({}), measure_of({})},
                  {measure_of({}), measure_of({}), measure_of({quarter("g")}), measure_of({})}}));
    // The measure at the cursor is empty in both voices, so the repeat goes back to the end of the
    // first measure, where the music stops. The cursor follows to index 1, after the quarter.
    editor.set_cursor(at_place(1, 0));
    editor.set_barline("repeat_end");
    EXPECT_EQ(editor.voice().measures[0].end_barline, "repeat_end");
    EXPECT_EQ(editor.staff().voices[1].measures[0].end_barline, "repeat_end");
    EXPECT_EQ(editor.cursor().measure, 0);
    EXPECT_EQ(editor.cursor().insertion_index, 1);
    EXPECT_EQ(editor.cursor().boundary_event, "barline:repeat_end");

    // The final barline looks at the music of the whole staff and not at the cursor: the g in the
    // second voice makes measure 3 the last with music. The earlier repeat_end has to survive
    // this.
    editor.set_cursor(at_place(0, 0));
    editor.set_barline("final");
    for (const Voice& voice : editor.staff().voices) {
        EXPECT_EQ(voice.measures[2].end_barline, "final");
        EXPECT_EQ(voice.measures[0].end_barline, "repeat_end");
    }
    // The cursor stays in the first voice, whose third measure is empty, so its index there is 0.
    EXPECT_EQ(editor.cursor(), [] {
        Cursor c = at_place(2, 0);
        c.boundary_event = "barline:final";
        return c;
    }());
}

TEST(EditorStructure, MarksAndVoltasFocusWhatWasSet) {
    Editor editor(structured_score());
    editor.set_cursor(at_place(1, 0));
    // The repeated 1 is dropped and the order kept, so {1, 2, 1} is stored as {1, 2}. The numbers
    // go to the same measure in both staves.
    editor.set_volta_numbers({1, 2, 1});
    for (const Staff& staff : editor.score().staves) {
        EXPECT_EQ(staff.voices[0].measures[1].volta_numbers, (std::vector<int>{1, 2}));
    }
    EXPECT_EQ(editor.cursor().boundary_event, "volta");
    // The mark set last takes the focus. Its token names the kind and the value, while a volta's
    // token has no numbers in it.
    editor.set_navigation_marker("segno");
    EXPECT_EQ(editor.cursor().boundary_event, "navigation_marker:segno");
    editor.set_navigation_jump("ds_al_coda");
    EXPECT_EQ(editor.cursor().boundary_event, "navigation_jump:ds_al_coda");
    EXPECT_EQ(editor.score().staves[1].voices[0].measures[1].navigation_jump, "ds_al_coda");
    // An empty list removes the volta. Its focus goes with it and does not fall back to the marker
    // that is still set on the measure.
    editor.set_volta_numbers({});
    EXPECT_TRUE(editor.measure().volta_numbers.empty());
    EXPECT_FALSE(editor.cursor().boundary_event);
    // For a marker the empty string does the removing, and again no focus is left.
    editor.set_navigation_marker("");
    EXPECT_EQ(editor.measure().navigation_marker, "");
    EXPECT_FALSE(editor.cursor().boundary_event);
}

TEST(EditorStructure, ClefAndKeyChangeAtTheMeasureOrTheStaff) {
    Editor editor(score_of({{measure_of({}), measure_of({}),
                             measure_of({note(Duration::HALF, "c"), note(Duration::HALF, "d")})},
                            {measure_of({}), measure_of({}), measure_of({})}}));
    editor.set_cursor(at_place(2, 1));  // offset 1/2
    // Past the first measure the change is stored on the measure itself, in both voices of the
    // staff.
    editor.set_clef("bass");
    // Key 0 is a real change to no sharps or flats and has to be stored as one, not taken for an
    // absent value.
    editor.set_key_signature(0);
    for (const Voice& voice : editor.staff().voices) {
        EXPECT_EQ(voice.measures[2].clef_change, "bass");
        EXPECT_EQ(voice.measures[2].key_signature_change, 0);
    }
    EXPECT_EQ(editor.cursor().boundary_event, "key_signature_change");
    EXPECT_EQ(editor.active_clef(), "bass");

    // Here the first measure already has changes of its own. Setting clef and key at the start
    // writes them to the staff and clears those changes, as they would otherwise contradict the
    // staff's new values.
    Measure changed_start = measure_of({});
    changed_start.clef_change = "alto";
    changed_start.key_signature_change = 3;
    Editor at_start(score_of({{changed_start}, {changed_start}}));
    at_start.set_clef("tenor");
    at_start.set_key_signature(-2);
    EXPECT_EQ(at_start.staff().clef, "tenor");
    EXPECT_EQ(at_start.staff().key_signature, -2);
    for (const Voice& voice : at_start.staff().voices) {
        EXPECT_FALSE(voice.measures[0].clef_change);
        EXPECT_FALSE(voice.measures[0].key_signature_change);
    }
    EXPECT_FALSE(at_start.cursor().boundary_event);
}

// Builds a score whose staves are shared between parts. It needs at least two staves, because
// parts A and B name staff 2 in any case.
Score parted_score(int staves) {
    Score score = score_of({{measure_of({})}});
    // Distinct names let a test recognise a staff after its number has changed.
    score.staves[0].name = "first";
    for (int n = 2; n <= staves; ++n) {
        score = with_staff(std::move(score), {measure_of({})}, n);
    }
    // Staff 2 belongs to both A and B, so removing it leaves A with one staff and B with none.
    score.parts = {PartDefinition("A", {1, 2}), PartDefinition("B", {2})};
    if (staves > 2) {
        score.parts.emplace_back("C", std::vector<int>{3});
    }
    return score;
}

// Writes the parts as text, for example "A(1,2) B(2) ", with a space after each part.
std::string parts_of(const Score& score) {
    std::string text;
    for (const PartDefinition& part : score.parts) {
        text += part.name() + "(";
        for (const int number : part.staff_numbers()) {
            // The last number is recognised by its value and not by its position, so a part must
            // not list that number twice.
            text += std::to_string(number) + (number == part.staff_numbers().back() ? "" : ",");
        }
        text += ") ";
    }
    return text;
}

TEST(EditorStructure, MovingAndRemovingStavesRenumbersStavesAndParts) {
    Editor moved(parted_score(2));
    // The last argument is the staff index, so this is the second staff. Moving it up returns its
    // new number 1.
    moved.set_cursor(at_place(0, 0, 0, 1));
    EXPECT_EQ(moved.move_staff(-1), 1);
    // The parts follow their staves and not the positions: old staff 1 is now 2 and old 2 is now
    // 1, so A(1,2) turns into A(2,1) and B(2) into B(1).
    EXPECT_EQ(parts_of(moved.score()), "A(2,1) B(1) ");
    EXPECT_EQ(moved.staff().name, "staff2");
    EXPECT_EQ(moved.cursor().staff, 0);
    EXPECT_EQ(moved.score().staves[0].number, 1);
    EXPECT_EQ(moved.score().staves[1].number, 2);

    Editor removed(parted_score(3));
    removed.set_cursor(at_place(0, 0, 0, 1));
    EXPECT_EQ(removed.remove_staff(), "staff2");
    // A loses staff 2, B has no staff left and disappears, and the staff of C moves up from 3 to
    // 2. The cursor keeps index 1 and so stands on the former third staff.
    EXPECT_EQ(parts_of(removed.score()), "A(1) C(2) ");
    EXPECT_EQ(removed.score().staves[1].name, "staff3");
    EXPECT_EQ(removed.score().staves[1].number, 2);
    EXPECT_EQ(removed.cursor().staff, 1);
    removed.remove_staff();
    EXPECT_EQ(removed.cursor().staff, 0) << "limited to the last staff";
    EXPECT_EQ(parts_of(removed.score()), "A(1) ");
}

TEST(EditorStructure, AddStaffNamesItAndCopiesTheGrid) {
    Score score = structured_score();
    // One voice gets the 3 and the flag while the others keep the default meter, so finding both
    // in the new staff shows which voice the grid was copied from.
    score.staves[0].voices[0].measures[1].numerator = 3;
    score.staves[0].voices[0].measures[1].time_signature_explicit = true;
    Editor editor(std::move(score));
    editor.set_cursor(at_place(1, 1));
    // A name of spaces counts as missing and is made from the new staff's number, 3. With no known
    // instrument in the name, the program stays 0.
    const Staff added = editor.add_staff("   ");
    EXPECT_EQ(added.name, "unnamed3");
    EXPECT_EQ(added.number, 3);
    EXPECT_EQ(added.midi_program, 0);
    EXPECT_EQ(added.clef, "treble");
    ASSERT_EQ(added.voices.size(), 1U);
    EXPECT_EQ(describe(added.voices[0]), " |  | ");
    EXPECT_EQ(added.voices[0].measures[1].numerator, 3);
    EXPECT_TRUE(added.voices[0].measures[1].time_signature_explicit);
    // The cursor leaves measure 2 for the start of the new staff, which has index 2.
    EXPECT_EQ(editor.cursor(), at_place(0, 0, 0, 2));

    // The name is trimmed first and then recognised as a flute, which gives program 73. A program
    // passed by the caller wins over the one the name suggests, as the 40 below shows.
    EXPECT_EQ(editor.add_staff(" Flétna ").midi_program, 73);
    EXPECT_EQ(editor.staff().name, "Flétna");
    EXPECT_EQ(editor.add_staff("Flétna", 40).midi_program, 40);
}

TEST(EditorStructure, VoicesAreAddedAboveOrBelowAndRenumbered) {
    Editor editor(structured_score());
    // The cursor is in the second and last voice, so a voice below it becomes number 3, and the
    // cursor moves to its start.
    editor.set_cursor(at_place(1, 1, 1));
    const Voice below = editor.add_voice("below", "down");
    EXPECT_EQ(below.number, 3);
    EXPECT_EQ(below.stem_direction, "down");
    EXPECT_EQ(describe(below), " |  | ");
    EXPECT_EQ(editor.cursor(), at_place(0, 0, 2));

    // A voice above the first one takes number 1 and shifts the others up by one, so the original
    // first voice with its music is now found at index 1.
    editor.set_cursor(at_place(1, 1, 0));
    EXPECT_EQ(editor.add_voice("above").number, 1);
    EXPECT_EQ(editor.cursor(), at_place(0, 0, 0));
    std::vector<int> numbers;
    for (const Voice& voice : editor.staff().voices) {
        numbers.push_back(voice.number);
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(describe(editor.staff().voices[1]), "c4q d4q e4h | f4w | ");

    // Voice index 3 is gone after this removal, so the cursor falls back to 2. The returned 4 is
    // the number the voice had before.
    editor.set_cursor(at_place(1, 1, 3));
    EXPECT_EQ(editor.remove_voice(), 4);
    EXPECT_EQ(editor.cursor().voice, 2);
    // Removing a voice in the middle lets the next one move up to its index and number, so the
    // cursor keeps voice index 1.
    editor.set_cursor(at_place(1, 1, 1));
    EXPECT_EQ(editor.remove_voice(), 2);
    EXPECT_EQ(editor.staff().voices[1].number, 2);
    EXPECT_EQ(editor.cursor(), at_place(1, 0, 1)) << "clamped to the voice's empty measure";
}

TEST(EditorStructure, MeasuresAreInsertedAndDeletedInEveryVoice) {
    Score score = structured_score();
    // The meter, flag and double barline are set in one voice only, to show below what an inserted
    // measure takes over and for which voices.
    Measure& second = score.staves[0].voices[0].measures[1];
    second.numerator = 3;
    second.time_signature_explicit = true;
    second.end_barline = "double";
    Editor editor(std::move(score));
    editor.set_cursor(at_place(1, 1));
    // The new measure comes after the cursor's measure 2 and so gets number 3, which is returned.
    EXPECT_EQ(editor.insert_measure(), 3);
    EXPECT_EQ(editor.cursor(), at_place(2, 0));
    for (const Staff& staff : editor.score().staves) {
        for (const Voice& voice : staff.voices) {
            ASSERT_EQ(voice.measures.size(), 4U);
            const Measure& inserted = voice.measures[2];
            // The meter of 3 is carried into every voice, even those whose neighbouring measures
            // had 4. The explicit flag and the barline are not copied, as they mark a change or an
            // ending at one certain measure.
            EXPECT_EQ(std::tuple(inserted.number, inserted.numerator,
                                 inserted.time_signature_explicit, inserted.end_barline),
                      std::tuple(3, 3, false, std::string("normal")));
            EXPECT_EQ(voice.measures[3].number, 4);
        }
    }
    editor.set_cursor(at_place(0, 2));
    // With false the measure goes before the one at the cursor. Here it becomes the new first
    // measure, takes over the 4, and moves the rest along by one.
    EXPECT_EQ(editor.insert_measure(false), 1);
    EXPECT_EQ(describe(editor.voice()), " | c4q d4q e4h | f4w |  | ");
    EXPECT_EQ(editor.voice().measures[0].numerator, 4);

    editor.set_cursor(at_place(1, 3));
    // The returned 2 is the number the measure had before it was removed. The cursor keeps measure
    // index 1, which now holds the f, and goes to its start.
    EXPECT_EQ(editor.delete_measure(), 2);
    EXPECT_EQ(describe(editor.voice()), " | f4w |  | ");
    EXPECT_EQ(editor.cursor(), at_place(1, 0));
    EXPECT_EQ(editor.score().staves[1].voices[0].measures[3].number, 4);
    editor.set_cursor(at_place(3, 0));
    EXPECT_EQ(editor.delete_measure(), 4);
    EXPECT_EQ(editor.cursor(), at_place(2, 0)) << "the measure now at that index, or the last";
}

TEST(EditorStructure, StaffNameInstrumentAndNotation) {
    Editor editor(structured_score());
    editor.set_staff_name("  Viola  ");
    EXPECT_EQ(editor.staff().name, "Viola");
    // A blank name is replaced by one made from the staff number, as for a new staff.
    editor.set_staff_name(" ");
    EXPECT_EQ(editor.staff().name, "unnamed1");
    editor.set_staff_transposition(-12);
    // Setting the instrument also names the staff after it, in Czech when no language is given and
    // in English for "en".
    editor.set_staff_instrument(40);
    EXPECT_EQ(editor.staff().name, "Housle");
    editor.set_staff_instrument(40, "en");
    EXPECT_EQ(editor.staff().name, "Violin");
    EXPECT_EQ(editor.staff().midi_program, 40);
    EXPECT_EQ(editor.staff().transposition, -12) << "the instrument leaves the transposition";
    editor.set_staff_notation(std::nullopt, true, std::nullopt, PercussionMap{{"c4", 36}});
    // Arguments without a value leave their fields alone, so the percussion flag and map from the
    // call before must still be there after the style and tuning are set.
    editor.set_staff_notation("standard_and_tab", std::nullopt, std::vector<int>{28, 33, 38, 43});
    EXPECT_EQ(editor.staff().notation_style, "standard_and_tab");
    EXPECT_TRUE(editor.staff().percussion);
    EXPECT_EQ(editor.staff().tuning, (std::vector<int>{28, 33, 38, 43}));
    EXPECT_EQ(editor.staff().percussion_map, (PercussionMap{{"c4", 36}}));
}

}  // namespace
}  // namespace brevino
