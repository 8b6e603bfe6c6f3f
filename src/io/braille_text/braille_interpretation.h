// Giving the tokens of one hand of one measure their values and pitches.
//
// Internal to the braille importer. A note cell names one of two values and
// short notes may show their value on the first of a group only, so the
// exact reading searches for the assignment that fills the measure exactly,
// preferring long values; the lenient reading is the fallback that always
// gives a full measure.
#pragma once

#include <optional>
#include <vector>

#include "core/model/duration.h"
#include "core/model/events.h"
#include "core/model/fraction.h"
#include "io/braille_text/braille_lexer.h"

namespace brevino {

enum class BrailleHand { RIGHT, LEFT };

// The two values a note cell of `family` stands for: whole or 16th, half or
// 32nd, quarter or 64th, eighth or 64th.
Duration family_large_value(BrailleFamily family);
Duration family_small_value(BrailleFamily family);
// The value of a grace note of `family`: the eighth and quarter as written,
// the whole and half families as their short values (16th, 32nd).
Duration grace_value(BrailleFamily family);

// One token's chosen value; skipped optional tokens are left out.
struct ReadToken {
    const BrailleToken* token;
    Duration value;
};

// The reading that fills `capacity` exactly: the largest harmonic mean of the
// token lengths, then the fewest optional tokens left out, then the first in
// the order "leave out, large value, small value, group". Nothing when no
// reading fills the measure, and also (as a bound on the work) when the
// measure is far larger than any real one.
std::optional<std::vector<ReadToken>> exact_reading(const std::vector<BrailleToken>& tokens,
                                                    const Fraction& capacity);

// The events of an exact reading, with octaves placed by the nearest-octave
// rule from the hand's default octave.
std::vector<Event> reading_to_events(const std::vector<ReadToken>& reading, BrailleHand hand);

// The lenient reading: small values (eighth for the eighth family), tokens
// that would overflow left out, each note in its explicit or the default
// octave, the rest of the capacity filled with rests.
std::vector<Event> lenient_events(const std::vector<BrailleToken>& tokens, const Fraction& capacity,
                                  BrailleHand hand);

// The exact reading's events when there is one, else the lenient reading's.
std::vector<Event> read_hand(const std::vector<BrailleToken>& tokens, const Fraction& capacity,
                             BrailleHand hand);

}  // namespace brevino
