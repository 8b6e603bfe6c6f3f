// What a listener hears walking a small, rich score with the reading keys.
//
// Each listing below is the contract the window speaks: one row per key
// press, with the Czech and the English text. A stop is spoken the way the
// window does it: an event by `cursor_event`, a barline by `barline`, the
// unfilled end of a measure as "Entry position in measure {n}" with the
// context, any other focus token by `metadata`, and the end of the score as
// "End of score" with the context.
#include <gtest/gtest.h>

#include "announcer_test_support.h"
#include "core/announcer/object_announcer.h"

namespace brevino {
namespace {

using testing::bar;
using testing::flags_off;
using testing::note_of;
using testing::plain;

// Steps a walk can take. They all act on one editor, so what a step speaks depends on the steps
// before it, and inserting or removing a row shifts the ones that follow.
enum class Key {
    OPENING_CLEF,     // the cursor placed on the opening clef of staff 1
    RIGHT,            // move_right
    LEFT,             // move_left
    NEXT_STAFF_HOME,  // switch_staff(+1), then Ctrl+Home
    CONCERT_PITCH,    // the score switched to concert pitch (nothing is spoken)
};

// One step with the text expected in each language. A silent step still has a row, with two empty
// strings, so that rows and heard texts stay paired by index.
struct Stop {
    Key key;
    std::string czech;
    std::string english;
};

// Staff 1 "Flétna": measure 1 holds a chord, a dotted note that starts a slur
// (staccato, trill, mf), a tied eighth and the note it ties to, which ends the
// slur and carries a chord symbol, a text and a lyric. Measure 2 changes to
// the bass clef and two sharps, has volta 1 and a "dc_al_fine" jump, a
// triplet, a half rest and room left, and the final barline. Staff 2
// "Klarinet" sounds two semitones lower. Measure 3 is empty.
Score rich_score() {
    // No duration is given, so the chord is a quarter and the next note starts at "plus 1".
    const Event chord = note_of({.pitches = {Pitch("c", 4), Pitch("e", 4), Pitch("g", 4)}});
    // The dotted quarter takes 3/2 beats. It starts at 1, so the tied eighth falls on 1 + 3/2 =
    // 5/2 and the last note of the measure on 3.
    const Event slur_start = note_of({.pitches = {Pitch("d", 4)},
                                      .dotted = true,
                                      .id = "slur",
                                      .articulations = {"staccato", "trill"},
                                      .slur_start = true,
                                      .dynamics = {"mf"}});
    // The tie is spoken within this note's description but gives no stop of its own, so a single
    // key press leads on to the next note. The note carries no slur flag either and is heard as
    // "under slur".
    const Event tied =
        note_of({.pitches = {Pitch("e", 4)}, .duration = Duration::EIGHTH, .tie_start = true});
    // The final quarter fills the 4/4 measure exactly, so the walk meets no entry position there.
    // Its slur end, chord symbol, text and lyric each become a separate stop after the note.
    const Event slur_end = note_of({.pitches = {Pitch("e", 4)},
                                    .id = "end",
                                    .lyric = "la",
                                    .tie_stop = true,
                                    .slur_stop = true,
                                    .chord_symbol = "C",
                                    .text = "dolce"});
    // Each note lasts 1/12 of a whole note, so the three stand at 0, 1/3 and 2/3, and the half
    // rest after them starts on beat 1.
    const auto triplet = [](const std::string& step) {
        return note_of({.pitches = {Pitch(step, 3)},
                        .duration = Duration::EIGHTH,
                        .tuplet_actual = 3,
                        .tuplet_normal = 2});
    };
    // Takes the measure by value and returns the changed copy. Both staves run their second
    // measure through it, so the volta, the jump and the final barline agree between them.
    const auto with_marks = [](Measure measure) {
        measure.number = 2;
        measure.volta_numbers = {1};
        measure.navigation_jump = "dc_al_fine";
        measure.end_barline = "final";
        return measure;
    };
    // The triplet fills one beat and the rest two, which leaves one beat of 4/4 free. That gap is
    // why the walk stops at an entry position before the barline, and why the barline is heard at
    // "plus 3".
    Measure second = with_marks(
        bar({triplet("c"), triplet("d"), triplet("e"), testing::rest_of(Duration::HALF)}));
    // The clef and key changes are set on this measure only, after the shared marks. The second
    // staff gets neither, so its measure 2 still speaks "no sharps or flats".
    second.clef_change = "bass";
    second.key_signature_change = 2;
    // An empty measure gives no stop of its own. Moving right from the final barline reports the
    // end of the score, with the position already shown as measure 3.
    Measure third;
    third.number = 3;

    Score score = testing::one_staff({bar({chord, slur_start, tied, slur_end}), second, third},
                                     {.name = "Flétna"});
    // The written pitch is spoken until concert pitch is switched on. From then on every pitch of
    // this staff sounds two semitones lower, so a written e4 is heard as d4.
    StaffFields clarinet{.number = 2, .name = "Klarinet", .transposition = -2};
    // The whole note fills measure 1. The half note leaves two beats of measure 2 open, so this
    // staff also has an entry position, and its barline is heard at "plus 2".
    clarinet.voices = {Voice(1, {bar({plain("d", 4, Duration::WHOLE)}),
                                 with_marks(bar({plain("e", 4, Duration::HALF)})), third})};
    score.staves.push_back(Staff(std::move(clarinet)));
    return score;
}

// The separator is written only between two non-empty parts. With every flag off the context is
// empty, and "End of score" must come out without a trailing comma.
std::string joined(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) {
        return first + second;
    }
    return first + ", " + second;
}

// The window's reading of a move result: the focused object, or at the end
// the fallback text (without its full stop) with the context.
std::string spoken(const ObjectAnnouncer& announcer, const Editor& editor,
                   const std::optional<Focus>& focus, const std::string& fallback) {
    const bool czech = announcer.language() == "cs";
    // No focus means that the move ran off the score, so the caller's fallback text is spoken. The
    // context includes the measure and position only when the editor shows the start of a measure,
    // as in "End of score, measure 3 plus 0".
    if (!focus) {
        const bool at_measure_start = editor.display_position().offset == Fraction(0);
        return joined(fallback, announcer.context(editor, at_measure_start));
    }
    // A focus holds either an event or a text token. `get_if` gives a null pointer for a token, so
    // the `std::get` further down is reached only when the focus holds a string.
    if (const Event* event = std::get_if<Event>(&*focus)) {
        return announcer.cursor_event(editor, *event);
    }
    const std::string& token = std::get<std::string>(*focus);
    // The measure number is already part of this phrase. The context is therefore asked for
    // without the position, or the measure would be heard twice.
    if (token == "insertion_point") {
        const std::string measure = std::to_string(editor.display_position().measure_number);
        return joined((czech ? "Místo pro zápis v taktu " : "Entry position in measure ") + measure,
                      announcer.context(editor, false));
    }
    // The prefix is 8 characters long, so `substr(8)` leaves the kind of barline: "barline:final"
    // becomes "final". The prefix and the number have to change together.
    if (token.starts_with("barline:")) {
        return announcer.barline(editor, token.substr(8));
    }
    return announcer.metadata(editor, token);
}

// Plays the steps in order and returns one text per step. The score and the editor are built anew
// on each call, so switching to concert pitch in the Czech run does not carry over into the
// English one.
std::vector<std::string> walk(std::string_view language, const AnnouncementSettings& flags,
                              const std::vector<Stop>& stops) {
    // The announcer points at the caller's flags, which stay alive for the whole walk.
    const ObjectAnnouncer announcer(language, &flags);
    const bool czech = language == "cs";
    const std::string start = czech ? "Začátek partitury" : "Start of score";
    const std::string end = czech ? "Konec partitury" : "End of score";
    Editor editor(rich_score());
    std::vector<std::string> heard;
    for (const Stop& stop : stops) {
        switch (stop.key) {
            // The braces give `cursor` a scope of its own. Without them the later case labels
            // would jump past its initialisation, which C++ does not allow.
            case Key::OPENING_CLEF: {
                Cursor cursor;
                // A default cursor stands at the start of the score; metadata position 0 puts it
                // on the first mark before the notes. From there one step right reaches the time
                // signature and the next one the first chord.
                cursor.metadata_position = 0;
                editor.set_cursor(cursor);
                // Setting the cursor is not a move with a focus to pass on, so the clef is
                // announced directly by its token.
                heard.push_back(announcer.metadata(editor, "clef"));
                break;
            }
            case Key::RIGHT:
                // `spoken` takes the editor by reference, and the move is finished before its body
                // runs. The position it reads is therefore the one after the move.
                heard.push_back(spoken(announcer, editor, editor.move_right(), end));
                break;
            case Key::LEFT:
                // A walk to the left can only run out at the beginning, so the fallback here is
                // the start of the score.
                heard.push_back(spoken(announcer, editor, editor.move_left(), start));
                break;
            case Key::NEXT_STAFF_HOME: {
                // The staff has to be switched first, because the move to the start stays in the
                // current staff. The expected stop is the first note of Klarinet, not the chord of
                // Flétna.
                editor.switch_staff(1);
                // This move returns an optional event and not a focus, so the result is wrapped
                // before it is passed to `spoken`. An empty one stays empty and leads to the
                // fallback text.
                const std::optional<Event> event = editor.move_score_start();
                heard.push_back(spoken(announcer, editor,
                                       event ? std::optional<Focus>(*event) : std::nullopt, start));
                break;
            }
            case Key::CONCERT_PITCH:
                // The score is changed in place under the cursor. Nothing is spoken now; the
                // difference is heard only when the walk comes back to a note.
                editor.mutable_score().concert_pitch = true;
                // The empty text keeps the result as long as the list of steps. Without it, each
                // later text would be compared with the wrong row.
                heard.emplace_back();
                break;
        }
    }
    return heard;
}

// Walks the same steps once per language. Each key adds exactly one text, so index i can be used
// in all three lists.
void expect_walk(const AnnouncementSettings& flags, const std::vector<Stop>& stops) {
    const std::vector<std::string> czech = walk("cs", flags, stops);
    const std::vector<std::string> english = walk("en", flags, stops);
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // The number in the failure message counts from zero: stop 0 is the opening clef in both
        // listings.
        EXPECT_EQ(czech[i], stops[i].czech) << "stop " << i;
        EXPECT_EQ(english[i], stops[i].english) << "stop " << i;
    }
}

