/*
 * Keeps the set of selected event ids, either grown as a time range from a fixed anchor or taken
 * from a whole voice, staff or score, and turns it back into places, notes and events. A range
 * step goes through _begin_range, which continues or restarts the range, then _extend_range, which
 * moves the far end and the cursor, and last _select_time_range, which rebuilds the ids from both
 * ends. The selection holds ids and no positions, so the readers at the end search the score again
 * on each call.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/editor/editor.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// A range moves one candidate at a time, so a zero or a larger step is refused before the
// selection is touched.
void check_amount(int amount) {
    if (amount != 1 && amount != -1) {
        throw std::invalid_argument("Unsupported selection amount: " + std::to_string(amount));
    }
}

// Adds the identifiers of every event of `voice` that overlaps the time range
// [lower, upper). Measures wholly before the range are passed by their
// capacity alone, and the walk stops at the first measure after it.
void select_overlapping(const Voice& voice, const Fraction& lower, const Fraction& upper,
                        std::unordered_set<std::string>& ids) {
    Fraction start;
    for (const Measure& measure : voice.measures) {
        if (start >= upper) {
            return;
        }
        const Fraction capacity = measure.capacity();
        if (start + capacity > lower) {
            Fraction time = start;
            for (const Event& event : measure.events) {
                const Fraction end = time + event.length();
                // Both comparisons are strict, so touching the range is not enough: for the range
                // 1/4 to 1/2 in a measure of quarters, the first ends at 1/4 and stays out, the
                // second is taken, and the third starts at 1/2 and stays out.
                if (time < upper && end > lower) {
                    ids.insert(event.id());
                }
                time = end;
            }
        }
        // The next measure starts after the full capacity, even when the events here fill only
        // part of it.
        start += capacity;
    }
}

}  // namespace

// Continues the range only if unit, scope and the cursor's staff are unchanged and both ends are
// set. Otherwise a new range of zero length begins at `start`. The staff is compared for the scope
// "score" too.
void Editor::_begin_range(const std::string& unit, bool all_staves, const Fraction& start) {
    const std::string scope = all_staves ? "score" : "staff";
    if (selection_.unit == unit && selection_.scope == scope && selection_.staff == cursor_.staff &&
        selection_.anchor && selection_.extent) {
        return;
    }
    clear_selection();
    selection_.anchor = start;
    selection_.extent = start;
    selection_.unit = unit;
    selection_.scope = scope;
    selection_.staff = cursor_.staff;
}

// Moves the extent to the nearest candidate strictly beyond it while the anchor stays. With
// candidates 0, 1/4, 1/2 and the extent at 1/4, +1 gives 1/2 and -1 gives 0. The extent need not
// be a candidate: from 3/8 the same steps give 1/2 and 1/4. Both ends must be set, which
// _begin_range sees to.
int Editor::_extend_range(int amount, const std::vector<Fraction>& candidates) {
    // `candidates` is ascending.
    const Fraction extent = *selection_.extent;
    std::optional<Fraction> next;
    if (amount > 0) {
        const auto found = std::upper_bound(candidates.begin(), candidates.end(), extent);
        if (found != candidates.end()) {
            next = *found;
        }
    } else {
        const auto found = std::lower_bound(candidates.begin(), candidates.end(), extent);
        if (found != candidates.begin()) {
            next = *(found - 1);
        }
    }
    // With no candidate left in that direction, the extent and the cursor stay, but the ids are
    // still rebuilt and counted.
    if (next) {
        selection_.extent = *next;
        _set_cursor_at_boundary(*next);
    }
    _select_time_range();
    return static_cast<int>(selection_.selected_event_ids.size());
}

int Editor::extend_selection_by_event(int amount, bool all_staves) {
    check_amount(amount);
    _begin_range("event", all_staves, _cursor_position());
    std::vector<Fraction> times;
    for (const auto& [time, place] : _cursor_boundaries()) {
        times.push_back(time);
    }
    return _extend_range(amount, times);
}

int Editor::extend_selection_by_measure(int amount, bool all_staves) {
    check_amount(amount);
    const Voice& current = voice();
    _begin_range("measure", all_staves, _measure_start(current, cursor_.measure));
    std::vector<Fraction> starts;
    starts.reserve(current.measures.size() + 1);
    Fraction start;
    for (const Measure& measure : current.measures) {
        starts.push_back(start);
        start += measure.capacity();
    }
    // The end of the last measure is a candidate as well; without it the range could not take in
    // that measure.
    starts.push_back(start);
    return _extend_range(amount, starts);
}

// Starts from an empty set each time, so a step back towards the anchor drops events again.
void Editor::_select_time_range() {
    selection_.selected_event_ids.clear();
    // Equal ends select nothing, but they stay set, so the next step still grows from the same
    // anchor.
    if (!selection_.anchor || !selection_.extent || *selection_.anchor == *selection_.extent) {
        return;
    }
    // The extent may lie on either side of the anchor.
    const Fraction lower = std::min(*selection_.anchor, *selection_.extent);
    const Fraction upper = std::max(*selection_.anchor, *selection_.extent);
    for (const VoiceAddress& address : _voice_addresses()) {
        if (selection_.scope == "score" || address.staff == selection_.staff) {
            select_overlapping(_voice_at(address.staff, address.voice), lower, upper,
                               selection_.selected_event_ids);
        }
    }
}

namespace {

void add_all(const Voice& voice, std::unordered_set<std::string>& ids) {
    for (const Measure& measure : voice.measures) {
        for (const Event& event : measure.events) {
            ids.insert(event.id());
        }
    }
}

}  // namespace

int Editor::select_all() {
    clear_selection();
    // Counting first lets the set reserve its room once instead of rehashing as it grows.
    std::size_t count = 0;
    for (const VoiceAddress& address : _voice_addresses()) {
        for (const Measure& measure : _voice_at(address.staff, address.voice).measures) {
            count += measure.events.size();
        }
    }
    selection_.selected_event_ids.reserve(count);
    for (const VoiceAddress& address : _voice_addresses()) {
        add_all(_voice_at(address.staff, address.voice), selection_.selected_event_ids);
    }
    // This unit differs from "event" and "measure", so a later extension starts a new range
    // instead of continuing this one.
    selection_.unit = "all";
    selection_.scope = "score";
    return static_cast<int>(selection_.selected_event_ids.size());
}

int Editor::select_voice() {
    clear_selection();
    add_all(voice(), selection_.selected_event_ids);
    selection_.unit = "all";
    selection_.scope = "voice";
    return static_cast<int>(selection_.selected_event_ids.size());
}

int Editor::select_staff() {
    clear_selection();
    for (const Voice& voice : staff().voices) {
        add_all(voice, selection_.selected_event_ids);
    }
    selection_.unit = "all";
    selection_.scope = "staff";
    selection_.staff = cursor_.staff;
    return static_cast<int>(selection_.selected_event_ids.size());
}

// Lists places voice by voice, and by measure and index within each voice.
// toggle_slur_on_selection relies on this order to group notes and to find the first and last of
// each group.
std::vector<ScoreLocation> Editor::_selected_locations() const {
    std::vector<ScoreLocation> found;
    const std::unordered_set<std::string>& ids = selection_.selected_event_ids;
    if (ids.empty()) {
        return found;
    }
    for (const VoiceAddress& address : _voice_addresses()) {
        const CowVector<Measure>& measures = _voice_at(address.staff, address.voice).measures;
        for (std::size_t m = 0; m < measures.size(); ++m) {
            const std::vector<Event>& events = measures[m].events;
            for (std::size_t k = 0; k < events.size(); ++k) {
                if (ids.contains(events[k].id())) {
                    found.push_back({address, {static_cast<int>(m), static_cast<int>(k)}});
                }
            }
        }
    }
    return found;
}

// Selected events that are not notes are left out here, whereas selected_events returns them too.
std::vector<std::pair<ScoreLocation, Note>> Editor::_selected_notes() const {
    std::vector<std::pair<ScoreLocation, Note>> notes;
    for (const ScoreLocation& where : _selected_locations()) {
        const Voice& voice = _voice_at(where.voice.staff, where.voice.voice);
        const Event& event = voice.measures[at(where.event.measure)].events[at(where.event.index)];
        if (const Note* note = event.as_note()) {
            notes.emplace_back(where, *note);
        }
    }
    return notes;
}

std::vector<Event> Editor::selected_events() const {
    std::vector<Event> events;
    for (const ScoreLocation& where : _selected_locations()) {
        const Voice& voice = _voice_at(where.voice.staff, where.voice.voice);
        events.push_back(voice.measures[at(where.event.measure)].events[at(where.event.index)]);
    }
    return events;
}

}  // namespace brevino
