// What tells two versions of a score apart, as a user names it: the notes
// and rests one has and the other lacks, and those both have in different
// forms. The window uses it to say what an undo or redo changed.
#pragma once

#include <vector>

#include "core/model/events.h"
#include "core/model/score.h"

namespace brevino {

struct ScoreChanges {
    // Events of `after` whose identifier `before` lacks, in score order.
    std::vector<Event> added{};
    // Events of `before` whose identifier `after` lacks, in score order.
    std::vector<Event> removed{};
    // Events of both with the same identifier and different contents, as
    // they are in `after`.
    std::vector<Event> changed{};
    // The scores differ in something other than their events (staves,
    // signatures, marks, header texts, settings) and no event changed.
    bool other = false;

    bool events_changed() const { return !added.empty() || !removed.empty() || !changed.empty(); }
};

// The changes that turn `before` into `after`; all empty for equal scores.
ScoreChanges score_changes(const Score& before, const Score& after);

}  // namespace brevino
