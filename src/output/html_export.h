// The score as a self-contained, accessible HTML page for reading in a
// browser with a screen reader or braille display: headings for the score,
// each staff and each voice, every measure as a line of the announcer's
// short note names, and the braille transcription in Unicode braille.
#pragma once

#include <string>
#include <string_view>

#include "core/braille/braille_options.h"
#include "core/model/score.h"

namespace brevino {

// The HTML5 document (UTF-8, no external resources, line feeds). `language`
// "cs" writes the page's own words and the note names in Czech, any other
// language in English; the page's lang attribute says which. Every text
// taken from the score is escaped (`html_escape`). The measures of a
// transposing staff are named at sounding pitch when `score.concert_pitch`
// is set, as the braille is; `options` shape the braille transcription.
// A score without a title is titled "Bez názvu" / "Untitled". Never throws
// for a valid score.
std::string export_html(const Score& score, const BrailleOptions& options,
                        std::string_view language = "cs");

}  // namespace brevino
