// How much memory one step of the undo history holds.
#pragma once

#include <cstddef>

#include "core/model/score.h"

namespace brevino {

// An estimate of the bytes two versions of a score do not share: the
// measures (with their event lists) that one holds and the other does not,
// and the tables of the voices around them. Parts shared by both (found by
// identity, so without comparing values) cost nothing, which makes the
// estimate cost in proportion to the change.
std::size_t bytes_apart(const Score& older, const Score& newer);

}  // namespace brevino
