// Builders for the announcer tests: notes from their fields, measures,
// one-staff scores, an editor with its cursor placed, and flag records.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/editor/editor.h"
#include "core/settings/settings_records.h"

namespace brevino::testing {

inline Event note_of(NoteFields fields) {
    return Event(Note(std::move(fields)));
}

// A plain note of one pitch.
inline Event plain(const std::string& step, int octave, Duration duration = Duration::QUARTER,
                   int accidental = 0) {
    return note_of({.pitches = {Pitch(step, octave, accidental)}, .duration = duration});
}

inline Event rest_of(Duration duration, bool dotted = false) {
    return Event(Rest(duration, dotted));
}

inline Measure bar(std::vector<Event> events, int numerator = 4, int denominator = 4) {
    Measure measure;
    measure.events = std::move(events);
    measure.numerator = numerator;
    measure.denominator = denominator;
    return measure;
}

// One staff (named "Piano" unless `fields` say otherwise) with one voice
// holding `measures`, numbered from 1.
inline Score one_staff(std::vector<Measure> measures, StaffFields fields = {.name = "Piano"}) {
    for (std::size_t i = 0; i < measures.size(); ++i) {
        measures[i].number = static_cast<int>(i) + 1;
    }
    fields.voices = {Voice(1, CowVector<Measure>(std::move(measures)))};
    Score score = Score::blank();
    score.staves = {Staff(std::move(fields))};
    return score;
}

inline Editor editor_at(Score score, int measure, int insertion_index, int staff = 0,
                        int voice = 0) {
    Editor editor(std::move(score));
    Cursor cursor;
    cursor.staff = staff;
    cursor.voice = voice;
    cursor.measure = measure;
    cursor.insertion_index = insertion_index;
    editor.set_cursor(cursor);
    return editor;
}

inline AnnouncementSettings flags_off() {
    AnnouncementSettings flags;
    flags.measure_and_position = false;
    flags.object_number = false;
    flags.voice_number = false;
    flags.staff_and_instrument = false;
    flags.key_signature = false;
    flags.system_number = false;
    flags.articulations = false;
    flags.ties_and_slurs = false;
    flags.text_content = false;
    // These four change no spoken text; off as well, so "every flag off" is literal.
    flags.attached_graphics = false;
    flags.barlines = false;
    flags.detailed_graphics = false;
    flags.suppress_key_signature_accidentals = false;
    return flags;
}

// Every flag off except those that `set` switches on.
template <class Set>
AnnouncementSettings only(Set set) {
    AnnouncementSettings flags = flags_off();
    set(flags);
    return flags;
}

}  // namespace brevino::testing
