#include "core/model/score_changes.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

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

// A note that reflow cut at barlines, as one: its first piece and the tied
// pieces after it, which only this score has. (Later edits may move the
// pieces off the barline: entering one event after another, each cut that
// pushed music on stays.)
struct SplitNote {
    const Event* head = nullptr;
    Fraction length;
    std::vector<std::string> pieces;  // identifiers of the pieces after the first
};

// Whether `next` goes on with `previous`, as the pieces of a cut note do.
bool continues(const Note& previous, const Note& next) {
    return previous.tie_start && next.tie_stop && previous.pitches == next.pitches;
}

// Notes of `score` cut into tied pieces that `other` does not know, by the
// first piece's identifier.
std::unordered_map<std::string, SplitNote> split_notes(
    const Score& score, const std::unordered_map<std::string, const Event*>& other) {
    std::unordered_map<std::string, SplitNote> splits;
    for (const Staff& staff : score.staves) {
        for (const Voice& voice : staff.voices) {
            const Event* head = nullptr;  // first piece of the note last met
            const Note* last = nullptr;   // that note's latest piece
            for (const Measure& measure : voice.measures) {
                for (const Event& event : measure.events) {
                    const Note* note = event.as_note();
                    if (head != nullptr && note != nullptr && continues(*last, *note) &&
                        !other.contains(event.id())) {
                        SplitNote& split = splits[head->id()];
                        if (split.pieces.empty()) {
                            split.head = head;
                            split.length = head->length();
                        }
                        split.length = split.length + event.length();
                        split.pieces.push_back(event.id());
                        last = note;
                    } else {
                        head = note != nullptr ? &event : nullptr;
                        last = note;
                    }
                }
            }
        }
    }
    return splits;
}

// Whether `whole` in one score is `split` in the other: the same pitches
// over the same length, only cut at barlines.
bool same_note(const Event& whole, const SplitNote& split) {
    const Note* whole_note = whole.as_note();
    const Note* head_note = split.head->as_note();
    return whole_note != nullptr && head_note != nullptr &&
           whole_note->pitches == head_note->pitches && whole.length() == split.length;
}

}  // namespace

ScoreChanges score_changes(const Score& before, const Score& after) {
    ScoreChanges changes;
    const auto before_events = events_by_id(before);
    const auto after_events = events_by_id(after);
    // An edit that pushes music over a barline cuts notes into tied
    // pieces, and its undo joins them again: the user changed neither them
    // nor their pieces, so neither is counted as added, removed or changed.
    const auto split_after = split_notes(after, before_events);
    const auto split_before = split_notes(before, after_events);
    std::unordered_set<std::string> pieces;
    std::unordered_set<std::string> unchanged;
    const auto fold = [&](const std::unordered_map<std::string, SplitNote>& splits,
                          const std::unordered_map<std::string, const Event*>& other) {
        for (const auto& [id, split] : splits) {
            const auto whole = other.find(id);
            if (whole == other.end()) {
                // A note the edit added (or its undo removed) that lies over
                // a barline is one note, not one per measure.
                pieces.insert(split.pieces.begin(), split.pieces.end());
            } else if (same_note(*whole->second, split)) {
                pieces.insert(split.pieces.begin(), split.pieces.end());
                unchanged.insert(id);
            }
        }
    };
    fold(split_after, before_events);
    fold(split_before, after_events);
    for_each_event(after, [&](const Event& event) {
        const auto earlier = before_events.find(event.id());
        if (earlier == before_events.end()) {
            if (!pieces.contains(event.id())) {
                changes.added.push_back(event);
            }
        } else if (!(*earlier->second == event) && !unchanged.contains(event.id())) {
            changes.changed.push_back(event);
        }
    });
    for_each_event(before, [&](const Event& event) {
        if (!after_events.contains(event.id()) && !pieces.contains(event.id())) {
            changes.removed.push_back(event);
        }
    });
    changes.other = !changes.events_changed() && !(before == after);
    return changes;
}

}  // namespace brevino
