// Rests for stretches of silent time that a file leaves without notes, and
// the rule for a rest that stands for its whole measure. Lengths are in
// whole notes.
#pragma once

#include <vector>

#include "core/model/events.h"
#include "io/musicxml/note_reader.h"

namespace brevino {

// Appends rests whose values fill `length`, longest first, marked `hidden`
// when the file does not print them. At most 64 whole notes are filled: a
// broken file whose forward or time signature claims millions of beats must
// not become millions of rests.
void append_rests(std::vector<Event>& list, Fraction length, bool hidden = false);

// True for a rest that stands for its whole measure: marked so, or as long
// as the measure while no single value is, or a whole rest in a shorter
// measure (the usual way of writing a measure rest in 3/4 or 6/8). Its rests
// then fill the measure exactly, never more. False in a measure longer than
// 64 whole notes.
bool fills_measure(const NoteElement& element, Fraction measure_length);

}  // namespace brevino
