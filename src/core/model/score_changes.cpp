/*
 * Compares two scores by event identifier. Each score is indexed first, then walked in order and
 * looked up in the other's index, so the result lists follow score order and not the map's.
 */
#include "core/model/score_changes.h"

#include <string>
#include <unordered_map>

namespace brevino {
namespace {

template <typename Visit>
void for_each_event(const Score& score, Visit&& visit) {
    for (const Staff& staff : score.staves) {
        for (const Voice& voice : staff.voices) {
            for (const Measure& measure : voice.measures) {
                for (const Event& event : measure.events) {
                    visit(event);
                }
            }
        }
    }
}

// The pointers refer into `score`, which must outlive the map. For a repeated identifier, emplace
// keeps the first event.
std::unordered_map<std::string, const Event*> events_by_id(const Score& score) {
    std::unordered_map<std::string, const Event*> events;
    for_each_event(score, [&](const Event& event) { events.emplace(event.id(), &event); });
    return events;
}

}  // namespace

ScoreChanges score_changes(const Score& before, const Score& after) {
    ScoreChanges changes;
    const auto before_events = events_by_id(before);
    const auto after_events = events_by_id(after);
    for_each_event(after, [&](const Event& event) {
        const auto earlier = before_events.find(event.id());
        if (earlier == before_events.end()) {
            changes.added.push_back(event);
        } else if (!(*earlier->second == event)) {
            changes.changed.push_back(event);
        }
    });
    for_each_event(before, [&](const Event& event) {
        if (!after_events.contains(event.id())) {
            changes.removed.push_back(event);
        }
    });
    // The full comparison runs only when no event differs. An event moved to another measure with
    // equal contents is therefore reported here.
    changes.other = !changes.events_changed() && !(before == after);
    return changes;
}

}  // namespace brevino
