// LilyPond 2.24 source for a whole score: header, paper settings and one
// staff (or staff and tablature) per staff of the score, with its voices and
// lyrics.
#pragma once

#include <string>

#include "core/model/score.h"
#include "core/settings/settings_records.h"

namespace brevino {

// The complete LilyPond input for `score`: title, subtitle and composer (the
// authors) in the header, each only when not empty; paper size, orientation,
// staff size and page numbers from `settings`. Transposing staves show the
// stored (written) pitches, or the sounding ones when `score.concert_pitch`
// is set; the tablature styles add or use a tablature staff. A score without
// staves gives a document with the header only.
//
// Throws ValueError when the paper size is not one LilyPond knows (such as
// "a4", "a3", "letter", case ignored) or the staff size is outside 4..100.
std::string export_lilypond(const Score& score, const PrintSettings& settings = {});

}  // namespace brevino
