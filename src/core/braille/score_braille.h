// The whole score as music braille, for export and BRF files.
#pragma once

#include <string>

#include "core/braille/braille_options.h"
#include "core/model/score.h"

namespace brevino {

// Every staff as a heading line "{number}. {name}" followed by its voices
// (each framed by the voice brackets, measures separated by blanks, joined by
// `voice_separator`), every line word-wrapped to the clamped line width, all
// joined by line feeds without a final one. A staff of a score shown at
// concert pitch is written transposed by its transposition. No barline signs.
std::string score_to_braille(const Score& score, const BrailleOptions& options);

}  // namespace brevino
