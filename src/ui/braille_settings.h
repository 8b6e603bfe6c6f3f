// The user's braille settings as the options of the braille transcription.
#pragma once

#include "core/braille/braille_options.h"
#include "core/settings/settings_records.h"

namespace brevino {

// `language` (the interface language) chooses the literary table for words.
inline BrailleOptions braille_options(const BrailleSettings& settings,
                                      const std::string& language = "en") {
    return BrailleOptions{.cells_per_line = settings.cells_per_line,
                          .show_octave_signs = settings.show_octave_signs,
                          .show_measure_numbers = settings.show_measure_numbers,
                          .voice_separator = settings.voice_separator,
                          .code = settings.code,
                          .lines_per_page = settings.lines_per_page,
                          .chord_direction = settings.chord_direction,
                          .keyboard_format = settings.keyboard_format,
                          .language = language,
                          .show_clef_signs = settings.show_clef_signs};
}

}  // namespace brevino
