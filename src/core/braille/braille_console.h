// The music-braille view of one staff for the console, hard-wrapped, with the
// text positions of every event and barline so that the caret (and with it a
// braille display) can be put on the object being read.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/braille/braille_options.h"
#include "core/model/score.h"

namespace brevino {

// Positions count characters (code points) of `text`, not bytes; the text
// holds only braille cells, blanks and line feeds, each one character.
struct BrailleConsoleView {
    std::string text;  // UTF-8
    // Event id to (start, end); end is just after the event's last cell.
    std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> event_ranges;
    // Measure index (from 0) to where its barline sign begins (first voice).
    std::map<int, std::size_t> barline_positions;
};

// The part holding staff `staff_index` in the profile the options name: in
// standard music braille its signature heading and its measures laid out on
// lines (bar-over-bar for a keyboard part), with the place of every event
// and the end of every measure; in the "brevino" profile the old hard-wrapped
// view (see brevino_braille.h). `barline_positions` holds the position just
// after each measure's last cell. Throws std::out_of_range for an index
// outside the score's staves.
BrailleConsoleView staff_to_braille_console(const Score& score, const BrailleOptions& options,
                                            std::size_t staff_index);

}  // namespace brevino
