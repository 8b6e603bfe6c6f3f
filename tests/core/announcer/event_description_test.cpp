// Full descriptions of notes and rests: each case places the cursor before
// an event and hears `cursor_event` for it in both languages.
#include <gtest/gtest.h>

#include "announcer_test_support.h"
#include "core/announcer/object_announcer.h"

namespace brevino {
namespace {

using testing::bar;
using testing::editor_at;
using testing::flags_off;
using testing::note_of;
using testing::one_staff;
using testing::only;
using testing::plain;
using testing::rest_of;

// One row of the table below: a score, the place of one event in it, the flags in force and the
// whole sentence expected in each language. The loop puts the cursor at that place, takes the
// event to its right and compares the full text, so the order of phrases and the commas between
// them are pinned as well.
struct DescriptionCase {
    std::string label;
    Score score;
    // Both indices count from 0 while the spoken measure counts from 1: measure 1, index 2 is
    // heard as "measure 2 plus 2".
    int measure;  // the event is the one at (measure, index) of staff 1, voice 1
    int index;
    // A row with {} here gets the default flags, which speak the voice, staff, key and system;
    // that is not the same as flags_off().
    AnnouncementSettings flags;
    std::string czech;
    std::string english;
};

// A quarter in octave 4, spoken compactly as "4c4": octave, step, then the note value. An eighth d
// in the same octave is "4d8".
Event quarter(const std::string& step) {
    return plain(step, 4);
}

// The default ratio 1:1 is an ordinary eighth. With 3 and 2 it lasts 1/2 * 2/3 = 1/3 of a quarter,
// which is why the second triplet eighth stands at "plus 1/3".
Event eighth(const std::string& step, int tuplet_actual = 1, int tuplet_normal = 1) {
    return note_of({.pitches = {Pitch(step, 4)},
                    .duration = Duration::EIGHTH,
                    .tuplet_actual = tuplet_actual,
                    .tuplet_normal = tuplet_normal});
}

// Marks only the ends of a slur. Notes between the ends carry no flag of their own, so "under
// slur" has to be worked out from the notes before them.
Event slurred(const std::string& step, bool start, bool stop) {
    return note_of({.pitches = {Pitch(step, 4)}, .slur_start = start, .slur_stop = stop});
}

// A slur over two measures and a rest: c (start) d, rest, f | g a (stop) b, rest.
Score slur_score() {
    // The rest inside the slur and the barline after f must not end it: d and g are both "under
    // slur", a is the slur end, and b after it says nothing of a slur.
    return one_staff(
        {bar({slurred("c", true, false), quarter("d"), rest_of(Duration::QUARTER), quarter("f")}),
         bar({quarter("g"), slurred("a", false, true), quarter("b"), rest_of(Duration::QUARTER)})});
}

// A score with the single note c4, for rows that differ only in the staff. Any voices in `fields`
// are replaced by one_staff. Concert pitch belongs to the score and the transposition to the
// staff: with -3, the written c4 is spoken as "3a4" at concert pitch and as "4c4" otherwise.
Score staff_score(StaffFields fields, bool concert_pitch = false) {
    Score score = one_staff({bar({quarter("c")})}, std::move(fields));
    score.concert_pitch = concert_pitch;
    return score;
}

// Negative keys are flats. The change in measure 2 replaces the staff's key from there on, so the
// same note is heard with 3 sharps in measure 1 and with 1 flat in measure 2.
Score key_change_score() {
    Measure second = bar({quarter("c")});
    second.key_signature_change = -1;
    return one_staff({bar({quarter("c")}), second}, {.name = "Piano", .key_signature = 3});
}

// One note with every kind of mark that the order test covers. Designated initializers have to
// follow the order in which NoteFields declares its members, and that is not the spoken order: the
// tie from the previous note is said before the tie onwards, and the text "dolce" before the
// lyric, though both are set the other way round here.
Event marked_note() {
    return note_of(
        {.pitches = {Pitch("c", 4)},
         .articulations = {"staccato", "accent", "trill", "fermata", "breath", "open_string"},
         .lyric = "la",
         .tie_start = true,
         .tie_stop = true,
         .slur_start = true,
         .slur_stop = true,
         .dynamics = {"mf"},
         .chord_symbol = "C7",
         .text = "dolce"});
}

// These setters are handed to only(), which starts from every flag off, so a row hears just the
// group it asks for. Hairpins need no flag: they are spoken with the position alone switched on.
const auto kPosition = [](AnnouncementSettings& f) { f.measure_and_position = true; };
// The marks of a note are split over three flags, so all three are needed to hear the full list.
// Dynamics belong to none of them; "mf" is spoken even with every flag off.
const auto kMarks = [](AnnouncementSettings& f) {
    f.articulations = true;
    f.ties_and_slurs = true;
    f.text_content = true;
};
// This one flag also brings the transposition, "percussion staff" and "tablature", each said only
// for a staff that has it.
const auto kStaff = [](AnnouncementSettings& f) { f.staff_and_instrument = true; };
const auto kKey = [](AnnouncementSettings& f) { f.key_signature = true; };

// Starts from the defaults and not from flags_off(), so the whole context stays in the sentence.
// Only the note itself changes, from "4c4" to "quarter c4".
AnnouncementSettings verbose() {
    AnnouncementSettings flags;
    flags.verbose_note_names = true;
    return flags;
}

// Tones listed for a tie are named only if the chord holds them: the chord c e g with a tie stop
// on c and g sharp says "tie from previous c4", as its own g is natural. With no list, the tie is
// said without tones.
TEST(EventDescriptionTest, SpeaksEveryPhraseInOrder) {
    // Object numbers start at 4 in each measure and rise by one per event. The e at index 2 of
    // measure 2 is therefore object 6, although four events stand in the measure before it.
    const Score four_quarters =
        one_staff({bar({quarter("c"), quarter("d"), quarter("e"), quarter("f")}),
                   bar({quarter("c"), quarter("d"), quarter("e")})});
    // The position is counted in beats of the time signature's denominator from the start of the
    // measure. In 6/8 one eighth before the note gives "plus 1". A grace note takes no time: in
    // the hairpin row a grace note and a quarter stand before d, and it is still at "plus 1".
    const std::vector<DescriptionCase> cases = {
        {"first quarter, default flags",
         one_staff({bar({quarter("c")})}),
         0,
         0,
         {},
         "4c4, takt 1 plus 0, objekt 4, hlas 1, osnova 1, nástroj Piano, předznamenání 0, bez "
         "křížků a béček, systém 1",
         "4c4, measure 1 plus 0, object 4, voice 1, staff 1, instrument Piano, key signature 0, "
         "no sharps or flats, system 1"},
        {"verbose dotted",
         one_staff({bar({note_of({.pitches = {Pitch("c", 4)}, .dotted = true})})}), 0, 0, verbose(),
         "čtvrťová c4, tečka, takt 1 plus 0, objekt 4, hlas 1, osnova 1, nástroj Piano, "
         "předznamenání 0, bez křížků a béček, systém 1",
         "quarter c4, dotted, measure 1 plus 0, object 4, voice 1, staff 1, instrument Piano, "
         "key signature 0, no sharps or flats, system 1"},
        {"hairpins and a grace note before the beat",
         one_staff({bar({note_of({.pitches = {Pitch("b", 4)},
                                  .duration = Duration::EIGHTH,
                                  .grace = std::string(ACCIACCATURA)}),
                         note_of({.pitches = {Pitch("c", 4)}, .hairpin_start = "crescendo"}),
                         note_of({.pitches = {Pitch("d", 4)},
                                  .hairpin_start = "diminuendo",
                                  .hairpin_stop = true}),
                         note_of({.pitches = {Pitch("e", 4)}, .hairpin_stop = true})})}),
         0, 2, only(kPosition),
         "4d4, začátek diminuenda, konec vidlice, takt 1 plus 1",
         "4d4, diminuendo start, hairpin end, measure 1 plus 1"},
        {"octave line, pedal and a second text",
         one_staff({bar({note_of({.pitches = {Pitch("c", 4)},
                                  .text = "dolce",
                                  .more_texts = {"legato"},
                                  .octave_shift_start = "8va",
                                  .octave_shift_stop = true,
                                  .pedal_start = true,
                                  .pedal_stop = true})})}),
         0, 0,
         only([](AnnouncementSettings& f) {
             // Two flags at once, so that the row also shows the place coming after the marks and
             // texts. `text` is spoken first and `more_texts` after it.
             f.measure_and_position = true;
             f.text_content = true;
         }),
         "4c4, oktávová čára 8va, konec oktávové čáry, pedál dolů, pedál nahoru, dolce, legato, "
         "takt 1 plus 0",
         "4c4, octave line 8va, octave line end, pedal down, pedal up, dolce, legato, measure 1 "
         "plus 0"},
        {"second eighth of 6/8", one_staff({bar({eighth("c"), eighth("d")}, 6, 8)}), 0, 1,
         only(kPosition), "4d8, takt 1 plus 1", "4d8, measure 1 plus 1"},
        {"second triplet eighth", one_staff({bar({eighth("c", 3, 2), eighth("d", 3, 2)})}), 0, 1,
         only(kPosition), "4d8, tuplet 3 ku 2, takt 1 plus 1/3",
         "4d8, tuplet 3 in the time of 2, measure 1 plus 1/3"},
        {"object number and position in measure 2", four_quarters, 1, 2,
         only([](AnnouncementSettings& f) {
             // Both flags together show the two counts side by side: the beats before the note
             // count from 0, the object number from 4.
             f.measure_and_position = true;
             f.object_number = true;
         }),
         "4e4, takt 2 plus 2, objekt 6", "4e4, measure 2 plus 2, object 6"},
        {"compact rest", one_staff({bar({rest_of(Duration::EIGHTH)})}), 0, 0, flags_off(),
         "pomlka 8", "rest 8"},
        {"verbose rest", one_staff({bar({rest_of(Duration::EIGHTH)})}), 0, 0,
         only([](AnnouncementSettings& f) { f.verbose_note_names = true; }), "osminová pomlka",
         "eighth rest"},
        {"every mark, in order", one_staff({bar({marked_note()})}), 0, 0, only(kMarks),
         "4c4, staccato, akcent, Trylek – trill / trillo, koruna, nádech, prázdná struna, "
         "ligatura s předchozí, ligatura, začátek legata, konec legata, mf, akord C7, dolce, text "
         "písně la",
         "4c4, staccato, accent, Trill / trillo, fermata, breath mark, open string, tie from "
         "previous, tie, slur start, slur end, mf, chord C7, dolce, lyric la"},
        {"a tie on some tones of a chord names them",
         one_staff({bar({note_of({.pitches = {Pitch("c", 4), Pitch("e", 4), Pitch("g", 4)},
                                  .tie_start = true,
                                  .tie_stop = true,
                                  .tie_start_pitches = {Pitch("e", 4)},
                                  .tie_stop_pitches = {Pitch("c", 4), Pitch("g", 4, 1)}})})}),
         0, 0, only(kMarks), "4c4 4e4 4g4, ligatura s předchozí c4, ligatura e4",
         "4c4 4e4 4g4, tie from previous c4, tie e4"},
        {"every flag off keeps the dynamics", one_staff({bar({marked_note()})}), 0, 0, flags_off(),
         "4c4, mf", "4c4, mf"},
        {"two dynamics",
         one_staff({bar({note_of({.pitches = {Pitch("c", 4)}, .dynamics = {"p", "cresc."}})})}), 0,
         0, flags_off(), "4c4, p, cresc.", "4c4, p, cresc."},
        {"slur start says only the start", slur_score(), 0, 0, only(kMarks), "4c4, začátek legata",
         "4c4, slur start"},
        {"under slur", slur_score(), 0, 1, only(kMarks), "4d4, v legatu", "4d4, under slur"},
        {"under slur across the barline", slur_score(), 1, 0, only(kMarks), "4g4, v legatu",
         "4g4, under slur"},
        {"slur stop", slur_score(), 1, 1, only(kMarks), "4a4, konec legata", "4a4, slur end"},
        {"after the slur", slur_score(), 1, 2, only(kMarks), "4b4", "4b4"},
        {"transposed staff", staff_score({.name = "Klarinet", .transposition = -3}), 0, 0,
         only(kStaff), "4c4, osnova 1, nástroj Klarinet, transpozice -3 půltónů",
         "4c4, staff 1, instrument Klarinet, transposition -3 semitones"},
        {"at concert pitch", staff_score({.name = "Klarinet", .transposition = -3}, true), 0, 0,
         only(kStaff), "3a4, osnova 1, nástroj Klarinet, transpozice -3 půltónů",
         "3a4, staff 1, instrument Klarinet, transposition -3 semitones"},
        {"chord at concert pitch, upwards",
         [] {
             // Built in place because staff_score holds a single c and this row needs a chord.
             // Raised by 2 semitones, c4 becomes d4 and e4 becomes f sharp, spoken "fis".
             Score score = one_staff({bar({note_of({.pitches = {Pitch("c", 4), Pitch("e", 4)}})})},
                                     {.name = "Horn", .transposition = 2});
             // Without this the written tones would be spoken, and only the phrase "transposition
             // +2 semitones" would tell of the transposition.
             score.concert_pitch = true;
             return score;
         }(),
         0, 0, only(kStaff), "4d4 4fis4, osnova 1, nástroj Horn, transpozice +2 půltónů",
         "4d4 4fis4, staff 1, instrument Horn, transposition +2 semitones"},
        {"percussion tablature staff",
         staff_score({.name = "Bicí", .percussion = true, .notation_style = "standard_and_tab"}), 0,
         0, only(kStaff), "4c4, osnova 1, nástroj Bicí, bicí osnova, tabulatura",
         "4c4, staff 1, instrument Bicí, percussion staff, tablature"},
        {"key of two flats", staff_score({.name = "Piano", .key_signature = -2}), 0, 0, only(kKey),
         "4c4, předznamenání 2 béček", "4c4, key signature 2 flats"},
        {"key before a change", key_change_score(), 0, 0, only(kKey), "4c4, předznamenání 3 křížků",
         "4c4, key signature 3 sharps"},
        {"key after a change", key_change_score(), 1, 0, only(kKey), "4c4, předznamenání 1 béček",
         "4c4, key signature 1 flats"},
    };
    for (const DescriptionCase& test : cases) {
        const Editor editor = editor_at(test.score, test.measure, test.index);
        // The result is dereferenced unchecked, so every row must point at an event that exists.
        // The event is taken from the editor because cursor_event accepts only a record of the
        // editor's own score; a copy of the Event, as here, still counts as that record.
        const Event event = *editor.event_to_right();
        EXPECT_EQ(ObjectAnnouncer("cs", &test.flags).cursor_event(editor, event), test.czech)
            << test.label;
        // The same editor and event serve both languages, so a row that fails in one language only
        // points at the wording and not at the place.
        EXPECT_EQ(ObjectAnnouncer("en", &test.flags).cursor_event(editor, event), test.english)
            << test.label;
    }
}

// Two staves; the second has two voices.
Score two_staves() {
    // The three notes have different steps, c on staff 1, e and g in the two voices of staff 2, so
    // the spoken note shows which voice was really read.
    Score score = one_staff({bar({quarter("c")})});
    StaffFields bass{.number = 2, .name = "Bas", .clef = "bass"};
    bass.voices = {Voice(1, {bar({quarter("e")})}), Voice(2, {bar({quarter("g")})})};
    score.staves.push_back(Staff(std::move(bass)));
    return score;
}

TEST(EventDescriptionTest, NamesTheVoiceAndStaffWhereTheEventStands) {
    const AnnouncementSettings flags = only([](AnnouncementSettings& f) {
        f.voice_number = true;
        f.staff_and_instrument = true;
        f.system_number = true;
    });
    // The last two arguments are staff and voice, both counted from 0: 1 and 1 are heard as voice
    // 2 and staff 2, where the g stands.
    const Editor editor = editor_at(two_staves(), 0, 0, 1, 1);
    EXPECT_EQ(ObjectAnnouncer("cs", &flags).cursor_event(editor, *editor.event_to_right()),
              "4g4, hlas 2, osnova 2, nástroj Bas, systém 1");

    // An event away from the cursor is found by walking the score.
    const Event first = editor.score().staves[0].voices[0].measures[0].events[0];
    // The cursor is still on the second staff, yet the sentence says voice 1 and staff 1: the
    // place comes from the event and not from the cursor.
    EXPECT_EQ(ObjectAnnouncer("en", &flags).cursor_event(editor, first),
              "4c4, voice 1, staff 1, instrument Piano, system 1");
}

TEST(EventDescriptionTest, FindsTheVeryRecordNotAnEqualOne) {
    const Editor editor = editor_at(one_staff({bar({quarter("c")})}), 0, 0);
    const Event stored = *editor.event_to_right();
    // Wrapping the note in a new Event gives the same content but another record. A plain copy of
    // `stored` would not do, since it would still be found in the score.
    const Event equal_copy(stored.note());
    // Makes sure that the refusal below is due to identity and not to some difference in content.
    ASSERT_EQ(stored, equal_copy);
    // Written out instead of EXPECT_THROW because the message is compared too. FAIL() is reached
    // only when nothing was thrown.
    try {
        ObjectAnnouncer("cs").cursor_event(editor, equal_copy);
        FAIL() << "an equal record outside the score was described";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Event is not part of the score");
    }
}

TEST(EventDescriptionTest, DescribesAnEventAtAGivenPlace) {
    const Editor editor = editor_at(one_staff({bar({quarter("c"), quarter("d")})}), 0, 0);
    // The first event, c, is passed below with index 1. One quarter precedes that index, hence
    // "plus 1", and the object number is 4 + 1 = 5, while the note spoken is still c.
    const Measure& measure = editor.measure();
    // With no settings record the announcer speaks as the default flags do.
    const ObjectAnnouncer announcer("en", nullptr);
    // The index gives the position and object number, whatever the event.
    EXPECT_EQ(announcer.event(editor, measure.events[0], 1),
              "4c4, measure 1 plus 1, object 5, voice 1, staff 1, instrument Piano, key signature "
              "0, no sharps or flats, system 1");
}

TEST(EventDescriptionTest, ReadsTheSettingsRecordAnewForEveryDescription) {
    const Editor editor = editor_at(one_staff({bar({rest_of(Duration::HALF)})}), 0, 0);
    // Not const, since the test changes it later. The announcer works from its address, so the
    // record must outlive the announcer.
    AnnouncementSettings flags = flags_off();
    const ObjectAnnouncer announcer("cs", &flags);
    EXPECT_EQ(announcer.cursor_event(editor, *editor.event_to_right()), "pomlka 2");
    // Changed after the announcer was built and used once. Were the flags copied at construction,
    // the second sentence would still be "pomlka 2".
    flags.verbose_note_names = true;
    flags.object_number = true;
    EXPECT_EQ(announcer.cursor_event(editor, *editor.event_to_right()), "půlová pomlka, objekt 4");
}

}  // namespace
}  // namespace brevino
