// The presentation choices that music-braille transcription reads.
//
// The same four fields (with the same defaults) are part of the user's braille
// settings; the application copies them into this record when it asks for a
// transcription, so the braille code does not depend on the settings module.
#pragma once

#include <string>

namespace brevino {

struct BrailleOptions {
    int cells_per_line = 40;  // used clamped to 10..80
    bool show_octave_signs = true;
    bool show_measure_numbers = true;
    std::string voice_separator = " ";  // between the voices of a staff (whole-score text only)
};

// `cells_per_line` clamped to 10..80.
int braille_line_width(const BrailleOptions& options);

}  // namespace brevino
