// What the console shows: the notation view, the braille view of the
// cursor's staff, the editable typesetting source, or (in the console's
// place) the print view with the typeset pages.
#pragma once

#include <ostream>
#include <string_view>

namespace brevino {

enum class ConsoleMode { NOTATION, BRAILLE, LILYPOND, PRINT };

// The mode's word in the diagnostic log and in test output ("notation",
// "braille", "lilypond", "print").
constexpr std::string_view console_mode_name(ConsoleMode mode) {
    switch (mode) {
        case ConsoleMode::BRAILLE:
            return "braille";
        case ConsoleMode::LILYPOND:
            return "lilypond";
        case ConsoleMode::PRINT:
            return "print";
        case ConsoleMode::NOTATION:
            break;
    }
    return "notation";
}

inline std::ostream& operator<<(std::ostream& out, ConsoleMode mode) {
    return out << console_mode_name(mode);
}

}  // namespace brevino
