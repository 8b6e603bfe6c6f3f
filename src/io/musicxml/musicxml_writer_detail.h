// Pieces of the MusicXML writer shared by its files: the effective
// percussion map of a staff and the writing of one event.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/model/score.h"
#include "io/musicxml/lyric_extenders.h"
#include "io/musicxml/slur_numbers.h"
#include "io/musicxml/tuplet_brackets.h"

namespace brevino::musicxml_detail {

// Divisions per quarter note that make every note value from the
// sixty-fourth up, single-dotted or inside a triplet, quintuplet or
// septuplet, a whole number.
inline constexpr long long DIVISIONS = 3360;

// DIVISIONS, or a multiple of it where the score holds lengths that it does
// not divide (nonuplets, double dots on short values), as long as the
// multiple stays within what readers handle.
long long document_divisions(const Score& score);

// The staff's percussion map (or the default one when it is empty) extended
// by the pitch key of every note on the staff, keys sorted as text.
std::vector<std::pair<std::string, int>> effective_percussion_map(const Staff& staff);

struct EventContext {
    const Staff& staff;
    const Voice& voice;
    int voice_position = 1;  // from 1
    std::string part_id;     // "P1"
    bool concert_pitch = false;
    const std::vector<std::pair<std::string, int>>* percussion = nullptr;
    SlurNumbers* slurs = nullptr;  // the part's, shared by its voices
    // The staff's number within a part of several staves, else 0 (the
    // notes and directions then name no staff).
    int staff_number = 0;
    long long divisions = DIVISIONS;
};

// What an event's neighbours in its voice give it to write.
struct EventMarks {
    TupletBracket tuplet{};
    // "glissando" or "slide" when a line from the voice's previous note
    // ends on this one, else null.
    const char* line_stop = nullptr;
    // Where the event stands in the part.
    SlurTime time{};
    // The lyric extender lines passing over the event or ending with it.
    std::span<const ExtenderMark> extenders{};
    // The strokes of the two-note tremolo that ends on this note, else 0.
    int tremolo_stop = 0;
    // The voice's event before this one is a grace note.
    bool after_grace = false;
};

// The line ("glissando" or "slide") that starts on `note`, or null.
const char* line_started(const Note& note);

// Appends the event's harmony, text and dynamics directions and its "note"
// elements to `measure`; returns the event's length in divisions. Ties go on
// the tones of a chord they tie (every tone unless the note names some), a
// slur, tuplet bracket and line on its first tone only.
long long write_event(pugi::xml_node measure, const Event& event, const EventContext& context,
                      const EventMarks& marks = {});

// `name` when it can be an XML element name, else nothing.
bool is_element_name(const std::string& name);

}  // namespace brevino::musicxml_detail
