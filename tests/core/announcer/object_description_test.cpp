// Descriptions of measure-start objects, attachments, barlines and the bare
// cursor context, in both languages.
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

// Bass clef, two sharps. Measure 1 (4/4): an ornamented note "n1", d, e and a
// rest "r1". Measure 2 (6/8): alto clef, one flat, volta 1 and 2, segno and
// "dc_al_fine", rehearsal mark B, three quarters.
Score rich_score() {
    // The two articulations get the indices 0 and 1, and attachment tokens use them:
    // attachment:n1:articulation:1 is the mordent. Tie stop, slur stop and fingering are left
    // unset, so the AttachmentTest cases that ask for them show what is said when the note has no
    // such value.
    const Event ornamented = note_of({.pitches = {Pitch("c", 4)},
                                      .id = "n1",
                                      .articulations = {"accent", "mordent"},
                                      .lyric = "lá",
                                      .tie_start = true,
                                      .slur_start = true,
                                      .dynamics = {"pp"},
                                      .chord_symbol = "Am",
                                      .text = "espr."});
    // Carries an identifier so that AttachmentTest can name an event that exists but is not a
    // note.
    const Event rest(Rest(RestFields{.duration = Duration::QUARTER, .id = "r1"}));
    // Three quarters fill 6/8 exactly. Positions in this measure count eighths, so the second
    // quarter stands at plus 2 and the end at plus 6. A change of durations here shifts the
    // numbers expected in BarlineTest and ContextTest.
    Measure second = bar({plain("g", 4), plain("a", 4), plain("b", 4)}, 6, 8);
    second.time_signature_explicit = true;
    second.clef_change = "alto";
    // Negative numbers count flats and positive ones sharps: -1 is heard as "1 flats", the staff's
    // 2 below as "2 sharps".
    second.key_signature_change = -1;
    second.volta_numbers = {1, 2};
    second.navigation_marker = "segno";
    // Kept with underscores and heard with blanks, "dc al fine"; the token
    // navigation_jump:dc_al_fine repeats the stored form.
    second.navigation_jump = "dc_al_fine";
    second.rehearsal_mark = "B";
    // The staff's clef and key hold until a measure changes them, so bass clef and two sharps are
    // heard from measure 1, alto clef and one flat from measure 2.
    return one_staff({bar({ornamented, plain("d", 4), plain("e", 4), rest}), second},
                     {.name = "Piano", .clef = "bass", .key_signature = 2});
}

// The object is only a view, so its text must outlive the case, as the string literals used here
// do. The expected texts own their characters because AttachmentTest builds them by concatenation.
// BarlineTest stores just the head in them and appends the location itself.
struct ObjectCase {
    std::string_view object;
    std::string czech;
    std::string english;
};

// Checks metadata() in both languages under the same settings. The token is printed on failure
// because the cases of a table share these two assertions.
void expect_heard(const Editor& editor, const AnnouncementSettings& flags,
                  const std::vector<ObjectCase>& cases) {
    for (const ObjectCase& test : cases) {
        // The announcer gets the address of the settings, so they must live through the call. A
        // caller may still pass a temporary such as {}, which lasts until this function returns.
        EXPECT_EQ(ObjectAnnouncer("cs", &flags).metadata(editor, test.object), test.czech)
            << test.object;
        EXPECT_EQ(ObjectAnnouncer("en", &flags).metadata(editor, test.object), test.english)
            << test.object;
    }
}

TEST(MetadataTest, AnOpenVoltaEndingSaysSo) {
    Score score = rich_score();
    // Index 1 is measure 2, the one with the volta. The flag has to be set before the editor is
    // made from the score.
    score.staves[0].voices[0].measures[1].volta_open = true;
    const Editor second = editor_at(score, 1, 0);
    const AnnouncementSettings flags = flags_off();
    // With the flags off the text is the head alone: the ending numbers joined by commas, then the
    // word for open. Without volta_open the same head stops at "1, 2", as the next test shows.
    EXPECT_EQ(ObjectAnnouncer("cs", &flags).metadata(second, "volta"), "volta 1, 2, otevřená");
    EXPECT_EQ(ObjectAnnouncer("en", &flags).metadata(second, "volta"), "volta ending 1, 2, open");
}

