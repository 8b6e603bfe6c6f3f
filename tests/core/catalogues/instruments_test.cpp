/*
 * Checks the instrument table and the lookups built on it, from the rows themselves to the rules
 * that turn a program or a free-form staff name into notation settings. Programs count from zero
 * and equal the row's index, so a program taken from a name can go straight on to the clef,
 * transposition and octave-shift lookups. Bad input is met in three ways: an unknown category
 * label throws, an unknown category list comes back empty, and an out-of-range program or
 * unreadable name still gives a usable answer.
 */
#include "core/catalogues/instruments.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brevino {
namespace {

TEST(Instruments, TableHoldsEveryProgramInItsFamily) {
    // The size checks are ASSERTs because the lines below index up to 127; a shorter table must
    // end the test before it is read out of bounds.
    ASSERT_EQ(INSTRUMENTS.size(), 128u);
    ASSERT_EQ(CATEGORY_LABELS.size(), 16u);
    EXPECT_EQ(INSTRUMENTS[0].name("cs"), "Akustický klavír");
    EXPECT_EQ(INSTRUMENTS[0].name("en"), "Acoustic Grand Piano");
    EXPECT_EQ(INSTRUMENTS[73].name("cs"), "Příčná flétna");
    EXPECT_EQ(INSTRUMENTS[87].name("en"), "Lead 8 (bass + lead)");
    EXPECT_EQ(INSTRUMENTS[127].category, "sound_effects");
    EXPECT_EQ(category_label("reed", "cs"), "Jazýčkové dechové");
    // A language without labels of its own gets the English text, while an unknown category key is
    // an error.
    EXPECT_EQ(category_label("reed", "de"), "Reeds");
    EXPECT_THROW(category_label("kazoo", "en"), std::invalid_argument);
}

TEST(Instruments, EveryNameInfersItsOwnProgram) {
    // Also proves that no two names coincide after normalisation.
    for (const Instrument& instrument : INSTRUMENTS) {
        // Both names must lead back to the same row. If two rows shared a normalised name, the
        // later one would return the earlier program and fail here.
        EXPECT_EQ(infer_program(instrument.name_cs), instrument.program) << instrument.name_cs;
        EXPECT_EQ(infer_program(instrument.name_en), instrument.program) << instrument.name_en;
    }
}

TEST(Instruments, InstrumentsInCategory) {
    const auto brass = instruments_in_category("brass");
    ASSERT_EQ(brass.size(), 8u);
    for (int index = 0; index < 8; ++index) {
        // The eight brass rows run without a gap from 56 to 63 and keep table order.
        EXPECT_EQ(brass[static_cast<std::size_t>(index)].program, 56 + index);
    }
    EXPECT_EQ(instruments_in_category("sound_effects").front().name("en"), "Guitar Fret Noise");
    EXPECT_TRUE(instruments_in_category("kazoo").empty());
    EXPECT_TRUE(instruments_in_category("").empty());
}

TEST(Instruments, InstrumentByProgramClamps) {
    const struct {
        // Values past either end stick to the nearest program: 200 and 128 give 127, and -3 gives
        // 0.
        int program;
        int expected;
    } cases[] = {{200, 127}, {128, 127}, {127, 127}, {-3, 0}, {0, 0}, {40, 40}};
    for (const auto& [program, expected] : cases) {
        EXPECT_EQ(instrument_by_program(program).program, expected) << program;
    }
    EXPECT_EQ(instrument_by_program(200).name("cs"), "Výstřel");
    EXPECT_EQ(instrument_by_program(200).name("en"), "Gunshot");
}

TEST(Instruments, DefaultClefTranspositionAndGuitarNotation) {
    // The rows sit on both sides of the points where the answer changes, such as 23 and 24, 31 and
    // 32, or 39 and 40. Programs 31 and 32 share the transposition -12, but only 31 has an octave
    // shift of 1. The out-of-range -1 and 300 give a plain treble clef with no shift.
    const struct {
        int program;
        std::string_view clef;
        int transposition;
        int octave_shift;
    } cases[] = {
        {0, "treble", 0, 0},    {23, "treble", 0, 0},   {24, "treble", -12, 1},
        {30, "treble", -12, 1}, {31, "treble", -12, 1}, {32, "bass", -12, 0},
        {39, "bass", -12, 0},   {40, "treble", 0, 0},   {42, "bass", 0, 0},
        {43, "bass", -12, 0},   {57, "treble", 0, 0},   {58, "bass", 0, 0},
        {60, "treble", -7, 0},  {64, "treble", -2, 0},  {65, "treble", -9, 0},
        {66, "treble", -14, 0}, {67, "treble", -21, 0}, {69, "treble", -7, 0},
        {70, "bass", 0, 0},     {71, "treble", -2, 0},  {72, "treble", 12, 0},
        {-1, "treble", 0, 0},   {300, "treble", 0, 0},
    };
    for (const auto& [program, clef, transposition, octave_shift] : cases) {
        EXPECT_EQ(default_clef(program), clef) << program;
        EXPECT_EQ(default_transposition(program), transposition) << program;
        EXPECT_EQ(written_octave_shift(program), octave_shift) << program;
    }
    // The suffix follows the program's octave shift and not its usual clef: 25 turns even a bass
    // clef into "bass_8", while 40 and 32 have no shift and leave the clef as given.
    EXPECT_EQ(notation_clef("bass", 25), "bass_8");
    EXPECT_EQ(notation_clef("treble", 24), "treble_8");
    EXPECT_EQ(notation_clef("treble", 40), "treble");
    EXPECT_EQ(notation_clef("alto", 32), "alto");
}

TEST(Instruments, InferProgram) {
    // Exact normalised names are tried before aliases, and among aliases the order of the list
    // decides, not the position in the text. A name that matches nothing falls back to program 0.
    const struct {
        std::string_view name;
        int expected;
    } cases[] = {
        {"Housle", 40},              // exact Czech name
        {"  VIOLIN  ", 40},          // exact after normalisation
        {"Klavír – pravá ruka", 0},  // alias "klavir"
        {"Flétna 2", 73},            // alias "fletna"
        {"Electric guitar", 27},     // alias, not an exact name
        {"Violoncello 2", 42},       // "violoncello" before "cello"
        {"Tenor saxofon", 65},       // the alias "saxofon", not 66
        {"Housle a klavír", 0},      // the first alias in the list wins
        {"Basa a kytara", 24},       // "kytara" stands before "basa"
        {"Lesní  roh 1", 60},
        {"Tympány", 47},  // exact, although no alias names it
        {"unnamed3", 0},
        {"", 0},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(infer_program(name), expected) << name;
    }
}

}  // namespace
}  // namespace brevino
