// Reading the signs of one measure of music braille (the cells between two
// bar lines of one hand or staff) into notes, rests and measure signs, by
// the sign tables the transcription writes with.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/braille/read_measure.h"

namespace brevino {

// The cells of a measure with the place of each in the source text.
struct PlacedCells {
    std::u32string cells{};
    std::vector<SourceCell> places{};

    void append(char32_t cell, SourceCell place) {
        cells.push_back(cell);
        places.push_back(place);
    }
    void append(const PlacedCells& other) {
        cells += other.cells;
        places.insert(places.end(), other.places.begin(), other.places.end());
    }
    bool empty() const { return cells.empty(); }
    SourceCell place_at(std::size_t index) const {
        if (places.empty()) {
            return {};
        }
        return places[std::min(index, places.size() - 1)];
    }
};

// Throws BrailleReadError "braille_standard_unknown_sign" at the first cell
// that is no sign where it stands. Blanks inside (word expressions of
// several words) are allowed.
ReadMeasure read_measure_signs(const PlacedCells& measure);

// The letters of a run of letter cells (a to z), or nothing when a cell is
// no letter.
std::optional<std::string> letters_of(std::u32string_view cells);

}  // namespace brevino