// The tails that the default flags add to a phrase, per staff and key.
const std::string kFlute = ", hlas 1, osnova 1, nástroj Flétna";
const std::string kFluteEn = ", voice 1, staff 1, instrument Flétna";
// The key and system tail is kept apart from the voice and staff tail because not every stop
// speaks both. A barline has only the voice and staff part.
const std::string kNoKey = ", předznamenání 0, bez křížků a béček, systém 1";
const std::string kNoKeyEn = ", key signature 0, no sharps or flats, system 1";
// Applies to the first staff from measure 2 on. The change lasts, so the end of the score in
// measure 3 still speaks 2 sharps.
const std::string kTwoSharps = ", předznamenání 2 křížků, systém 1";
const std::string kTwoSharpsEn = ", key signature 2 sharps, system 1";
const std::string kClarinet = ", hlas 1, osnova 2, nástroj Klarinet";
const std::string kClarinetEn = ", voice 1, staff 2, instrument Klarinet";
// Transposition is spoken between the instrument and the key, and only for notes. The volta, jump,
// entry position, barline and end stops of Klarinet leave it out.
const std::string kTransposed = ", transpozice -2 půltónů";
const std::string kTransposedEn = ", transposition -2 semitones";

// The default walk, where each stop carries its full context. It covers the first staff to its
// end, the second staff from its start to its end, and then three steps back at concert pitch.
TEST(ListenerWalkTest, HearsEveryStopWithDefaultFlags) {
    // The full description of the dotted note is reused because every stop on one of its marks
    // speaks the mark and then the whole note again. The stops take the slur first and then the
    // articulations, while the description speaks the articulations first.
    const std::string dotted =
        "4d4., staccato, Trylek – trill / trillo, začátek legata, mf, "
        "takt 1 plus 1, objekt 5" +
        kFlute + kNoKey;
    const std::string dotted_en =
        "4d4., staccato, Trill / trillo, slur start, mf, measure 1 plus "
        "1, object 5" +
        kFluteEn + kNoKeyEn;
    // Used in the same way for the last note of measure 1 and its four mark stops. Its position is
    // 1 + 3/2 + 1/2 = 3.
    const std::string tied_to =
        "4e4, ligatura s předchozí, konec legata, akord C, dolce, text "
        "písně la, takt 1 plus 3, objekt 7" +
        kFlute + kNoKey;
    const std::string tied_to_en =
        "4e4, tie from previous, slur end, chord C, dolce, lyric la, "
        "measure 1 plus 3, object 7" +
        kFluteEn + kNoKeyEn;
    // Empty braces stand for the default flags. Measure 1 is full and its plain barline is no
    // stop, so the walk goes from the lyric straight to the bass clef. Marks in front of a note
    // speak no note after them, unlike marks that belong to one. In the second staff the walk
    // starts directly on the first note, without clef or time signature.
    expect_walk(
        {},
        {
            {Key::OPENING_CLEF, "houslový klíč, takt 1 plus 0, objekt 2" + kFlute + kNoKey,
             "treble clef, measure 1 plus 0, object 2" + kFluteEn + kNoKeyEn},
            {Key::RIGHT, "takt 4/4, takt 1 plus 0, objekt 3" + kFlute + kNoKey,
             "time signature 4/4, measure 1 plus 0, object 3" + kFluteEn + kNoKeyEn},
            {Key::RIGHT, "4c4 4e4 4g4, takt 1 plus 0, objekt 4" + kFlute + kNoKey,
             "4c4 4e4 4g4, measure 1 plus 0, object 4" + kFluteEn + kNoKeyEn},
            {Key::RIGHT, dotted, dotted_en},
            {Key::RIGHT, "začátek legata, " + dotted, "slur start, " + dotted_en},
            {Key::RIGHT, "staccato, " + dotted, "staccato, " + dotted_en},
            {Key::RIGHT, "Trylek – trill / trillo, " + dotted, "Trill / trillo, " + dotted_en},
            {Key::RIGHT, "dynamika mf, " + dotted, "dynamic mf, " + dotted_en},
            {Key::RIGHT, "4e8, ligatura, v legatu, takt 1 plus 5/2, objekt 6" + kFlute + kNoKey,
             "4e8, tie, under slur, measure 1 plus 5/2, object 6" + kFluteEn + kNoKeyEn},
            {Key::RIGHT, tied_to, tied_to_en},
            {Key::RIGHT, "konec legata, " + tied_to, "slur end, " + tied_to_en},
            {Key::RIGHT, "akord C, " + tied_to, "chord C, " + tied_to_en},
            {Key::RIGHT, "text dolce, " + tied_to, "text dolce, " + tied_to_en},
            {Key::RIGHT, "text písně la, " + tied_to, "lyric la, " + tied_to_en},
            {Key::RIGHT, "basový klíč, takt 2 plus 0, objekt 1" + kFlute + kTwoSharps,
             "bass clef, measure 2 plus 0, object 1" + kFluteEn + kTwoSharpsEn},
            {Key::RIGHT, "předznamenání 2 křížků, takt 2 plus 0, objekt 1" + kFlute + kTwoSharps,
             "key signature 2 sharps, measure 2 plus 0, object 1" + kFluteEn + kTwoSharpsEn},
            {Key::RIGHT, "volta 1, takt 2 plus 0, objekt 1" + kFlute + kTwoSharps,
             "volta ending 1, measure 2 plus 0, object 1" + kFluteEn + kTwoSharpsEn},
            {Key::RIGHT, "skok dc al fine, takt 2 plus 0, objekt 1" + kFlute + kTwoSharps,
             "jump dc al fine, measure 2 plus 0, object 1" + kFluteEn + kTwoSharpsEn},
            {Key::RIGHT, "3c8, tuplet 3 ku 2, takt 2 plus 0, objekt 4" + kFlute + kTwoSharps,
             "3c8, tuplet 3 in the time of 2, measure 2 plus 0, object 4" + kFluteEn +
                 kTwoSharpsEn},
            {Key::RIGHT, "3d8, tuplet 3 ku 2, takt 2 plus 1/3, objekt 5" + kFlute + kTwoSharps,
             "3d8, tuplet 3 in the time of 2, measure 2 plus 1/3, object 5" + kFluteEn +
                 kTwoSharpsEn},
            {Key::RIGHT, "3e8, tuplet 3 ku 2, takt 2 plus 2/3, objekt 6" + kFlute + kTwoSharps,
             "3e8, tuplet 3 in the time of 2, measure 2 plus 2/3, object 6" + kFluteEn +
                 kTwoSharpsEn},
            {Key::RIGHT, "pomlka 2, takt 2 plus 1, objekt 7" + kFlute + kTwoSharps,
             "rest 2, measure 2 plus 1, object 7" + kFluteEn + kTwoSharpsEn},
            {Key::RIGHT, "Místo pro zápis v taktu 2" + kFlute + kTwoSharps,
             "Entry position in measure 2" + kFluteEn + kTwoSharpsEn},
            {Key::RIGHT, "koncová taktová čára, takt 2 plus 3" + kFlute,
             "final barline, measure 2 plus 3" + kFluteEn},
            {Key::RIGHT, "Konec partitury, takt 3 plus 0" + kFlute + kTwoSharps,
             "End of score, measure 3 plus 0" + kFluteEn + kTwoSharpsEn},
            {Key::NEXT_STAFF_HOME,
             "4d1, takt 1 plus 0, objekt 4" + kClarinet + kTransposed + kNoKey,
             "4d1, measure 1 plus 0, object 4" + kClarinetEn + kTransposedEn + kNoKeyEn},
            {Key::RIGHT, "volta 1, takt 2 plus 0, objekt 1" + kClarinet + kNoKey,
             "volta ending 1, measure 2 plus 0, object 1" + kClarinetEn + kNoKeyEn},
            {Key::RIGHT, "skok dc al fine, takt 2 plus 0, objekt 1" + kClarinet + kNoKey,
             "jump dc al fine, measure 2 plus 0, object 1" + kClarinetEn + kNoKeyEn},
            {Key::RIGHT, "4e2, takt 2 plus 0, objekt 4" + kClarinet + kTransposed + kNoKey,
             "4e2, measure 2 plus 0, object 4" + kClarinetEn + kTransposedEn + kNoKeyEn},
            {Key::RIGHT, "Místo pro zápis v taktu 2" + kClarinet + kNoKey,
             "Entry position in measure 2" + kClarinetEn + kNoKeyEn},
            {Key::RIGHT, "koncová taktová čára, takt 2 plus 2" + kClarinet,
             "final barline, measure 2 plus 2" + kClarinetEn},
            {Key::RIGHT, "Konec partitury, takt 3 plus 0" + kClarinet + kNoKey,
             "End of score, measure 3 plus 0" + kClarinetEn + kNoKeyEn},
            {Key::CONCERT_PITCH, "", ""},
            {Key::LEFT, "koncová taktová čára, takt 2 plus 2" + kClarinet,
             "final barline, measure 2 plus 2" + kClarinetEn},
            {Key::LEFT, "Místo pro zápis v taktu 2" + kClarinet + kNoKey,
             "Entry position in measure 2" + kClarinetEn + kNoKeyEn},
            // At concert pitch the written e4 sounds as d4.
            {Key::LEFT, "4d2, takt 2 plus 0, objekt 4" + kClarinet + kTransposed + kNoKey,
             "4d2, measure 2 plus 0, object 4" + kClarinetEn + kTransposedEn + kNoKeyEn},
        });
}

