/*
 * Turns raw braille options into usable values: sizes are clamped to fixed ranges and the code
 * name is mapped to a profile.
 */
#include "core/braille/braille_options.h"

#include <algorithm>

namespace brevino {

// A width of 0 becomes 10, and 200 becomes 80.
int braille_line_width(const BrailleOptions& options) {
    return std::clamp(options.cells_per_line, 10, 80);
}

int braille_page_length(const BrailleOptions& options) {
    return std::clamp(options.lines_per_page, 5, 100);
}

BrailleProfile braille_profile(const BrailleOptions& options) {
    if (options.code == "czech") {
        return BrailleProfile::CZECH;
    }
    if (options.code == "german") {
        return BrailleProfile::GERMAN;
    }
    if (options.code == "english") {
        return BrailleProfile::ENGLISH;
    }
    if (options.code == "brevino") {
        return BrailleProfile::BREVINO;
    }
    // Unknown or empty codes end here; matching is case-sensitive.
    return BrailleProfile::INTERNATIONAL;
}

}  // namespace brevino
