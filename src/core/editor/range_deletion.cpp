/*
 * Deletes either the selected events in all voices or one event beside the cursor, and closes the
 * gaps. Both ways follow one order: make sure there is something to delete, take a checkpoint,
 * read spanner starts and stretch ends while the events are still in place, hand on clef changes,
 * erase, compact, repair spanners, then adjust the measure grid and final barline. Deleting a
 * selection only clamps the cursor afterwards, while a single deletion sets it to a time worked
 * out beforehand.
 */
#include <algorithm>

#include "core/editor/editor.h"
#include "core/model/clef_changes.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// Time from the start of the measure to the event at `index`, which must not exceed the number of
// events.
Fraction offset_of(const Measure& measure, int index) {
    Fraction offset;
    for (std::size_t k = 0; k < at(index); ++k) {
        offset += measure.events[k].length();
    }
    return offset;
}

}  // namespace

std::vector<Event> Editor::delete_selected() {
    Transaction transaction(*this);
    const std::vector<Event> deleted = selected_events();
    if (deleted.empty()) {
        return deleted;
    }
    // Taken only once something is known to be deleted, so an empty selection adds no checkpoint.
    _checkpoint();
    // A reference, not a copy: the selection must stay untouched until the last voice is done,
    // which is why it is cleared after the loop.
    const std::unordered_set<std::string>& ids = selection_.selected_event_ids;
    std::optional<int> first_changed;
    auto selected = [&](const Event& event) { return ids.contains(event.id()); };
    for (const VoiceAddress& address : _voice_addresses()) {
        // Found by reading first, so that voices without selected events
        // stay shared with the snapshots.
        std::vector<std::size_t> hit;
        const CowVector<Measure>& measures = _voice_at(address.staff, address.voice).measures;
        for (std::size_t m = 0; m < measures.size(); ++m) {
            const std::vector<Event>& events = measures[m].events;
            if (std::any_of(events.begin(), events.end(), selected)) {
                hit.push_back(m);
            }
        }
        if (hit.empty()) {
            continue;
        }
        std::vector<EventLocation> removed;
        for (const std::size_t m : hit) {
            const std::vector<Event>& events = measures[m].events;
            for (std::size_t k = 0; k < events.size(); ++k) {
                if (selected(events[k])) {
                    removed.push_back({static_cast<int>(m), static_cast<int>(k)});
                }
            }
        }
        // Needs the locations as they are before erasing, because the indices in `removed` no
        // longer fit afterwards.
        const SpannerStarts detached = _detached_starts(address, removed);
        // Each stretch of music between silent measures closes its own gaps;
        // the stretches are read before the deletion empties any measure.
        std::vector<int> stretch_ends;
        // Runs parallel to `hit`: entry h belongs to measure hit[h].
        for (const std::size_t m : hit) {
            stretch_ends.push_back(
                _stretch_end(_voice_at(address.staff, address.voice), static_cast<int>(m)));
        }
        Voice& voice = _writable_voice(address.staff, address.voice);
        // In score order, so that the last change in the range reaches the
        // music after it.
        for (const EventLocation& place : removed) {
            hand_on_clef_change(voice, at(place.measure), at(place.index));
        }
        // A separate pass after all clef changes are handed on, since erasing shifts the indices
        // they are found by.
        for (const std::size_t m : hit) {
            std::erase_if(voice.measures[m].events, selected);
        }
        int compacted_until = 0;
        for (std::size_t h = 0; h < hit.size(); ++h) {
            // Skips measures an earlier compaction has already covered. With hits in 1, 2 and 6
            // and a compaction from 1 that returns 4, measure 2 is skipped and 6 is compacted on
            // its own.
            if (static_cast<int>(hit[h]) >= compacted_until) {
                compacted_until =
                    _compact_from_measure(static_cast<int>(hit[h]), voice, stretch_ends[h]);
            }
        }
        _repair_spanners(address, detached);
        const int first = static_cast<int>(hit.front());
        // Keeps the earliest change over all voices: first hits in measures 5 and 3 give 3, and
        // the grid is synchronized from there.
        first_changed = std::min(first_changed.value_or(first), first);
    }
    clear_selection();
    _synchronize_measure_grid(first_changed.value_or(0));
    _normalize_final_barline();
    // The cursor was not moved with the music, so its measure or index may now lie past the end.
    _clamp_cursor();
    return deleted;
}

