// Scores and helpers shared by the output integration tests.
#pragma once

#include "../output/output_test_support.h"
#include "core/model.h"

namespace brevino::testing {

inline const std::filesystem::path SMALL_SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";

inline Note quarter(const char* step, std::vector<std::string> dynamics = {}) {
    return Note(NoteFields{.pitches = {Pitch(step[0], 4)}, .dynamics = std::move(dynamics)});
}

inline Measure whole_note(const char* step, int octave) {
    Measure measure;
    measure.events = {Note({Pitch(step[0], octave)}, Duration::WHOLE)};
    return measure;
}

// "Etuda č. 1" at 90 quarter notes a minute: a violin (program 40, volume 90,
// pan 20) plays c d e f (the c marked p) twice over a repeat, then g a in
// halves.
inline Score violin_with_repeat() {
    Measure first;
    first.events = {quarter("c", {"p"}), quarter("d"), quarter("e"), quarter("f")};
    first.end_barline = "repeat_end";
    Measure second{.number = 2};
    second.events = {Note({Pitch('g', 4)}, Duration::HALF), Note({Pitch('a', 4)}, Duration::HALF)};
    Score score{.title = "Etuda č. 1", .tempo_bpm = 90};
    score.staves.clear();
    score.staves.push_back(Staff(StaffFields{.name = "Housle",
                                             .voices = {Voice(1, {first, second})},
                                             .midi_program = 40,
                                             .volume = 90,
                                             .pan = 20}));
    return score;
}

}  // namespace brevino::testing
