// The whole score as music braille, for export and BRF files.
#pragma once

#include <string>

#include "core/braille/braille_options.h"
#include "core/model/score.h"

namespace brevino {

// The score in the profile the options name: standard music braille (title,
// parts, signatures, measures laid out on lines of the clamped width, joined
// by line feeds without a final one), or, for the "brevino" profile, the
// program's first dialect (see brevino_braille.h).
std::string score_to_braille(const Score& score, const BrailleOptions& options);

// The same on braille pages (page numbers at each page's foot, a form feed
// between pages), the form BRF files take; the "brevino" profile has no
// pages and gives the text above.
std::string score_to_braille_pages(const Score& score, const BrailleOptions& options);

}  // namespace brevino
