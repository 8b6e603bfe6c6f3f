/*
 * Turns one note, chord or rest into cells appended to a UTF-32 buffer that the caller owns.
 * append_event_cells fixes the order of the signs and leaves grace signs and pitches to helpers;
 * event_to_braille runs it on a fresh buffer and encodes the result. Nothing is remembered between
 * events, so the caller has to decide through include_tuplet whether a tuplet sign is due.
 */
#include "core/braille/event_braille.h"

#include <algorithm>

#include "core/braille/braille_cells.h"
#include "core/braille/unicode_text.h"

namespace brevino {

void append_tuplet_sign(std::u32string& out, int tuplet_actual, int tuplet_normal) {
    if (tuplet_actual == tuplet_normal) {
        return;
    }
    if (tuplet_actual == 3 && tuplet_normal == 2) {
        out.push_back(braille_char(TRIPLET));
        return;
    }
    // Only the actual count is written: 5:4 becomes the number sign, the digit 5 and dot 3, and
    // the normal count is left out.
    append_number(out, tuplet_actual);
    out.push_back(braille_char(AUGMENTATION_DOT));
}

namespace {

// Either mark is enough: a fingering of "0" or an "open_string" articulation. A note with both
// still gets one sign, because the answer is a single yes or no.
bool is_open_string(const Note& note) {
    return note.fingering == "0" || std::find(note.articulations.begin(), note.articulations.end(),
                                              "open_string") != note.articulations.end();
}

void append_pitch(std::u32string& out, const Pitch& pitch, Duration value,
                  const BrailleOptions& options) {
    if (options.show_octave_signs) {
        out.push_back(braille_char(octave_pattern(pitch.octave())));
    }
    for (const int pattern : accidental_patterns(pitch.accidental())) {
        out.push_back(braille_char(pattern));
    }
    // Steps use only dots 1, 2, 4 and 5, and values only dots 3 and 6, so the OR keeps both parts
    // intact: a quarter c is 145 with 6, giving 1456.
    out.push_back(braille_char(step_pattern(pitch.step()) | value_pattern(value)));
}

// The grace sign stands before the note it marks, octave sign included:
// 26 for a short (slashed) grace note, 5 26 for a leaning one.
void append_grace_sign(std::u32string& out, const Note& note) {
    if (note.grace == APPOGGIATURA) {
        out.push_back(braille_char(dots("5")));
    }
    if (note.is_grace()) {
        out.push_back(braille_char(GRACE_NOTE));
    }
}

}  // namespace

void append_event_cells(std::u32string& out, const Event& event, const BrailleOptions& options,
                        bool include_tuplet, int transposition) {
    if (include_tuplet) {
        append_tuplet_sign(out, event.tuplet_actual(), event.tuplet_normal());
    }
    // as_note gives null for an event that is not a note, and such an event is written as a rest.
    if (const Note* note = event.as_note()) {
        append_grace_sign(out, *note);
        for (const Pitch& pitch : note->pitches) {
            append_pitch(out, transposition == 0 ? pitch : transpose_pitch(pitch, transposition),
                         note->duration, options);
        }
        // Ties and open strings belong to the note as a whole, so a chord gets each sign once,
        // after its last pitch.
        if (note->tie_start) {
            out.push_back(braille_char(TIE_FIRST));
            out.push_back(braille_char(TIE_SECOND));
        }
        if (is_open_string(*note)) {
            out.push_back(braille_char(OPEN_STRING));
        }
    } else {
        // Music braille has no sign for silent time left unprinted, so a
        // hidden rest is read as the ordinary rest it sounds like.
        out.push_back(braille_char(rest_pattern(event.duration())));
    }
    // Runs for rests as well as notes, with one cell for each dot; an undotted event adds nothing.
    for (int dot = 0; dot < event.dots(); ++dot) {
        out.push_back(braille_char(AUGMENTATION_DOT));
    }
}

std::string event_to_braille(const Event& event, const BrailleOptions& options,
                             bool include_tuplet) {
    std::u32string out;
    append_event_cells(out, event, options, include_tuplet);
    return to_utf8(out);
}

}  // namespace brevino
