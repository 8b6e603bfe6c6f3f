// Standard music braille of a whole score or of one part: the transcription
// steps joined (signs per staff, then the layout), the heading lines with
// title, composer, part names and signatures, and BRF pages.
#pragma once

#include <cstddef>
#include <string>

#include "core/braille/braille_layout.h"
#include "core/braille/braille_options.h"
#include "core/model/score.h"

namespace brevino {

// The part holding staff `staff_index` (both staves of a keyboard part, in
// the chosen keyboard format): its signature heading, centred, then its
// music. Throws std::out_of_range for an index outside the staves.
BrailleLines part_braille_lines(const Score& score, const BrailleOptions& options,
                                std::size_t staff_index);

// The whole score: title and composer centred (literary braille), then
// every part, headed by its name when the score has more than one.
BrailleLines score_braille_lines(const Score& score, const BrailleOptions& options);

// The lines joined by line feeds, without a final one.
std::string braille_lines_text(const BrailleLines& lines);

// The lines on braille pages of the clamped page length: every page ends
// with a line holding its page number at the right margin, and a form feed
// stands between pages. Lines are joined by line feeds.
std::string braille_pages_text(const BrailleLines& lines, const BrailleOptions& options);

}  // namespace brevino
