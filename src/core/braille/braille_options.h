// The presentation choices that music-braille transcription reads.
//
// The same fields (with the same defaults) are part of the user's braille
// settings; the application copies them into this record when it asks for a
// transcription, so the braille code does not depend on the settings module.
#pragma once

#include <string>

namespace brevino {

// The rule sets a transcription can follow. The national profiles are the
// international code with their own literary tables and the few signs and
// formats their codes choose differently; BREVINO is this program's first,
// compact dialect (an octave sign on every note, voices in brackets), kept
// for readers used to it.
enum class BrailleProfile { INTERNATIONAL, CZECH, GERMAN, ENGLISH, BREVINO };

struct BrailleOptions {
    int cells_per_line = 40;  // used clamped to 10..80
    bool show_octave_signs = true;
    bool show_measure_numbers = true;
    std::string voice_separator = " ";  // between the voices of a staff (Brevino profile only)
    // "international", "czech", "german", "english" or "brevino"; any other
    // value reads as "international".
    std::string code = "international";
    int lines_per_page = 25;  // used clamped to 5..100; BRF pages
    // Which note of a chord is written: "by_part" (the top note in treble
    // and right-hand parts, the bottom one in bass and left-hand parts),
    // "down" (always the top) or "up" (always the bottom).
    std::string chord_direction = "by_part";
    // How the staves of a keyboard part stand: "bar_over_bar",
    // "section_by_section" or "line_by_line".
    std::string keyboard_format = "bar_over_bar";
    // The language of words (titles, names, text marks): "cs" or "en".
    std::string language = "en";
    // Clef signs at the start of each staff and where the clef changes
    // (braille pitch does not depend on them, so they are left out unless
    // asked for).
    bool show_clef_signs = false;
};

// `cells_per_line` clamped to 10..80.
int braille_line_width(const BrailleOptions& options);
// `lines_per_page` clamped to 5..100.
int braille_page_length(const BrailleOptions& options);
// The profile `options.code` names.
BrailleProfile braille_profile(const BrailleOptions& options);

}  // namespace brevino
