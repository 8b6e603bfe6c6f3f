// What differs between two scores besides their events: the tempo, the
// header texts, the staves' settings, the signs written at measures. Undo
// and redo name a step by it when the step changed no note or rest.
#pragma once

#include <vector>

#include "core/model/score.h"

namespace brevino {

// In the order they are named.
enum class ScoreAspect {
    TEMPO,
    PROPERTIES,  // title, subtitle, authors
    STAVES,      // staves added, removed, moved, or a staff's name, sound, notation, mix
    VOICES,      // voices added or removed
    MEASURES,    // measures added or removed
    CLEF,
    KEY_SIGNATURE,
    TIME_SIGNATURE,
    PICKUP,
    BARLINE,
    VOLTA,
    NAVIGATION,
    PARTS,
    CONCERT_PITCH,
};

// Each aspect in which `before` and `after` differ, once, in enum order;
// empty for equal scores and for scores that differ only in their events
// or in what no aspect names (the stored braille source). Measures are
// compared up to the shorter voice; the count itself is MEASURES.
std::vector<ScoreAspect> changed_aspects(const Score& before, const Score& after);

}  // namespace brevino
