// A clef change inside a measure is heard before the event it stands
// before, and counts for the clef announced at later measure starts.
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
using testing::plain;

// Treble clef. Measure 1: c, d, then the bass clef before e (a rest in
// measure 2 carries the alto clef).
Score changing_score() {
    // The clef belongs to the event it precedes, so e itself carries it and no separate event is
    // added to the measure.
    const Event changed = note_of({.pitches = {Pitch("e", 3)}, .clef_before = "bass"});
    // The second change sits on a rest, to show that it need not stand before a note.
    const Event rest(Rest(RestFields{.duration = Duration::HALF, .clef_before = "alto"}));
    return one_staff({bar({plain("c", 4), plain("d", 4), changed, plain("f", 3)}),
                      bar({plain("g", 3), rest, plain("a", 3)})});
}

TEST(ClefChangeDescription, TheClefIsHeardFirstInBothLanguages) {
    // Measures and indices count from 0, so {0, 2} is the e of measure 1. The second case uses the
    // default flags and shows that the clef still comes before everything else. The last one is
    // the f after the change, where the clef is not repeated. In "3e4" the 3 is the octave and the
    // 4 a quarter note.
    const struct {
        int measure;
        int index;
        AnnouncementSettings flags;
        std::string czech;
        std::string english;
    } cases[] = {
        {0, 2, flags_off(), "basový klíč, 3e4", "bass clef, 3e4"},
        {0,
         2,
         {},
         "basový klíč, 3e4, takt 1 plus 2, objekt 6, hlas 1, osnova 1, nástroj Piano, "
         "předznamenání 0, bez křížků a béček, systém 1",
         "bass clef, 3e4, measure 1 plus 2, object 6, voice 1, staff 1, instrument Piano, "
         "key signature 0, no sharps or flats, system 1"},
        {1, 1, flags_off(), "altový klíč, pomlka 2", "alto clef, rest 2"},
        {0, 3, flags_off(), "3f4", "3f4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        const Editor editor = editor_at(changing_score(), c.measure, c.index);
        // The event is a reference into the editor's score, so the editor has to stay alive in a
        // variable of its own.
        const Event& event = editor.voice().measures[c.measure].events[c.index];
        EXPECT_EQ(ObjectAnnouncer("cs", &c.flags).cursor_event(editor, event), c.czech);
        EXPECT_EQ(ObjectAnnouncer("en", &c.flags).cursor_event(editor, event), c.english);
    }
}

TEST(ClefChangeDescription, AMeasureAfterTheChangeIsInTheNewClef) {
    Score score = changing_score();
    Measure third = bar({plain("b", 3)});
    // one_staff numbers only the measures it is given; this one is appended afterwards and needs
    // its number set by hand.
    third.number = 3;
    third.clef_change = "tenor";
    score.staves[0].voices[0].measures.push_back(third);
    const Editor second = editor_at(score, 1, 0);
    // At the start of measure 2 the bass clef from the middle of measure 1 is still in force, as
    // the alto clef comes only later, before the rest.
    EXPECT_EQ(second.active_clef(), "bass");
    // Index 2 is the third measure, whose own clef change replaces the alto clef left by measure
    // 2.
    EXPECT_EQ(second.active_clef(2), "tenor");
    // The announcer is given the address of the flags, so they need a named variable and not a
    // temporary.
    const AnnouncementSettings flags = flags_off();
    const Editor third_measure = editor_at(score, 2, 0);
    EXPECT_EQ(ObjectAnnouncer("cs", &flags).metadata(third_measure, "clef_change"),
              "tenorový klíč");
    EXPECT_EQ(ObjectAnnouncer("en", &flags).metadata(third_measure, "clef_change"), "tenor clef");
}

}  // namespace
}  // namespace brevino
