// Writing a score as Everest or Alva braille-music text in the piano layout
// the importer reads: a signature line, title, author and time signature,
// then one line per measure with right hand, hand separator and left hand.
#pragma once

#include <string>
#include <string_view>

#include "core/braille/braille_options.h"
#include "core/model/score.h"

namespace brevino {

// The score's braille source text unchanged when `prefer_source` is on and
// it has one (an imported score not changed since); else the generated text
// (right hand: first voice of staff 1, left hand: first voice of staff 2 or
// rests), lines ended by line feeds; for a score without any voice, the
// whole-score transcription in lower-case Braille ASCII. `options` serve
// only that last case. Never throws for a valid score.
std::string score_to_everest(const Score& score, const BrailleOptions& options,
                             bool prefer_source = true);

// score_to_everest converted to Alva characters.
std::string score_to_alva(const Score& score, const BrailleOptions& options,
                          bool prefer_source = true);

// `text` in compatibility-decomposed form with every non-ASCII character
// (accents included) dropped, control characters (line breaks included) as
// blanks and blanks trimmed: "Píseň" gives "Pisen", so a heading always
// stays on its one line.
std::string _ascii_heading(std::string_view text);

}  // namespace brevino
