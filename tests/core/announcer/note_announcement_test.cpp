// How much a note announcement says (levels of detail, orders, entry and
// navigation apart) and the full "where am I" context.
#include <gtest/gtest.h>

#include "announcer_test_support.h"
#include "core/announcer/announcement_parts.h"
#include "core/announcer/object_announcer.h"

namespace brevino {
namespace {

using testing::bar;
using testing::editor_at;
using testing::flags_off;
using testing::note_of;
using testing::one_staff;
using testing::plain;

// Short names that keep the tables below readable as columns. SHORT says the note and its marks,
// WITH_POSITION adds the position, and FULL can add the rest of the context.
constexpr auto SHORT = AnnouncementDetail::SHORT;
constexpr auto WITH_POSITION = AnnouncementDetail::WITH_POSITION;
constexpr auto FULL = AnnouncementDetail::FULL_CONTEXT;
// The order only places the parts that the level has chosen. The marks directly follow the note in
// the first two orders; MARKS_LAST moves them behind the place.
constexpr auto NOTE_FIRST = AnnouncementOrder::NOTE_FIRST;
constexpr auto PLACE_FIRST = AnnouncementOrder::PLACE_FIRST;
constexpr auto MARKS_LAST = AnnouncementOrder::MARKS_LAST;
// Whether the place is new to the listener. MOVED adds one step to two of the levels: SHORT gains
// the position and FULL gains the context. WITH_POSITION says the same either way.
constexpr auto SAME = PlaceChange::SAME_MEASURE;
constexpr auto MOVED = PlaceChange::NEW_PLACE;

TEST(ComposeAnnouncement, LevelAndOrderChooseAndPlaceTheParts) {
    // One letter per part, in the order note, marks, position, context, so an expected string
    // shows at a glance which parts were kept and where they went.
    const AnnouncementParts parts{"N", "M", "P", "C"};
    const struct {
        AnnouncementDetail detail;
        AnnouncementOrder order;
        PlaceChange change;
        std::string expected;
    } cases[] = {
        {SHORT, NOTE_FIRST, SAME, "N, M"},
        {SHORT, NOTE_FIRST, MOVED, "N, M, P"},
        {WITH_POSITION, NOTE_FIRST, SAME, "N, M, P"},
        {WITH_POSITION, NOTE_FIRST, MOVED, "N, M, P"},
        {FULL, NOTE_FIRST, SAME, "N, M, P"},
        {FULL, NOTE_FIRST, MOVED, "N, M, P, C"},
        {SHORT, PLACE_FIRST, SAME, "N, M"},
        {SHORT, PLACE_FIRST, MOVED, "P, N, M"},
        {FULL, PLACE_FIRST, MOVED, "P, C, N, M"},
        {WITH_POSITION, MARKS_LAST, SAME, "N, P, M"},
        {FULL, MARKS_LAST, MOVED, "N, P, C, M"},
    };
    for (const auto& [detail, order, change, expected] : cases) {
        // The message names level, order and change, because the rows carry no label.
        EXPECT_EQ(compose_announcement(parts, detail, order, change), expected)
            << detail_token(detail) << " " << order_token(order) << " "
            << (change == MOVED ? "moved" : "same");
    }
    // A part the flags leave empty leaves no gap.
    EXPECT_EQ(compose_announcement({"N", "", "P", ""}, FULL, MARKS_LAST, MOVED), "N, P");
}

// Reading a token back must give the value that wrote it, or a stored choice would change on the
// way. An unknown token gives nullopt and not a default, which leaves the fallback to the caller.
TEST(AnnouncementVerbosity, TokensReadBackAndUnknownOnesNameNothing) {
    for (const auto detail : {SHORT, WITH_POSITION, FULL}) {
        EXPECT_EQ(detail_from_token(detail_token(detail)), detail);
    }
    for (const auto order : {NOTE_FIRST, PLACE_FIRST, MARKS_LAST}) {
        EXPECT_EQ(order_from_token(order_token(order)), order);
    }
    EXPECT_EQ(detail_from_token("full"), std::nullopt);
    EXPECT_EQ(order_from_token(""), std::nullopt);
    // Entry and navigation have separate levels; both start as SHORT.
    const AnnouncementSettings defaults;
    EXPECT_EQ(defaults.entry_detail, SHORT);
    EXPECT_EQ(defaults.navigation_detail, SHORT);
}

// Measure 2 of a 3/4 piece in D major: c | d e (staccato) f.
Score piece() {
    // The tests use the e at measure index 1, event index 1. One quarter stands before it in its
    // measure, so it is "measure 2 plus 1" and object 5. Its staccato gives the marks part
    // something to say.
    Score score = one_staff({bar({plain("c", 4, Duration::HALF, 0), plain("d", 4)}, 3, 4),
                             bar({plain("d", 4),
                                  note_of({.pitches = {Pitch("e", 4)},
                                           .duration = Duration::QUARTER,
                                           .articulations = {"staccato"}}),
                                  plain("f", 4, Duration::QUARTER, 1)},
                                 3, 4)},
                            {.name = "Piano", .key_signature = 2});
    return score;
}

// The four settings that a row varies. Rows fill them by position, so the order of the members
// matters: level and order for entry, then the same for navigation.
struct Verbosity {
    AnnouncementDetail entry_detail;
    AnnouncementOrder entry_order;
    AnnouncementDetail navigation_detail;
    AnnouncementOrder navigation_order;
};

// All other settings keep their defaults, so the flags leave every part of the context available
// and only level and order decide what is heard.
AnnouncementSettings with(const Verbosity& verbosity) {
    AnnouncementSettings settings;
    settings.entry_detail = verbosity.entry_detail;
    settings.entry_order = verbosity.entry_order;
    settings.navigation_detail = verbosity.navigation_detail;
    settings.navigation_order = verbosity.navigation_order;
    return settings;
}

TEST(NoteAnnouncement, SaysWhatTheLevelForEntryOrNavigationAsks) {
    const auto ENTRY = AnnouncementPurpose::ENTRY;
    const auto NAVIGATION = AnnouncementPurpose::NAVIGATION;
    const Verbosity defaults{SHORT, NOTE_FIRST, SHORT, NOTE_FIRST};
    // Entry and navigation differ in both level and order, so using the settings of the wrong
    // purpose would show in the text. In entry after a move, the place and context come before
    // "4e4, staccato"; in navigation the staccato closes the sentence and a move changes nothing.
    const Verbosity full_entry{FULL, PLACE_FIRST, WITH_POSITION, MARKS_LAST};
    const struct {
        Verbosity verbosity;
        AnnouncementPurpose purpose;
        PlaceChange change;
        std::string czech;
        std::string english;
    } cases[] = {
        {defaults, ENTRY, SAME, "4e4, staccato", "4e4, staccato"},
        {defaults, NAVIGATION, SAME, "4e4, staccato", "4e4, staccato"},
        // After a jump or on a new measure the short level says where, briefly.
        {defaults, NAVIGATION, MOVED, "4e4, staccato, takt 2 plus 1",
         "4e4, staccato, measure 2 plus 1"},
        {full_entry, ENTRY, SAME, "takt 2 plus 1, 4e4, staccato",
         "measure 2 plus 1, 4e4, staccato"},
        {full_entry, ENTRY, MOVED,
         "takt 2 plus 1, objekt 5, hlas 1, osnova 1, nástroj Piano, předznamenání 2 křížků, "
         "systém 1, 4e4, staccato",
         "measure 2 plus 1, object 5, voice 1, staff 1, instrument Piano, key signature 2 "
         "sharps, system 1, 4e4, staccato"},
        {full_entry, NAVIGATION, SAME, "4e4, takt 2 plus 1, staccato",
         "4e4, measure 2 plus 1, staccato"},
        {full_entry, NAVIGATION, MOVED, "4e4, takt 2 plus 1, staccato",
         "4e4, measure 2 plus 1, staccato"},
    };
    const Editor editor = editor_at(piece(), 1, 1);
    // A reference to the score's own record, since an equal note built separately would be
    // refused. It is valid only as long as the editor keeps its score unchanged.
    const Event& note = editor.score().staves[0].voices[0].measures[1].events[1];
    // One editor with an unmoved cursor serves all rows: whether the place is new is told by the
    // caller through `change`, not worked out from the cursor.
    for (const auto& [verbosity, purpose, change, czech, english] : cases) {
        const AnnouncementSettings settings = with(verbosity);
        EXPECT_EQ(ObjectAnnouncer("cs", &settings).note_announcement(editor, note, purpose, change),
                  czech);
        EXPECT_EQ(ObjectAnnouncer("en", &settings).note_announcement(editor, note, purpose, change),
                  english);
    }
}

TEST(NoteAnnouncement, FlagsStillChooseThePhrasesOfEachPart) {
    // The level allows a part and the flags fill it. FULL after a move asks for all four parts,
    // but only the voice flag is on, so the staccato and the position drop out and "4e4, voice 1"
    // remains.
    AnnouncementSettings settings = flags_off();
    settings.voice_number = true;
    settings.navigation_detail = FULL;
    const Editor editor = editor_at(piece(), 1, 1);
    const Event& note = editor.score().staves[0].voices[0].measures[1].events[1];
    EXPECT_EQ(ObjectAnnouncer("en", &settings)
                  .note_announcement(editor, note, AnnouncementPurpose::NAVIGATION, MOVED),
              "4e4, voice 1");
    const Event stranger = plain("e", 4);  // a record that is not the score's own
    EXPECT_THROW(ObjectAnnouncer("en").note_announcement(editor, stranger,
                                                         AnnouncementPurpose::ENTRY, SAME),
                 std::invalid_argument);
}

TEST(WhereAmI, SaysTheWholeContextWhateverTheFlags) {
    // Measure 2 has an eighth before the e, which is one beat in 6/8, so the e stands at "plus 1".
    // Measure 1 is not full; that does not matter, since the position counts from the start of its
    // own measure.
    Score score = one_staff({bar({plain("c", 3, Duration::QUARTER)}, 6, 8),
                             bar({plain("d", 3, Duration::EIGHTH), plain("e", 3)}, 6, 8)},
                            {.name = "Violoncello", .clef = "bass", .key_signature = -3});
    // Every flag is off, and yet the whole sentence is expected. It also names the clef and the
    // time signature, which a note announcement leaves out, but neither the note nor its object
    // number.
    const AnnouncementSettings quiet = flags_off();
    const struct {
        int measure;
        int index;
        std::string czech;
        std::string english;
    } cases[] = {
        {0, 0,
         "takt 1 plus 0, hlas 1, osnova 1, nástroj Violoncello, basový klíč, předznamenání 3 "
         "béček, taktové označení 6/8, systém 1",
         "measure 1 plus 0, voice 1, staff 1, instrument Violoncello, bass clef, key signature "
         "3 flats, time signature 6/8, system 1"},
        {1, 1,
         "takt 2 plus 1, hlas 1, osnova 1, nástroj Violoncello, basový klíč, předznamenání 3 "
         "béček, taktové označení 6/8, systém 1",
         "measure 2 plus 1, voice 1, staff 1, instrument Violoncello, bass clef, key signature "
         "3 flats, time signature 6/8, system 1"},
    };
    for (const auto& [measure, index, czech, english] : cases) {
        // Each row gets an editor with its own copy of the score, so the rows do not affect one
        // another. where_am_i is given no event and goes by the cursor alone.
        const Editor editor = editor_at(score, measure, index);
        EXPECT_EQ(ObjectAnnouncer("cs", &quiet).where_am_i(editor), czech);
        EXPECT_EQ(ObjectAnnouncer("en", &quiet).where_am_i(editor), english);
    }
}

}  // namespace
}  // namespace brevino