// The same key presses as in the default walk, which shows that the flags change what is said and
// not where the cursor stops. Articulations and slur ends are still heard when the cursor stands
// on them, although the notes no longer mention them.
TEST(ListenerWalkTest, HearsOnlyNamesHeadsAndDynamicsWithEveryFlagOff) {
    // What remains of a note is its name, with dots and tuplet, and its dynamics: the dotted note
    // shrinks to "4d4., mf". Position, voice, staff, key and system are gone from every stop, and
    // the entry position keeps its measure number because that belongs to the phrase itself.
    expect_walk(flags_off(),
                {
                    {Key::OPENING_CLEF, "houslový klíč", "treble clef"},
                    {Key::RIGHT, "takt 4/4", "time signature 4/4"},
                    {Key::RIGHT, "4c4 4e4 4g4", "4c4 4e4 4g4"},
                    {Key::RIGHT, "4d4., mf", "4d4., mf"},
                    {Key::RIGHT, "začátek legata, 4d4., mf", "slur start, 4d4., mf"},
                    {Key::RIGHT, "staccato, 4d4., mf", "staccato, 4d4., mf"},
                    {Key::RIGHT, "Trylek – trill / trillo, 4d4., mf", "Trill / trillo, 4d4., mf"},
                    {Key::RIGHT, "dynamika mf, 4d4., mf", "dynamic mf, 4d4., mf"},
                    {Key::RIGHT, "4e8", "4e8"},
                    {Key::RIGHT, "4e4", "4e4"},
                    {Key::RIGHT, "konec legata, 4e4", "slur end, 4e4"},
                    {Key::RIGHT, "akord C, 4e4", "chord C, 4e4"},
                    {Key::RIGHT, "text dolce, 4e4", "text dolce, 4e4"},
                    {Key::RIGHT, "text písně la, 4e4", "lyric la, 4e4"},
                    {Key::RIGHT, "basový klíč", "bass clef"},
                    {Key::RIGHT, "předznamenání 2 křížků", "key signature 2 sharps"},
                    {Key::RIGHT, "volta 1", "volta ending 1"},
                    {Key::RIGHT, "skok dc al fine", "jump dc al fine"},
                    {Key::RIGHT, "3c8, tuplet 3 ku 2", "3c8, tuplet 3 in the time of 2"},
                    {Key::RIGHT, "3d8, tuplet 3 ku 2", "3d8, tuplet 3 in the time of 2"},
                    {Key::RIGHT, "3e8, tuplet 3 ku 2", "3e8, tuplet 3 in the time of 2"},
                    {Key::RIGHT, "pomlka 2", "rest 2"},
                    {Key::RIGHT, "Místo pro zápis v taktu 2", "Entry position in measure 2"},
                    {Key::RIGHT, "koncová taktová čára", "final barline"},
                    {Key::RIGHT, "Konec partitury", "End of score"},
                    {Key::NEXT_STAFF_HOME, "4d1", "4d1"},
                    {Key::RIGHT, "volta 1", "volta ending 1"},
                    {Key::RIGHT, "skok dc al fine", "jump dc al fine"},
                    {Key::RIGHT, "4e2", "4e2"},
                    {Key::RIGHT, "Místo pro zápis v taktu 2", "Entry position in measure 2"},
                    {Key::RIGHT, "koncová taktová čára", "final barline"},
                    {Key::RIGHT, "Konec partitury", "End of score"},
                    {Key::CONCERT_PITCH, "", ""},
                    {Key::LEFT, "koncová taktová čára", "final barline"},
                    {Key::LEFT, "Místo pro zápis v taktu 2", "Entry position in measure 2"},
                    {Key::LEFT, "4d2", "4d2"},
                });
}

}  // namespace
}  // namespace brevino
