// Navigation marks from the words of a measure: "Segno", "Coda", "Fine" and
// the jumps "D.C.", "D.S. al Fine", "To Coda"... Matching is by whole words
// (full stops separate words, "D.C." and "DC" both count), so ordinary words that merely contain
// the letters ("hands", "winds", "odchod", "refined") give nothing.
#pragma once

#include <string>
#include <string_view>

namespace brevino {

// "segno", "coda", "fine" or "" from the words and rehearsal texts of a
// measure, joined with blanks (any case).
std::string navigation_marker_from_words(std::string_view text);

// "", "dc", "ds", "to_coda", "dc_al_coda", "dc_al_fine", "ds_al_coda" or
// "ds_al_fine" from the words of a measure, joined with blanks (any case).
std::string navigation_jump_from_words(std::string_view text);

}  // namespace brevino
