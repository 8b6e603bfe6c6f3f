// Compact descriptions of measures for braille import and export tests.
#pragma once

#include <string>

#include "core/model/score.h"

namespace brevino::testing {

// "c4:q d#4+b3:8. r:h~" style: pitches (accidental as # or b) joined by "+",
// then the value (w h q 8 16 32 64, b for breve, l for longa), "." when
// dotted, "~" when a tie starts and "@5:4" for a tuplet; events separated by
// blanks.
inline std::string describe(const Measure& measure) {
    std::string out;
    for (const Event& event : measure.events) {
        if (!out.empty()) {
            out += ' ';
        }
        if (const Note* note = event.as_note()) {
            for (std::size_t i = 0; i < note->pitches.size(); ++i) {
                const Pitch& pitch = note->pitches[i];
                out += (i > 0 ? "+" : "") + std::string(1, pitch.step());
                out += pitch.accidental() > 0 ? std::string(pitch.accidental(), '#')
                                              : std::string(-pitch.accidental(), 'b');
                out += std::to_string(pitch.octave());
            }
        } else {
            out += "r";
        }
        constexpr const char* kValues[] = {"64", "32", "16", "8", "q", "h", "w", "b", "l"};
        out += std::string(":") + kValues[static_cast<int>(event.duration())];
        out += std::string(static_cast<std::size_t>(event.dots()), '.');
        if (const Note* note = event.as_note(); note != nullptr && note->is_grace()) {
            out += "(" + note->grace + ")";
        }
        if (const Note* note = event.as_note(); note != nullptr && note->tie_start) {
            out += "~";
        }
        if (event.tuplet_actual() != 1 || event.tuplet_normal() != 1) {
            out += "@" + std::to_string(event.tuplet_actual()) + ":" +
                   std::to_string(event.tuplet_normal());
        }
    }
    return out;
}

// The same note or rest as part of a tuplet of `actual` in the time of `normal`.
inline Event in_tuplet(const Event& event, int actual, int normal) {
    if (const Note* plain = event.as_note()) {
        Note note = *plain;
        note.tuplet_actual = actual;
        note.tuplet_normal = normal;
        return note;
    }
    Rest rest = event.rest();
    rest.tuplet_actual = actual;
    rest.tuplet_normal = normal;
    return rest;
}

inline std::string describe_hand(const Score& score, std::size_t staff, std::size_t measure) {
    return describe(score.staves[staff].voices[0].measures[measure]);
}

}  // namespace brevino::testing
