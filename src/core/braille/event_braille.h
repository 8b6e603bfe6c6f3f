// The braille signs of a single note or rest.
#pragma once

#include <string>

#include "core/braille/braille_options.h"
#include "core/model/events.h"

namespace brevino {

// The cells of one event as UTF-8: tuplet sign (when `include_tuplet` and the
// ratio is not 1:1), then per pitch of a chord in stored order the octave sign
// (when octave signs are shown), accidental cells and the note cell; then the
// tie sign, the open-string sign and the augmentation dot. Never throws for a
// valid event.
std::string event_to_braille(const Event& event, const BrailleOptions& options,
                             bool include_tuplet = true);

// The same cells appended to `out`; `transposition` (semitones) moves every
// pitch first, for staves shown at concert pitch.
void append_event_cells(std::u32string& out, const Event& event, const BrailleOptions& options,
                        bool include_tuplet, int transposition = 0);

// The tuplet sign alone: empty for 1:1, the triplet sign for 3:2, else the
// number sign, the digits of the actual count and a dot-3 cell.
void append_tuplet_sign(std::u32string& out, int tuplet_actual, int tuplet_normal);

}  // namespace brevino
