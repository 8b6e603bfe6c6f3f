// A player's part: one staff of a score as a score of its own, ready for
// `export_lilypond` or `save_musicxml`.
#pragma once

#include <string>

#include "core/model/score.h"

namespace brevino {

// The name a staff's part goes by: the staff's name, or, when a linked part
// definition lists the staff (the first one that does) under another name,
// "{part name} ({staff name})", such as "Klavír (pravá ruka)". An empty
// staff name gives the part's name alone.
//
// Throws std::invalid_argument "Staff index out of range" unless
// 0 <= staff_index < score.staves.size().
std::string staff_part_name(const Score& score, int staff_index);

// A score holding only `score.staves[staff_index]` (renumbered as staff 1)
// with the title, composer and tempo of the score. The subtitle names the
// part (`staff_part_name`), after the score's own subtitle when it has one
// ("Suita – Flétna"), since a part is printed and filed by its player's name.
// The part is always in written pitch (`concert_pitch` off), which is what
// a player of a transposing instrument reads; its mute and solo are cleared;
// part definitions and the stored braille source, which describe the whole
// score, are dropped.
//
// Throws std::invalid_argument "Staff index out of range" as above.
Score staff_part_score(const Score& score, int staff_index);

}  // namespace brevino
