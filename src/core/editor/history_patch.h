// A compact form of an undo step: the voices that an edit reflowed, kept as
// what they hold apart from the newer step rather than as measures of their own.
//
// A reflow moves events between measures without changing them, so a voice
// before such an edit is the voice after it with other measure boundaries
// and a few other events. `compact_step` keeps exactly that (the older event
// counts, the older events where the two differ, and any older measure whose
// other fields differ) and drops the older measures; `expand_step` builds
// them again from the newer step. The expanded score equals the older one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/model/events.h"
#include "core/model/measure.h"
#include "core/model/score.h"

namespace brevino {

// One voice of the older score, from the first measure that differs from
// the newer voice on.
struct VoicePatch {
    std::size_t staff = 0;
    std::size_t voice = 0;
    // The first index where the measures differ, the older measure count and
    // the ends of the older and newer measures the patch stands for; later
    // measures are the very same in both.
    std::size_t first = 0;
    std::size_t older_count = 0;
    std::size_t older_end = 0;
    std::size_t newer_end = 0;
    // The event counts of the older measures from `first` on that differ
    // from the newer measure's at their index (or that the newer stretch
    // lacks), as (index, count) in index order: a reflow keeps most counts.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> other_counts{};
    // The older events of those measures, read one after the other, are the
    // newer ones with the stretch between a common start of `prefix` and a
    // common end of `suffix` events replaced by `middle`.
    std::size_t prefix = 0;
    std::size_t suffix = 0;
    std::vector<Event> middle{};
    // Older measures (without their events) whose other fields differ from
    // the newer measure at their index, or that the newer voice lacks.
    std::vector<std::pair<std::size_t, Measure>> own_measures{};
};

struct StepPatch {
    std::vector<VoicePatch> voices{};
    // What the older score holds apart from the newer one besides the
    // patched voices.
    std::size_t held_bytes = 0;
};

// Replaces, in `older`, the measures of every voice that differs from its
// counterpart in `newer` in many measures by a patch, and returns the
// patches. Voices with small changes stay as they are (they share most of
// their measures with `newer` already).
StepPatch compact_step(Score& older, const Score& newer);

// Gives the voices of `older` that `patch` took their measures back, built
// from `newer` (the very score `compact_step` was given).
void expand_step(Score& older, const StepPatch& patch, const Score& newer);

// An estimate of the memory the patches hold.
std::size_t patch_bytes(const StepPatch& patch);

}  // namespace brevino