TEST(MetadataTest, DescribesMeasureStartObjects) {
    const Editor second = editor_at(rich_score(), 1, 0);
    // The empty braces are default settings, under which the head is followed by measure and
    // position, object, voice, staff, instrument, key and system. The object number goes with the
    // kind: 1 for a clef change or volta, 3 for a time signature change. The key phrase is the key
    // at the cursor, so key_signature_change says "1 flats" twice, once as head and once as
    // location.
    expect_heard(
        second, {},
        {
            {"clef_change",
             "altový klíč, takt 2 plus 0, objekt 1, hlas 1, osnova 1, nástroj Piano, "
             "předznamenání 1 béček, systém 1",
             "alto clef, measure 2 plus 0, object 1, voice 1, staff 1, instrument Piano, key "
             "signature 1 flats, system 1"},
            {"key_signature_change",
             "předznamenání 1 béček, takt 2 plus 0, objekt 1, hlas 1, osnova 1, nástroj Piano, "
             "předznamenání 1 béček, systém 1",
             "key signature 1 flats, measure 2 plus 0, object 1, voice 1, staff 1, instrument "
             "Piano, key signature 1 flats, system 1"},
            {"time_signature_change",
             "takt 6/8, takt 2 plus 0, objekt 3, hlas 1, osnova 1, nástroj Piano, předznamenání "
             "1 béček, systém 1",
             "time signature 6/8, measure 2 plus 0, object 3, voice 1, staff 1, instrument "
             "Piano, key signature 1 flats, system 1"},
            {"volta",
             "volta 1, 2, takt 2 plus 0, objekt 1, hlas 1, osnova 1, nástroj Piano, "
             "předznamenání 1 béček, systém 1",
             "volta ending 1, 2, measure 2 plus 0, object 1, voice 1, staff 1, instrument Piano, "
             "key signature 1 flats, system 1"},
            {"rehearsal_mark",
             "zkušební značka B, takt 2 plus 0, objekt 1, hlas 1, osnova 1, nástroj Piano, "
             "předznamenání 1 béček, systém 1",
             "rehearsal mark B, measure 2 plus 0, object 1, voice 1, staff 1, instrument Piano, "
             "key signature 1 flats, system 1"},
            {"navigation_marker:segno",
             "značka segno, takt 2 plus 0, objekt 1, hlas 1, osnova 1, nástroj Piano, "
             "předznamenání 1 béček, systém 1",
             "marker segno, measure 2 plus 0, object 1, voice 1, staff 1, instrument Piano, key "
             "signature 1 flats, system 1"},
            {"navigation_jump:dc_al_fine",
             "skok dc al fine, takt 2 plus 0, objekt 1, hlas 1, osnova 1, nástroj Piano, "
             "předznamenání 1 béček, systém 1",
             "jump dc al fine, measure 2 plus 0, object 1, voice 1, staff 1, instrument Piano, "
             "key signature 1 flats, system 1"},
            // The opening clef is measure 1, object 2, wherever the cursor is.
            {"clef",
             "altový klíč, takt 1 plus 0, objekt 2, hlas 1, osnova 1, nástroj Piano, "
             "předznamenání 1 béček, systém 1",
             "alto clef, measure 1 plus 0, object 2, voice 1, staff 1, instrument Piano, key "
             "signature 1 flats, system 1"},
        });

    // Asked from measure 1, the token "clef" gives the bass clef and two sharps; from measure 2 it
    // gave the alto clef and one flat. Its location is measure 1, object 2 both times, so the
    // content follows the cursor while the place does not.
    Editor opening = editor_at(rich_score(), 0, 0);
    Cursor cursor = opening.cursor();
    // This changes a copy of the cursor; the editor sees it only after set_cursor().
    cursor.metadata_position = 0;
    opening.set_cursor(cursor);
    expect_heard(
        opening, {},
        {
            {"clef",
             "basový klíč, takt 1 plus 0, objekt 2, hlas 1, osnova 1, nástroj Piano, "
             "předznamenání 2 křížků, systém 1",
             "bass clef, measure 1 plus 0, object 2, voice 1, staff 1, instrument Piano, key "
             "signature 2 sharps, system 1"},
            {"time_signature",
             "takt 4/4, takt 1 plus 0, objekt 3, hlas 1, osnova 1, nástroj Piano, předznamenání "
             "2 křížků, systém 1",
             "time signature 4/4, measure 1 plus 0, object 3, voice 1, staff 1, instrument "
             "Piano, key signature 2 sharps, system 1"},
        });
    // The heads alone, without location. From measure 2 "time_signature" is 6/8, where the opening
    // cursor above got 4/4, so this token follows the cursor's measure too.
    expect_heard(second, flags_off(),
                 {{"volta", "volta 1, 2", "volta ending 1, 2"},
                  {"time_signature", "takt 6/8", "time signature 6/8"}});
}

