// The timeline of one voice of a score (notes laid out along the performance
// order, ties merged, ornaments realised) and the merge of several such
// timelines into one. The building blocks of `score_events`.
#pragma once

#include <vector>

#include "core/model/fraction.h"
#include "core/model/score.h"
#include "playback/playback_event.h"

namespace brevino {

// What every voice's walk through the order shares.
struct TimelineLayout {
    const std::vector<int>& order;        // measure indices in performance order
    const CowVector<Measure>* reference;  // measures giving slot lengths; null: none
    double whole_seconds;                 // seconds per whole note
    bool single_measure;                  // one measure alone, laid out from 0
    Fraction start_offset;                // the timeline's 0 inside the first measure
};

// The events of one voice in time order (unless ornament stages stretched to
// their minimum length run past the next note). The indices must be valid.
std::vector<PlaybackEvent> voice_timeline(const TimelineLayout& layout, const Staff& staff,
                                          int staff_index, int voice_index);

// One timeline from several; at equal starts an earlier run's event comes
// first, and within a run the order is kept.
std::vector<PlaybackEvent> merge_by_start(std::vector<std::vector<PlaybackEvent>> runs);

}  // namespace brevino
