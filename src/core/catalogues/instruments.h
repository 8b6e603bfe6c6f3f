// The instrument catalogue: the 128 General MIDI melodic programs with Czech
// and English names in their 16 families, and the questions asked about a
// program: its name, default clef and transposition, how a guitar is
// written, and which program a free-text staff name most likely means.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace brevino {

// One General MIDI melodic program.
struct Instrument {
    int program;                // 0..127, also its position in INSTRUMENTS
    std::string_view category;  // a key of CATEGORY_LABELS
    std::string_view name_cs;
    std::string_view name_en;

    // The Czech name for "cs", the English name for any other language.
    std::string_view name(std::string_view language) const;
};

// One instrument family with its labels.
struct CategoryLabel {
    std::string_view key;
    std::string_view label_cs;
    std::string_view label_en;
};

// The 16 families in General MIDI order; family i holds programs 8i..8i+7.
extern const std::array<CategoryLabel, 16> CATEGORY_LABELS;

// All 128 instruments in program order: INSTRUMENTS[p].program == p.
extern const std::array<Instrument, 128> INSTRUMENTS;

// The family's Czech label for "cs", its English label otherwise. Throws
// std::invalid_argument "Unknown instrument category: {category}" for a key
// outside CATEGORY_LABELS.
std::string_view category_label(std::string_view category, std::string_view language);

// The 8 instruments of the family in program order; empty for an unknown key.
std::span<const Instrument> instruments_in_category(std::string_view category);

// The instrument with `program`, clamped to 0..127 first (never throws).
const Instrument& instrument_by_program(int program);

// "bass" for the basses (32..39), cello (42), contrabass (43), tuba (58) and
// bassoon (70); "treble" for every other number, in range or not.
std::string_view default_clef(int program);

// The written-to-sounding interval in semitones a new staff of the program
// gets (sounding = written + this); 0 for programs without one.
int default_transposition(int program);

// 1 for the guitars (24..31), whose sounding pitch is written an octave
// higher, else 0.
int written_octave_shift(int program);

// `clef` with "_8" appended for the guitars (24..31), else `clef` unchanged.
std::string notation_clef(std::string_view clef, int program);

// The program a free-text instrument or staff name means: an exact match of
// a catalogue name in either language after normalized_name, else the first
// of a fixed list of aliases found inside the normalised name, else 0 (also
// for empty text).
int infer_program(std::string_view name);

}  // namespace brevino
