// The rules by which braille readers place a written note: the octave an
// unmarked note takes from the note before it, the accidental the key
// implies, and the pitch an interval sign names from a chord's written note.
#pragma once

#include "core/model/pitch.h"

namespace brevino {

// Steps counted on the staff: octave * 7 + the step's place from c.
int diatonic_number(char step, int octave);
Pitch pitch_of_diatonic(int number, int accidental);

// The octave of an unmarked note of `step` after `previous`: a second or
// third away in either direction, else (a fourth or fifth, which would be
// marked if it left the octave) the previous note's octave. Clamped to 0..9.
int nearest_octave(const Pitch& previous, char step);

// The accidental of `step` under a key of `fifths` (-7..7).
int key_accidental(char step, int fifths);

// The diatonic number of the chord note an interval sign of `distance`
// (1 a second .. 7 an octave) names from the written note at `written`,
// beyond the chord's previous note `neighbour`, downward or upward.
int interval_target(int written, int neighbour, int distance, bool upward);

}  // namespace brevino
