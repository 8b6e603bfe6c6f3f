// The program's first braille dialect, kept as the "brevino" profile: an
// octave sign before every note, chords as full notes, each voice framed by
// brackets, measure numbers between measures. The braille-editor text format
// falls back on it, since that editor reads it.
#pragma once

#include <cstddef>
#include <string>

#include "core/braille/braille_console.h"
#include "core/braille/braille_options.h"
#include "core/model/score.h"

namespace brevino {

// Every staff as a heading line "{number}. {name}" followed by its voices
// (each framed by the voice brackets, measures separated by blanks, joined by
// `voice_separator`), every line word-wrapped to the clamped line width, all
// joined by line feeds without a final one. A staff of a score shown at
// concert pitch is written transposed by its transposition. No barline signs.
std::string brevino_score_to_braille(const Score& score, const BrailleOptions& options);

// The staff `staff_index` as stored (no concert-pitch transposition, no
// heading): voices in brackets separated by one blank, measures separated by
// blanks and each followed by its barline sign, hard-wrapped so that no line
// holds more than the clamped line width. Throws std::out_of_range for an
// index outside the score's staves.
BrailleConsoleView brevino_staff_to_braille_console(const Score& score,
                                                    const BrailleOptions& options,
                                                    std::size_t staff_index);

}  // namespace brevino
