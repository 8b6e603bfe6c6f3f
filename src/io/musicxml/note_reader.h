// Reading one MusicXML "note" element into a note or rest with its
// attachments, and the harmony and direction elements that attach to the
// next note.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/model/events.h"

namespace brevino {

// The marks of a direction or chord symbol, for the note they belong to.
struct PendingAttachments {
    std::optional<std::string> words{};
    std::vector<std::string> dynamics{};
    std::optional<std::string> chord_symbol{};
    std::string hairpin_start{};  // from a "wedge": CRESCENDO or DIMINUENDO
    bool hairpin_stop = false;
    std::string octave_shift_start{};  // from an "octave-shift": "8va", "8vb", ...
    bool pedal_start = false;
    // Ends of lines, which belong to the last note under the line.
    bool octave_shift_stop = false;
    bool pedal_stop = false;
};

// Moves the hairpin start or end of `pending` onto `note`.
void attach_pending_hairpin(PendingAttachments& pending, Note& note);

// Updates `pending` from a "harmony" or "direction" element.
void read_harmony(const pugi::xml_node& harmony, PendingAttachments& pending);
void read_direction(const pugi::xml_node& direction, PendingAttachments& pending);

// The children of a "note" that the reader uses, found in one pass over
// them (the first of each name; every "tie" and "lyric").
struct NoteParts {
    pugi::xml_node voice, stem, type, dot, time_modification, chord, rest, pitch, unpitched,
        notations, instrument, duration, grace, cue, staff, accidental;
    std::vector<pugi::xml_node> ties{};
    std::vector<pugi::xml_node> lyrics{};
    int dots = 0;
};

NoteParts note_parts(const pugi::xml_node& note);

struct NoteElement {
    std::optional<std::string> stem{};  // "up" or "down"
    bool chord = false;
    std::string instrument{};  // the "id" of its "instrument", or ""
    Event event;
    // The length its "duration" element gives, in whole notes.
    std::optional<Fraction> written_length{};
    // Without a "type", the length that no note value fitted; the event
    // then holds the nearest value.
    std::optional<Fraction> approximated{};
    bool measure_rest = false;  // a rest marked as filling its measure
    bool whole_rest = false;    // a rest of the undotted "whole" type
    // A cue note (a small note of another part, not played): read as a
    // hidden rest of its length, so that the notes after it keep their time.
    bool cue = false;
    // The pitch's alteration was a fraction of a semitone (a quarter tone),
    // cut to whole semitones.
    bool alter_rounded = false;
    // A trill line (wavy line) starts here; the note keeps a trill instead.
    bool wavy_line = false;
};

// Reads the note of `parts` with `divisions` per quarter note. A "grace" note becomes a
// grace note (slashed: acciaccatura), which takes no time; a "cue" note that
// is no grace note becomes a hidden rest of its length (marked `cue`). A
// length that fits no note value is read as the nearest one and marked as
// approximated. Throws MusicXMLError "Neplatná výška noty.", "Neplatná výška
// bicí noty." or "Nota nemá výšku." (with their message keys),
// std::invalid_argument for a pitch the model refuses.
NoteElement read_note(const NoteParts& parts, int divisions);

}  // namespace brevino
