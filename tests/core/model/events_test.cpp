/*
 * Checks how notes, rests and the Event handle around them validate, normalise and measure
 * themselves. Records are built from positional arguments or from a fields struct, wrapped in an
 * Event and read back through the handle, and bad fields are expected to throw on either path.
 * Lengths are exact fractions of a whole note, so they compare without rounding. Further tests
 * cover generated identifiers, grace notes, ties on some tones of a chord, and the text and
 * capacity of a measure.
 */
#include "core/model/events.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/model/identifiers.h"
#include "core/model/measure.h"

namespace brevino {
namespace {

TEST(DurationTest, DigitsFractionsAndNames) {
    // Digits climb from the shortest value to the longest, doubling at each step: 1 is 1/64, 5 is
    // 1/4, 7 is a whole note and 9 is four whole notes.
    EXPECT_EQ(from_shortcut(1), Duration::SIXTY_FOURTH);
    EXPECT_EQ(from_shortcut(5), Duration::QUARTER);
    EXPECT_EQ(from_shortcut(9), Duration::LONGA);
    EXPECT_EQ(fraction(Duration::SIXTY_FOURTH), Fraction(1, 64));
    EXPECT_EQ(fraction(Duration::LONGA), 4);
    EXPECT_EQ(shortcut(Duration::WHOLE), 7);
    EXPECT_EQ(duration_name(Duration::THIRTY_SECOND), "THIRTY_SECOND");
    EXPECT_EQ(duration_from_name("BREVE"), Duration::BREVE);
    // Names match by case, and an unknown name gives an empty optional, while an unknown digit
    // throws.
    EXPECT_EQ(duration_from_name("breve"), std::nullopt);
    // 0 and 10 lie just outside the range on either side, and -1 shows that the sign reaches the
    // message too.
    for (int digit : {0, 10, -1}) {
        try {
            from_shortcut(digit);
            ADD_FAILURE() << digit;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Unsupported duration shortcut: " + std::to_string(digit));
        }
    }
}

TEST(EventTest, Lengths) {
    // A dot adds half of the value: 1/2 + 1/4 = 3/4.
    EXPECT_EQ(Note({Pitch("c")}, Duration::HALF, true).length(), Fraction(3, 4));
    // Three notes in the time of two scale the written value by 2/3: 1/4 * 2/3 = 1/6.
    EXPECT_EQ(Note(NoteFields{.pitches = {Pitch("c")},
                              .duration = Duration::QUARTER,
                              .tuplet_actual = 3,
                              .tuplet_normal = 2})
                  .length(),
              Fraction(1, 6));
    EXPECT_EQ(Rest(Duration::LONGA, true).length(), 6);
    // Five in the time of four: 1/16 * 4/5 = 1/20.
    EXPECT_EQ(
        Rest(RestFields{.duration = Duration::SIXTEENTH, .tuplet_actual = 5, .tuplet_normal = 4})
            .length(),
        Fraction(1, 20));
    // 1/64 + 1/128 = 3/128, finer than the shortest duration, so a length cannot be held as a
    // count of 64ths.
    EXPECT_EQ(Rest(Duration::SIXTY_FOURTH, true).length(), Fraction(3, 128));
}

TEST(EventTest, NoteValidationAndDeduplication) {
    // The second c is dropped without an error, but a chord with no pitch at all is refused.
    const Note chord({Pitch("c"), Pitch("e"), Pitch("c")}, Duration::QUARTER);
    EXPECT_EQ(chord.pitches, (std::vector<Pitch>{Pitch("c"), Pitch("e")}));
    EXPECT_THROW(Note({}, Duration::QUARTER), std::invalid_argument);
    try {
        // The message is compared here, which EXPECT_THROW cannot do; ADD_FAILURE catches the case
        // where nothing is thrown.
        Note(NoteFields{.pitches = {Pitch("c")}, .tuplet_actual = 0});
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Tuplet values must be positive");
    }
    EXPECT_THROW(Rest(RestFields{.tuplet_normal = 0}), std::invalid_argument);
    // A changed copy is checked again when it goes back into the score.
    Note copy = chord;
    // The fields of a Note can be changed freely, so an invalid state can exist until the note is
    // wrapped in an Event.
    copy.pitches.clear();
    EXPECT_THROW(Event{copy}, std::invalid_argument);
}

TEST(EventTest, EventsBuiltFromFieldsAreCheckedLikeTheirRecords) {
    const Event chord(
        NoteFields{.pitches = {Pitch("c"), Pitch("e"), Pitch("c")}, .double_dotted = true});
    EXPECT_EQ(chord.note().pitches, (std::vector<Pitch>{Pitch("c"), Pitch("e")}));
    EXPECT_TRUE(chord.dotted());
    // No id was given, so one was generated: 32 characters, a UUID without its hyphens. An id that
    // is given, as in the next line, is kept as it is.
    EXPECT_EQ(chord.id().size(), 32u);
    EXPECT_EQ(Event(RestFields{.id = "r"}).id(), "r");
    // Default fields hold no pitches, which is invalid for a note; a rest has no such demand.
    EXPECT_THROW(Event(NoteFields{}), std::invalid_argument);
    EXPECT_THROW(Event(NoteFields{.pitches = {Pitch("c")}, .grace = "long"}),
                 std::invalid_argument);
    EXPECT_THROW(Event(RestFields{.tuplet_actual = 0}), std::invalid_argument);
}

TEST(EventTest, IdentifiersOfAnotherThreadDiffer) {
    std::vector<std::string> ids(1000);
    // Joining before the ids are read makes the vector visible to this thread without a lock.
    std::thread([&ids] {
        for (std::string& id : ids) {
            id = new_id();
        }
    }).join();
    std::set<std::string> seen(ids.begin(), ids.end());
    for (int i = 0; i < 1000; ++i) {
        seen.insert(new_id());
    }
    // Two threads whose generators started from the same state would produce the same ids, and the
    // set would then hold fewer than 1000 + 1000 entries.
    EXPECT_EQ(seen.size(), 2000u);
}

TEST(EventTest, IdentifiersAreRandomVersion4HexAndKeptOnReplacement) {
    // Twelve hex digits, the version digit 4, three more digits, a variant digit from 8 to b and
    // fifteen last ones make 12 + 1 + 3 + 1 + 15 = 32.
    const std::regex uuid("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string id = new_id();
        EXPECT_TRUE(std::regex_match(id, uuid)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100u);

    const Event original = Note({Pitch("c")}, Duration::QUARTER);
    Note changed = original.note();
    changed.tie_start = true;
    // The id is copied along with the other fields, so a replacement can be matched to the event
    // it replaces. Equality looks at more than the id, or the added tie would go unnoticed.
    const Event replacement(changed);
    EXPECT_EQ(replacement.id(), original.id());
    EXPECT_FALSE(replacement == original);
    EXPECT_EQ(Event(Rest(RestFields{.id = "abc"})).id(), "abc");
}

TEST(EventTest, HandleGivesKindAndCommonFields) {
    const Event rest = Rest(Duration::EIGHTH, true);
    EXPECT_TRUE(rest.is_rest());
    // The accessors differ on the wrong kind: as_note() gives a null pointer that can be tested,
    // note() throws.
    EXPECT_EQ(rest.as_note(), nullptr);
    EXPECT_THROW(rest.note(), std::bad_variant_access);
    EXPECT_EQ(rest.duration(), Duration::EIGHTH);
    EXPECT_TRUE(rest.dotted());
    EXPECT_EQ(rest.length(), Fraction(3, 16));
    const Event copy = rest;
    EXPECT_EQ(&copy.rest(), &rest.rest());  // copies share the record
}

TEST(EventTest, DoubleDotsAndGraceNotes) {
    // Two dots add a half and then a quarter of the value: 1/4 + 1/8 + 1/16 = 7/16. The half rest
    // below gives 1/2 + 1/4 + 1/8 = 7/8 in the same way.
    const Note double_dotted(
        NoteFields{.pitches = {Pitch("c")}, .duration = Duration::QUARTER, .double_dotted = true});
    EXPECT_EQ(double_dotted.length(), Fraction(7, 16));
    EXPECT_TRUE(double_dotted.dotted);  // the second dot implies the first
    EXPECT_EQ(Event(double_dotted).dots(), 2);
    EXPECT_EQ(Rest(RestFields{.duration = Duration::HALF, .double_dotted = true}).length(),
              Fraction(7, 8));
    EXPECT_EQ(Event(Rest(Duration::HALF, true)).dots(), 1);

    // A grace note keeps its written value but takes no time in the measure.
    const Event grace = Note(NoteFields{
        .pitches = {Pitch("d")}, .duration = Duration::EIGHTH, .grace = std::string(ACCIACCATURA)});
    EXPECT_TRUE(grace.is_grace());
    EXPECT_EQ(grace.length(), 0);
    EXPECT_EQ(grace.written_length(), Fraction(1, 8));
    // The grace note adds 0 and the whole note fills the default measure. Were the written eighth
    // counted, the sum would be 9/8.
    Measure measure{.events = {grace, Note({Pitch("c")}, Duration::WHOLE)}};
    EXPECT_EQ(measure.used(), measure.capacity());
}

TEST(EventTest, GraceAndHairpinKindsAreChecked) {
    // Each row spoils one field of an otherwise valid note, so the message must come from the
    // check of that field. The 9 is the first stroke count above the limit.
    const std::vector<std::pair<NoteFields, std::string>> cases = {
        {{.pitches = {Pitch("c")}, .grace = "short"}, "Invalid grace note kind: short"},
        {{.pitches = {Pitch("c")}, .hairpin_start = "louder"}, "Invalid hairpin: louder"},
        {{.pitches = {Pitch("c")}, .tremolo_start = 9}, "Tremolo strokes must be between 0 and 8"},
    };
    for (const auto& [fields, message] : cases) {
        try {
            Note note(fields);
            ADD_FAILURE() << message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

// The tied tones of a chord are tones of it; naming all of them is a tie of
// the whole chord, naming none that is left no tie at all.
TEST(EventTest, TiedTonesAreTonesOfTheChord) {
    const std::vector<Pitch> chord = {Pitch("c"), Pitch("e"), Pitch("g")};
    // The same tones go to both ends of the tie, since start and stop are normalised alike. The
    // list g, e, e loses its duplicate and comes back as e, g. Naming the full chord empties the
    // list but keeps the flag, so a set flag with an empty list means every tone; naming just d,
    // which is not in the chord, clears the flag.
    const struct {
        const char* name;
        bool tie;
        std::vector<Pitch> tones;
        bool tie_after;
        std::vector<Pitch> tones_after;
    } cases[] = {
        {"some tones", true, {Pitch("g"), Pitch("e"), Pitch("e")}, true, {Pitch("e"), Pitch("g")}},
        {"every tone", true, chord, true, {}},
        {"no tone of the chord", true, {Pitch("d")}, false, {}},
        {"no tie", false, {Pitch("e")}, false, {}},
    };
    for (const auto& c : cases) {
        const Note note(NoteFields{.pitches = chord,
                                   .tie_start = c.tie,
                                   .tie_stop = c.tie,
                                   .tie_start_pitches = c.tones,
                                   .tie_stop_pitches = c.tones});
        EXPECT_EQ(note.tie_start, c.tie_after) << c.name;
        EXPECT_EQ(note.tie_start_pitches, c.tones_after) << c.name;
        EXPECT_EQ(note.tie_stop, c.tie_after) << c.name;
        EXPECT_EQ(note.tie_stop_pitches, c.tones_after) << c.name;
    }
    const Note e_tied(
        NoteFields{.pitches = chord, .tie_start = true, .tie_start_pitches = {Pitch("e")}});
    const Note e_reached(NoteFields{
        .pitches = {Pitch("e"), Pitch("a")}, .tie_stop = true, .tie_stop_pitches = {Pitch("e")}});
    EXPECT_TRUE(tie_joins(e_tied, e_reached));
    // With no tones listed the tie reaches both e and a, but e_tied sends out e alone, so the two
    // ends do not match.
    const Note all_reached(NoteFields{.pitches = {Pitch("e"), Pitch("a")}, .tie_stop = true});
    EXPECT_FALSE(tie_joins(e_tied, all_reached));
}

TEST(MeasureTest, CompositeNumeratorText) {
    Measure measure{.numerator = 5, .denominator = 8};
    EXPECT_EQ(measure.numerator_text(), "5");
    // Groups change the text alone; the capacity still comes from the numerator and denominator,
    // 5/8.
    measure.numerator_groups = {3, 2};
    EXPECT_EQ(measure.numerator_text(), "3+2");
    EXPECT_EQ(measure.capacity(), Fraction(5, 8));
}

}  // namespace
}  // namespace brevino
