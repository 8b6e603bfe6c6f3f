// A clef change inside a measure is written just before its event.
#include <gtest/gtest.h>

#include "output/lilypond_export.h"

namespace brevino {
namespace {

// Overwrites the pitches and the duration in the given fields, so a case uses `fields` just for
// the extras, such as a grace kind, tuplet numbers or a clef.
Note note(char step, int octave, Duration duration, NoteFields fields = {}) {
    fields.pitches = {Pitch(step, octave)};
    fields.duration = duration;
    return Note(std::move(fields));
}

// Replaces the voices of the given staff with one voice of one measure. The other staff fields,
// such as the MIDI program or the clef, are passed on.
Score score_with(std::vector<Event> events, StaffFields staff = {}) {
    Measure measure;
    measure.events = std::move(events);
    staff.voices = {Voice(1, {measure})};
    Score score;
    score.staves = {Staff(std::move(staff))};
    return score;
}

TEST(LilyPondClefChanges, TheClefStandsBeforeItsEvent) {
    const Duration Q = Duration::QUARTER;
    const Duration E = Duration::EIGHTH;
    const NoteFields triplet{.tuplet_actual = 3, .tuplet_normal = 2};
    NoteFields bass_triplet = triplet;
    bass_triplet.clef_before = "bass";
    // Three triplet eighths last a quarter, so two such groups and a half note fill the measure. A
    // clef on a later note of a group is expected inside the braces, but a clef on the group's
    // first note goes before the whole \tuplet. Grace groups follow the same split.
    const struct {
        const char* name;
        std::vector<Event> events;
        StaffFields staff;
        std::string music;
    } cases[] = {
        {"before a note",
         {note('c', 4, Q), note('c', 3, Q, {.clef_before = "bass"}), Rest(Duration::HALF)},
         {},
         "c'4 \\clef \"bass\" c4 r2 |"},
        {"before a rest",
         {note('c', 4, Duration::HALF),
          Rest(RestFields{.duration = Duration::HALF, .clef_before = "alto"})},
         {},
         "c'2 \\clef \"alto\" r2 |"},
        {"inside a tuplet and before one",
         {note('c', 4, E, triplet), note('c', 3, E, bass_triplet), note('d', 3, E, triplet),
          note('e', 3, E, bass_triplet), note('f', 3, E, triplet), note('g', 3, E, triplet),
          note('a', 3, Duration::HALF)},
         {},
         "\\tuplet 3/2 { c'8 \\clef \"bass\" c8 d8 } \\clef \"bass\" \\tuplet 3/2 { e8 f8 g8 } a2 "
         "|"},
        {"before grace notes and between them",
         {note('d', 4, Duration::SIXTEENTH, {.grace = "acciaccatura", .clef_before = "tenor"}),
          note('e', 4, Duration::SIXTEENTH, {.grace = "acciaccatura", .clef_before = "bass"}),
          note('c', 4, Duration::WHOLE)},
         {},
         "\\clef \"tenor\" \\acciaccatura { d'16 \\clef \"bass\" e'16 } c'1 |"},
        {"a guitar's treble clef sounds an octave lower",
         {note('c', 4, Q), note('c', 4, Q, {.clef_before = "treble"}), Rest(Duration::HALF)},
         {.midi_program = 24},
         "\\clef \"treble_8\" c4 r2 |"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the guitar case c' is expected as c, an octave down, under treble_8. The opening clef
        // is followed by the key and time, so this fragment matches the clef inside the measure
        // and not the one that starts the staff.
        const std::string text = export_lilypond(score_with(c.events, c.staff));
        EXPECT_NE(text.find(c.music), std::string::npos) << text;
    }
}

TEST(LilyPondClefChanges, APercussionStaffKeepsItsClef) {
    // The second note asks for a bass clef, and the percussion staff is expected to drop that
    // request.
    const Score score = score_with(
        {note('c', 4, Duration::HALF), note('d', 4, Duration::HALF, {.clef_before = "bass"})},
        {.clef = "percussion", .percussion = true});
    const std::string text = export_lilypond(score);
    EXPECT_EQ(text.find("\\clef \"bass\""), std::string::npos) << text;
}

}  // namespace
}  // namespace brevino