Event Editor::delete_back() {
    Transaction transaction(*this);
    std::optional<EventLocation> where;
    if (cursor_.metadata_position) {
        // Nothing lies before the opening clef or time signature.
    } else if (cursor_.insertion_index > 0) {
        where = EventLocation{cursor_.measure, cursor_.insertion_index - 1};
    } else {
        const CowVector<Measure>& measures = voice().measures;
        // Empty measures are passed over, so the nearest earlier event is deleted however far back
        // it stands.
        for (int m = cursor_.measure - 1; m >= 0 && !where; --m) {
            const std::size_t count = measures[at(m)].events.size();
            if (count > 0) {
                where = EventLocation{m, static_cast<int>(count) - 1};
            }
        }
    }
    if (!where) {
        throw EditorError("nothing_to_delete");
    }
    const Measure& holder = voice().measures[at(where->measure)];
    // The start of the doomed event, measured before anything moves; the cursor lands there. With
    // capacities of 1, an event in measure 2 after one of length 1/4 gives 2 1/4.
    const Fraction start =
        _measure_start(voice(), where->measure) + offset_of(holder, where->index);
    _checkpoint();
    return _delete_event_and_compact(*where, where->measure, start);
}

Event Editor::delete_forward() {
    Transaction transaction(*this);
    // The cursor's own time, so it stays in place even when the deleted event comes from a later
    // measure.
    const Fraction start = _cursor_position();
    std::optional<EventLocation> where;
    if (event_to_right()) {
        where = EventLocation{cursor_.measure, cursor_.insertion_index};
    } else {
        const CowVector<Measure>& measures = voice().measures;
        // Without an event to the right, the first event of the next measure that has any is
        // taken.
        for (std::size_t m = at(cursor_.measure) + 1; m < measures.size() && !where; ++m) {
            if (!measures[m].events.empty()) {
                where = EventLocation{static_cast<int>(m), 0};
            }
        }
    }
    if (!where) {
        throw EditorError("nothing_to_delete");
    }
    _checkpoint();
    // Compacting from the cursor's measure also closes any unfilled room
    // between the cursor and the deleted event.
    return _delete_event_and_compact(*where, cursor_.measure, start);
}

Event Editor::_delete_event_and_compact(const EventLocation& where, int compact_from,
                                        const Fraction& cursor_time) {
    const VoiceAddress address{cursor_.staff, cursor_.voice};
    const SpannerStarts detached = _detached_starts(address, {where});
    // Room before a silent measure is not closed with music from after it.
    const int from =
        _stretch_end(this->voice(), compact_from) <= where.measure ? where.measure : compact_from;
    // Read before the erasure, which may empty a measure. As for `from`: with compact_from 1 and
    // the event in measure 4, a stretch end of 3 makes it 4, while an end of 5 leaves it at 1.
    const int stretch_end = _stretch_end(this->voice(), from);
    Voice& voice = _writable_voice();
    // The music after a deleted note keeps the clef that changed at it.
    hand_on_clef_change(voice, at(where.measure), at(where.index));
    std::vector<Event>& events = voice.measures[at(where.measure)].events;
    // Copied out first, because the erasure destroys the element and moves later events into its
    // slot.
    const Event deleted = events[at(where.index)];
    events.erase(events.begin() + where.index);
    _compact_from_measure(from, voice, stretch_end);
    _repair_spanners(address, detached);
    _synchronize_measure_grid(from);
    _normalize_final_barline();
    // Comes last because the time is turned into a place by walking the measures as they finally
    // stand.
    _set_cursor_at_boundary(cursor_time);
    return deleted;
}

}  // namespace brevino
