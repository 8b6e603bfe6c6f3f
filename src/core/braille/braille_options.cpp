/*
 * Limits the requested line width: 5 becomes 10, 200 becomes 80.
 */
#include "core/braille/braille_options.h"

#include <algorithm>

namespace brevino {

int braille_line_width(const BrailleOptions& options) {
    return std::clamp(options.cells_per_line, 10, 80);
}

}  // namespace brevino
