// The second step of standard music braille: the measures of a part placed
// on braille lines in a format (paragraphs for one staff; bar-over-bar,
// line-by-line or section-by-section for keyboard music) within the cells
// per line, with measure numbers at line starts and the music hyphen where a
// measure must break, keeping the place of every event's cells.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/braille/braille_options.h"
#include "core/braille/staff_signs.h"

namespace brevino {

struct CellPlace {
    std::size_t line = 0;
    std::size_t start = 0;  // column of the first cell
    std::size_t end = 0;    // column just after the last cell
};

// Lines of braille cells and blanks (U+2800) and where every event and the
// end of every measure stands on them.
struct BrailleLines {
    std::vector<std::u32string> lines{};
    std::unordered_map<std::string, CellPlace> events{};
    // Measure index to the place just after its last cell (first staff).
    std::unordered_map<int, CellPlace> measure_ends{};

    // Appends `other` below these lines.
    void append(BrailleLines other);
    // One line of its own.
    void add_line(std::u32string line);
};

// One staff in paragraph form: the measure number at the start, runover
// lines indented by two cells.
BrailleLines paragraph_layout(const StaffBraille& staff, const BrailleOptions& options,
                              const std::u32string& prefix = {});

// Two staves of one keyboard part: bar-over-bar parallels, line-by-line
// parallels (each hand's measures running on without shared columns), or
// sections of several measures one hand after the other.
BrailleLines keyboard_layout(const StaffBraille& right, const StaffBraille& left,
                             const BrailleOptions& options);

// `text` centred on a line of the width (not padded on the right).
std::u32string centred(const std::u32string& text, int width);

// `text` on lines of at most `width` cells, broken at blanks (a word longer
// than a line is cut); one empty line for an empty text.
std::vector<std::u32string> wrapped_words(const std::u32string& text, int width);

}  // namespace brevino