TEST(MetadataTest, CompositeTimeSignatureKeepsItsGroups) {
    Measure composite = bar({plain("c", 4)}, 5, 8);
    // The groups add up to the numerator, 3 + 2 = 5, and are said in its place: 3+2/8 instead of
    // 5/8.
    composite.numerator_groups = {3, 2};
    expect_heard(editor_at(one_staff({composite}), 0, 0), flags_off(),
                 {{"time_signature", "takt 3+2/8", "time signature 3+2/8"}});
}

TEST(MetadataTest, HandsAttachmentsOnAndRefusesUnknownKinds) {
    // Index 1 is the d, so the cursor is not on n1 and the token has to lead to the note.
    const Editor editor = editor_at(rich_score(), 0, 1);
    const ObjectAnnouncer announcer("cs");
    // Compared with attachment() itself and not with fixed words, so this checks only the
    // hand-over; AttachmentTest checks the wording.
    EXPECT_EQ(announcer.metadata(editor, "attachment:n1:lyric"),
              announcer.attachment(editor, "attachment:n1:lyric"));
    // The try block lets the message be compared, with the refused token at its end. FAIL() leaves
    // the test if nothing is thrown, and an exception of another type is not caught here, so gtest
    // reports it as a failure.
    try {
        announcer.metadata(editor, "insertion_point");
        FAIL() << "an unknown kind was described";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unknown metadata object: insertion_point");
    }
}

TEST(AttachmentTest, NamesTheAttachmentBeforeItsNote) {
    // The note's own description, with only the position phrase switched on.
    const std::string cs_note = ", 4c4, pp, takt 1 plus 0";
    // In 4c4 the first 4 is the octave and the last the value, a quarter. The dynamic belongs to
    // the note's description, so the dynamic:0 case says pp twice, as head and here.
    const std::string en_note = ", 4c4, pp, measure 1 plus 0";
    // A token holds the note's identifier, the kind and, for articulations and dynamics, an index.
    // Index 7 is past the two articulations and n1 has no fingering, and both give the bare kind
    // word in either language. Tie and slur phrases need only the kind: n1 has neither tie_stop
    // nor slur_stop set, yet both are described.
    const std::vector<ObjectCase> cases = {
        {"attachment:n1:articulation:0", "akcent" + cs_note, "accent" + en_note},
        {"attachment:n1:articulation:1", "Nátryl – mordent" + cs_note, "Mordent" + en_note},
        {"attachment:n1:articulation:7", "articulation" + cs_note, "articulation" + en_note},
        {"attachment:n1:dynamic:0", "dynamika pp" + cs_note, "dynamic pp" + en_note},
        {"attachment:n1:tie_start", "ligatura k následující" + cs_note, "tie to next" + en_note},
        {"attachment:n1:tie_stop", "ligatura s předchozí" + cs_note, "tie from previous" + en_note},
        {"attachment:n1:slur_start", "začátek legata" + cs_note, "slur start" + en_note},
        {"attachment:n1:slur_stop", "konec legata" + cs_note, "slur end" + en_note},
        {"attachment:n1:chord_symbol", "akord Am" + cs_note, "chord Am" + en_note},
        {"attachment:n1:text", "text espr." + cs_note, "text espr." + en_note},
        {"attachment:n1:lyric", "text písně lá" + cs_note, "lyric lá" + en_note},
        {"attachment:n1:fingering", "fingering" + cs_note, "fingering" + en_note},
        // Tokens that name no note come back as written.
        {"attachment:n1", "attachment:n1", "attachment:n1"},
        {"attachment:nosuch:lyric", "attachment:nosuch:lyric", "attachment:nosuch:lyric"},
        {"attachment:r1:lyric", "attachment:r1:lyric", "attachment:r1:lyric"},
    };
    // The cursor stands elsewhere: the note is found by its identifier.
    const Editor editor = editor_at(rich_score(), 1, 2);
    // With the cursor in measure 2, the phrase "measure 1 plus 0" shows that the place given is
    // the note's own.
    const AnnouncementSettings flags =
        only([](AnnouncementSettings& f) { f.measure_and_position = true; });
    for (const ObjectCase& test : cases) {
        EXPECT_EQ(ObjectAnnouncer("cs", &flags).attachment(editor, test.object), test.czech)
            << test.object;
        EXPECT_EQ(ObjectAnnouncer("en", &flags).attachment(editor, test.object), test.english)
            << test.object;
    }
}

