// Lexing one hand of one measure of Everest braille music into tokens.
//
// Internal to the braille importer. The text is Everest (lower case is
// applied here); every input gives a token list, characters that mean
// nothing here are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevino {

// The four note-cell families; each names a large and a small value.
enum class BrailleFamily { WHOLE, HALF, QUARTER, EIGHTH };

struct BrailleInterval {
    int steps = 0;  // diatonic steps from the main note, 1 (second) to 7 (octave)
    int accidental = 0;
    std::optional<int> octave;
};

struct BrailleToken {
    std::optional<char> step;  // nothing for a rest
    BrailleFamily family = BrailleFamily::QUARTER;
    std::optional<int> octave;
    std::optional<int> accidental;
    bool dotted = false;
    bool double_dotted = false;  // implies `dotted`
    bool tie_start = false;
    // ACCIACCATURA or APPOGGIATURA for a grace note, which takes no time.
    std::string grace{};
    std::vector<BrailleInterval> intervals;
    bool optional = false;  // the quarter rest "8", which may be left out
    // The tuplet this note or rest belongs to: 1:1 outside a tuplet.
    int tuplet_actual = 1;
    int tuplet_normal = 1;

    bool is_note() const { return step.has_value(); }
};

std::vector<BrailleToken> lex_braille_hand(std::string_view text);

}  // namespace brevino
