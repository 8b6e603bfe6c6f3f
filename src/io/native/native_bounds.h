// The bounds of score_bounds.h applied to a whole score: the native reader
// refuses anything beyond them, so every reader applies them too and the
// native and MusicXML writers check them before they write, so that no file
// is written that cannot be read back.
#pragma once

#include "core/model/score.h"
#include "core/model/score_bounds.h"

namespace brevino {

// Throws ValueError (a worded one, naming staff, voice, measure and event)
// for the first time signature, beat group, measure length or tuplet beyond
// the bounds, or for a voice whose lengths cannot be added up exactly;
// returns for a score within them.
void check_native_bounds(const Score& score);

}  // namespace brevino