TEST(BarlineTest, NamesTheBarlineAndWhereTheMeasureEnds) {
    // The last style, heavy_light, comes out as its own name with a blank for the underscore, the
    // same in both languages.
    const std::vector<ObjectCase> heads = {
        {"final", "koncová taktová čára", "final barline"},
        {"double", "dvojitá taktová čára", "double barline"},
        {"dotted", "tečkovaná taktová čára", "dotted barline"},
        {"repeat_start", "levá repetice", "start repeat"},
        {"repeat_end", "pravá repetice", "end repeat"},
        {"repeat_both", "levopravá repetice", "end and start repeat"},
        {"heavy_light", "heavy light", "heavy light"},
    };
    // Index 3 is one past the last of the three quarters, so the cursor stands at the end of the
    // measure.
    const Editor second = editor_at(rich_score(), 1, 3);
    for (const ObjectCase& test : heads) {
        // Plus 6 is the full length of 6/8 in eighths. Unlike metadata(), the text has no object
        // number, key or system after the head.
        EXPECT_EQ(ObjectAnnouncer("cs").barline(second, test.object),
                  test.czech + ", takt 2 plus 6, hlas 1, osnova 1, nástroj Piano");
        EXPECT_EQ(ObjectAnnouncer("en").barline(second, test.object),
                  test.english + ", measure 2 plus 6, voice 1, staff 1, instrument Piano");
    }
    const AnnouncementSettings flags = flags_off();
    EXPECT_EQ(ObjectAnnouncer("cs", &flags).barline(second, "final"), "koncová taktová čára");
}

TEST(ContextTest, DescribesWhereTheCursorIs) {
    // One quarter lies before the cursor, which is two eighths of 6/8, hence plus 2.
    const Editor inside = editor_at(rich_score(), 1, 1);
    EXPECT_EQ(ObjectAnnouncer("cs").context(inside),
              "takt 2 plus 2, hlas 1, osnova 1, nástroj Piano, předznamenání 1 béček, systém 1");
    // Passing false drops the measure phrase, so the text begins with the voice.
    EXPECT_EQ(ObjectAnnouncer("en").context(inside, false),
              "voice 1, staff 1, instrument Piano, key signature 1 flats, system 1");

    // At the end of a full measure the position is the next measure's start,
    // while the key is still that of the cursor's measure.
    const Editor edge = editor_at(rich_score(), 0, 4);
    // Index 4 is one past the fourth quarter of 4/4, so the position rolls over to measure 2 plus
    // 0. barline() does not roll over: at the same kind of edge it says measure 2 plus 6.
    EXPECT_EQ(ObjectAnnouncer("en").context(edge),
              "measure 2 plus 0, voice 1, staff 1, instrument Piano, key signature 2 sharps, "
              "system 1");

    // There is no head here to fall back on, so with the flags off the text is empty, without
    // stray commas.
    const AnnouncementSettings flags = flags_off();
    EXPECT_EQ(ObjectAnnouncer("cs", &flags).context(inside), "");
}

}  // namespace
}  // namespace brevino
