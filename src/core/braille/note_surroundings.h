// What a note's neighbours tell its braille: slurs and phrasing over several
// notes, tuplet groups, beats of 16ths or 32nds written in the eighth-note form, and
// articulations doubled over runs of notes. Found once per staff, before
// the measures are transcribed, and kept by event id.
#pragma once

#include <string>
#include <unordered_map>

#include "core/braille/braille_options.h"
#include "core/braille/note_signs.h"
#include "core/model/staff.h"

namespace brevino {

using Surroundings = std::unordered_map<std::string, NoteSurroundings>;

// The surroundings of every note and rest of the staff's voices that has
// any (others are absent: an event with default surroundings).
Surroundings staff_surroundings(const Staff& staff, BrailleProfile profile);

}  // namespace brevino
