/*
 * Builds the console view of a staff, handing the BREVINO profile to its own function. Otherwise
 * the part is laid out as lines, and each place, given as line and column, becomes an offset into
 * the joined text.
 */
#include "core/braille/braille_console.h"

#include <vector>

#include "core/braille/brevino_braille.h"
#include "core/braille/standard_braille.h"

namespace brevino {

BrailleConsoleView staff_to_braille_console(const Score& score, const BrailleOptions& options,
                                            std::size_t staff_index) {
    if (braille_profile(options) == BrailleProfile::BREVINO) {
        return brevino_staff_to_braille_console(score, options, staff_index);
    }
    const BrailleLines lines = part_braille_lines(score, options, staff_index);
    std::vector<std::size_t> line_starts;
    std::size_t offset = 0;
    for (const std::u32string& line : lines.lines) {
        line_starts.push_back(offset);
        // The extra 1 counts the line feed: lines of 5 and 3 cells start at 0 and 6. The offsets
        // match only while the joined text has one character between lines.
        offset += line.size() + 1;
    }
    const auto position = [&](const CellPlace& place, std::size_t column) {
        return line_starts[place.line] + column;
    };
    BrailleConsoleView view;
    view.text = braille_lines_text(lines);
    for (const auto& [id, place] : lines.events) {
        view.event_ranges.emplace(
            id, std::make_pair(position(place, place.start), position(place, place.end)));
    }
    for (const auto& [index, place] : lines.measure_ends) {
        view.barline_positions.emplace(index, position(place, place.start));
    }
    return view;
}

}  // namespace brevino
