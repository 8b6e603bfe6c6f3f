// Words inside and around music braille: titles, part names and headings in
// literary braille (through liblouis, with the table of the profile or the
// interface language), and the short words after a music word sign
// (dynamics, "rit.") uncontracted, with the period as dot 3.
#pragma once

#include <string>
#include <string_view>

#include "core/braille/braille_options.h"

namespace brevino {

// `text` in uncontracted literary braille: Czech for "cs" (or the Czech
// profile), German for the German profile, else English. Cells outside the
// six dots are reduced to them; characters the table lacks come out as
// its own placeholder.
std::u32string literary_cells(std::string_view text, const BrailleOptions& options);

// A word after the music word sign: letters a to z as themselves (lower
// case), "." as dot 3, "!" as dots 235, other characters as literary braille.
std::u32string music_word_cells(std::string_view word);

}  // namespace brevino
