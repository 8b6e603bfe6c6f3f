// Short names of notes and rests, fraction texts, beat positions and the
// fixed name tables, in both languages.
#include <gtest/gtest.h>

#include "announcer_test_support.h"
#include "core/announcer/announcer_texts.h"
#include "core/announcer/beat_position.h"
#include "core/announcer/object_announcer.h"

namespace brevino {
namespace {

using testing::note_of;
using testing::plain;
using testing::rest_of;

// Covers reduction (2/6 becomes 1/3), whole results written without a denominator (8/4 becomes 2),
// zero, and a minus sign placed in front of the numerator.
TEST(FractionTextTest, WritesLowestTermsAndDropsDenominatorOne) {
    EXPECT_EQ(fraction_text(Fraction(3, 2)), "3/2");
    EXPECT_EQ(fraction_text(Fraction(2, 6)), "1/3");
    EXPECT_EQ(fraction_text(Fraction(0)), "0");
    EXPECT_EQ(fraction_text(Fraction(8, 4)), "2");
    EXPECT_EQ(fraction_text(Fraction(-1, 4)), "-1/4");
}

// The offset is given in whole notes and multiplied by the denominator of the time signature: 3/8
// in 4/4 is 3/8 times 4, which is 3/2. The result counts from zero, so the start of a measure is
// "0".
TEST(BeatPositionTest, CountsInUnitsOfTheDenominator) {
    EXPECT_EQ(beat_position(testing::bar({}, 4, 4), Fraction(3, 8)), "3/2");
    // Compound metre is not grouped into dotted beats. In 6/8 the unit stays the eighth, so an
    // offset of 1/4 gives 2.
    EXPECT_EQ(beat_position(testing::bar({}, 6, 8), Fraction(1, 4)), "2");
    EXPECT_EQ(beat_position(testing::bar({}, 4, 4), Fraction(1, 12)), "1/3");
    // In 3/2 the unit is a half note, so a whole note of offset makes 2 units.
    EXPECT_EQ(beat_position(testing::bar({}, 3, 2), Fraction(1)), "2");
    EXPECT_EQ(beat_position(testing::bar({}, 4, 4), Fraction(0)), "0");
}

// One event with one naming style and its text in both languages. The style is a plain bool here;
// the loop turns it into the settings record the announcer reads.
struct NameCase {
    std::string label;
    Event event;
    bool verbose;
    std::string czech;
    std::string english;
};

// Three pitches that share one duration. The compact name repeats the duration code after each
// pitch but writes the dot once, at the very end: "4c4 4e4 4g4.". The verbose name says the
// duration once, in front.
Event chord(Duration duration, bool dotted = false) {
    return note_of({.pitches = {Pitch("c", 4), Pitch("e", 4), Pitch("g", 4)},
                    .duration = duration,
                    .dotted = dotted});
}

// Three of these notes fill the time of two. A dot can be combined with the ratio, which lets a
// row check that the dot is spoken before the tuplet.
Event triplet(Duration duration, bool dotted = false) {
    return note_of({.pitches = {Pitch("c", 4)},
                    .duration = duration,
                    .dotted = dotted,
                    .tuplet_actual = 3,
                    .tuplet_normal = 2});
}

// The compact form is octave, step with accidental, duration code: "5fisis16" is octave 5, f
// raised twice, sixteenth. The verbose form turns this round and puts the duration word first and
// the octave last, as in "eighth cis4".
TEST(EventNameTest, NamesNotesAndRestsCompactlyAndVerbosely) {
    // Additions follow the name in a fixed order: the dot, then the tuplet, with a grace or hidden
    // phrase after the dot in the rows that have one. Compact dots are attached to the code
    // ("4c4.."), while verbose ones become a phrase of their own. Breve and longa have no number,
    // so their compact code is a word. Step b stays "b" in the Czech texts too.
    const std::vector<NameCase> cases = {
        {"quarter c", plain("c", 4), false, "4c4", "4c4"},
        {"sharp eighth", plain("c", 4, Duration::EIGHTH, 1), false, "4cis8", "4cis8"},
        {"double sharp", plain("f", 5, Duration::SIXTEENTH, 2), false, "5fisis16", "5fisis16"},
        {"flat", plain("e", 4, Duration::WHOLE, -1), false, "4ees1", "4ees1"},
        {"double flat", plain("b", 3, Duration::HALF, -2), false, "3beses2", "3beses2"},
        {"b stays b", plain("b", 2, Duration::THIRTY_SECOND), false, "2b32", "2b32"},
        {"breve and longa codes", plain("g", 3, Duration::LONGA), false, "3glonga", "3glonga"},
        {"chord", chord(Duration::QUARTER), false, "4c4 4e4 4g4", "4c4 4e4 4g4"},
        {"dotted chord", chord(Duration::QUARTER, true), false, "4c4 4e4 4g4.", "4c4 4e4 4g4."},
        {"triplet", triplet(Duration::EIGHTH), false, "4c8, tuplet 3 ku 2",
         "4c8, tuplet 3 in the time of 2"},
        {"rest", rest_of(Duration::QUARTER), false, "pomlka 4", "rest 4"},
        {"breve rest", rest_of(Duration::BREVE), false, "pomlka breve", "rest breve"},
        {"dotted rest", rest_of(Duration::EIGHTH, true), false, "pomlka 8.", "rest 8."},
        {"verbose sharp", plain("c", 4, Duration::EIGHTH, 1), true, "osminová cis4", "eighth cis4"},
        {"verbose double flat", plain("b", 3, Duration::HALF, -2), true, "půlová beses3",
         "half beses3"},
        {"verbose chord", chord(Duration::QUARTER), true, "čtvrťová c4 e4 g4", "quarter c4 e4 g4"},
        {"verbose dotted",
         note_of({.pitches = {Pitch("c", 4)}, .duration = Duration::QUARTER, .dotted = true}), true,
         "čtvrťová c4, tečka", "quarter c4, dotted"},
        {"verbose dotted chord", chord(Duration::WHOLE, true), true, "celá c4 e4 g4, tečka",
         "whole c4 e4 g4, dotted"},
        {"verbose dotted triplet", triplet(Duration::SIXTEENTH, true), true,
         "šestnáctinová c4, tečka, tuplet 3 ku 2",
         "sixteenth c4, dotted, tuplet 3 in the time of 2"},
        {"verbose 64th", plain("d", 6, Duration::SIXTY_FOURTH), true, "čtyřiašedesátinová d6",
         "sixty-fourth d6"},
        {"verbose rest", rest_of(Duration::QUARTER), true, "čtvrťová pomlka", "quarter rest"},
        {"verbose 32nd rest", rest_of(Duration::THIRTY_SECOND), true, "dvaatřicetinová pomlka",
         "thirty-second rest"},
        {"verbose breve rest", rest_of(Duration::BREVE), true, "dvoucelá pomlka", "breve rest"},
        {"verbose longa rest", rest_of(Duration::LONGA, true), true, "longa pomlka, tečka",
         "longa rest, dotted"},
        {"double dotted", note_of({.pitches = {Pitch("c", 4)}, .double_dotted = true}), false,
         "4c4..", "4c4.."},
        {"verbose double dotted", note_of({.pitches = {Pitch("c", 4)}, .double_dotted = true}),
         true, "čtvrťová c4, dvě tečky", "quarter c4, double dotted"},
        {"acciaccatura",
         note_of({.pitches = {Pitch("d", 5)},
                  .duration = Duration::EIGHTH,
                  .grace = std::string(ACCIACCATURA)}),
         false, "5d8, krátký příraz", "5d8, acciaccatura grace note"},
        {"verbose appoggiatura",
         note_of({.pitches = {Pitch("d", 5)},
                  .duration = Duration::SIXTEENTH,
                  .grace = std::string(APPOGGIATURA)}),
         true, "šestnáctinová d5, dlouhý příraz", "sixteenth d5, appoggiatura grace note"},
        {"hidden rest", Event(Rest(RestFields{.duration = Duration::HALF, .hidden = true})), false,
         "pomlka 2, skrytá pauza", "rest 2, hidden rest"},
        {"verbose dotted hidden rest",
         Event(Rest(RestFields{.duration = Duration::QUARTER, .dotted = true, .hidden = true})),
         true, "čtvrťová pomlka, tečka, skrytá pauza", "quarter rest, dotted, hidden rest"},
    };
    for (const NameCase& test : cases) {
        // The other flags keep their defaults, under which a full description also speaks position
        // and staff. None of that appears in the expected texts, so `_event_name` gives the name
        // alone, and it needs no score to do so.
        AnnouncementSettings flags;
        flags.verbose_note_names = test.verbose;
        EXPECT_EQ(ObjectAnnouncer("cs", &flags)._event_name(test.event), test.czech) << test.label;
        EXPECT_EQ(ObjectAnnouncer("en", &flags)._event_name(test.event), test.english)
            << test.label;
    }
}

// Checks the fixed tables, and what comes back for a value that has no translation.
TEST(AnnouncerTextsTest, NamesArticulationsClefsAndBarlines) {
    struct Case {
        // A view is enough here, because the values are string literals that live as long as the
        // program.
        std::string_view value;
        std::string czech;
        std::string english;
    };
    const std::vector<Case> articulations = {
        {"accent", "akcent", "accent"},
        {"breath", "nádech", "breath mark"},
        {"fermata", "koruna", "fermata"},
        {"open_string", "prázdná struna", "open string"},
        {"staccato", "staccato", "staccato"},
        {"tenuto", "tenuto", "tenuto"},
        {"marcato", "marcato", "marcato"},
        {"trill", "Trylek – trill / trillo", "Trill / trillo"},
        {"mordent", "Nátryl – mordent", "Mordent"},
    };
    for (const Case& test : articulations) {
        // The second argument picks the language: true for Czech, false for English.
        EXPECT_EQ(articulation_name(test.value, true), test.czech) << test.value;
        EXPECT_EQ(articulation_name(test.value, false), test.english) << test.value;
    }
    EXPECT_EQ(clef_name("tenor", true), "tenorový klíč");
    // The clef value comes back as it was given, without the word for clef that a named one such
    // as tenor has.
    EXPECT_EQ(clef_name("percussion", false), "percussion");
    // The Czech text of this barline is the value itself with the underscore turned into a space,
    // so the listener hears words and not an identifier.
    EXPECT_EQ(barline_name("heavy_light", true), "heavy light");
}

// Three rules for templates: values are put in as they are, a placeholder without a value stays
// visible, and an unknown key throws.
TEST(AnnouncerTextsTest, FillsTemplatesAndRefusesUnknownKeys) {
    // The value "{x}" itself looks like a placeholder. It has to come out unchanged, so user text
    // with braces in it is not expanded a second time.
    EXPECT_EQ(announcer_text("measure_position", true, {{"measure", "3"}, {"position", "{x}"}}),
              "takt 3 plus {x}");
    // With no value for it, "{count}" remains in the text and the call does not fail.
    EXPECT_EQ(announcer_text("key_flats", false, {}), "key signature {count} flats");
    EXPECT_THROW(announcer_text("no_such_key", true), std::invalid_argument);
}

// `language()` reports the language actually spoken, not the one asked for: "de" comes back as
// "en". Code that picks its own wording can therefore compare it with "cs" and treat anything else
// as English.
TEST(ObjectAnnouncerTest, SpeaksEnglishForAnyLanguageButCzech) {
    EXPECT_EQ(ObjectAnnouncer("cs").language(), "cs");
    EXPECT_EQ(ObjectAnnouncer("de").language(), "en");
    EXPECT_EQ(ObjectAnnouncer("de")._event_name(rest_of(Duration::HALF)), "rest 2");
}

}  // namespace
}  // namespace brevino
