#include <algorithm>

#include "core/editor/editor.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

const Staff& Editor::staff() const {
    const Score& score = score_;
    return score.staves[at(cursor_.staff)];
}

const Voice& Editor::voice() const {
    return staff().voices[at(cursor_.voice)];
}

const Measure& Editor::measure() const {
    return voice().measures[at(cursor_.measure)];
}

std::optional<Event> Editor::event_to_right() const {
    const std::vector<Event>& events = measure().events;
    if (cursor_.insertion_index < 0 || at(cursor_.insertion_index) >= events.size()) {
        return std::nullopt;
    }
    return events[at(cursor_.insertion_index)];
}

std::optional<Event> Editor::event_to_left() const {
    const std::vector<Event>& events = measure().events;
    if (cursor_.insertion_index <= 0 || at(cursor_.insertion_index) > events.size()) {
        return std::nullopt;
    }
    return events[at(cursor_.insertion_index - 1)];
}

Fraction Editor::position_in_measure(std::optional<int> index) const {
    const std::vector<Event>& events = measure().events;
    const std::size_t end =
        std::min(at(std::max(index.value_or(cursor_.insertion_index), 0)), events.size());
    Fraction position;
    for (std::size_t i = 0; i < end; ++i) {
        position += events[i].length();
    }
    return position;
}

DisplayPosition Editor::display_position() const {
    const Fraction offset = position_in_measure();
    const Measure& current = measure();
    const bool after_last = at(cursor_.insertion_index) >= current.events.size();
    const bool has_next = at(cursor_.measure) + 1 < voice().measures.size();
    if (!cursor_.metadata_position && after_last && has_next && offset == current.capacity()) {
        return {cursor_.measure + 2, Fraction()};
    }
    return {cursor_.measure + 1, offset};
}

Fraction Editor::_measure_start(const Voice& voice, int measure_index) {
    const std::size_t end = std::min(at(std::max(measure_index, 0)), voice.measures.size());
    Fraction start;
    for (std::size_t i = 0; i < end; ++i) {
        start += voice.measures[i].capacity();
    }
    return start;
}

Fraction Editor::_cursor_position() const {
    return _measure_start(voice(), cursor_.measure) + position_in_measure();
}

namespace {

// Calls `visit(time, place)` for every place of the voice in time order (the
// order of `_cursor_boundaries`); stops when `visit` returns false. Places
// inside measures that end before `from` are skipped (their measure starts
// are still visited), which spares summing event lengths far from `from`.
// The walk may begin at measure `first`; times are then counted from its start.
template <class Visit>
void walk_places(const Voice& voice, Visit&& visit, const std::optional<Fraction>& from = {},
                 std::size_t first = 0) {
    Fraction start;
    const std::size_t count = voice.measures.size();
    for (std::size_t m = first; m < count; ++m) {
        const Measure& measure = voice.measures[m];
        const int index = static_cast<int>(m);
        if (!visit(start, CursorPlace{index, 0})) {
            return;
        }
        const Fraction capacity = measure.capacity();
        if (!from || start + capacity >= *from) {
            Fraction time = start;
            for (std::size_t k = 0; k < measure.events.size(); ++k) {
                time += measure.events[k].length();
                if (!visit(time, CursorPlace{index, static_cast<int>(k) + 1})) {
                    return;
                }
            }
        }
        start += capacity;
    }
    const Measure& last = voice.measures[count - 1];
    visit(start, CursorPlace{static_cast<int>(count) - 1, static_cast<int>(last.events.size())});
}

}  // namespace

std::map<Fraction, CursorPlace> Editor::_cursor_boundaries() const {
    std::map<Fraction, CursorPlace> places;
    walk_places(voice(), [&](const Fraction& time, const CursorPlace& place) {
        places.insert_or_assign(time, place);
        return true;
    });
    return places;
}

void Editor::_set_cursor_at_boundary(const Fraction& position, int first_measure) {
    // The same answer as `_cursor_boundaries()` without building the map: the
    // last place not later than the position, since places come in time order.
    // Places before `first_measure` never win: its start comes later and is
    // not later than the position.
    CursorPlace found{first_measure, 0};
    walk_places(
        voice(),
        [&](const Fraction& time, const CursorPlace& place) {
            if (time > position) {
                return false;
            }
            found = place;
            return true;
        },
        position, at(first_measure));
    cursor_.measure = found.measure;
    cursor_.insertion_index = found.insertion_index;
    cursor_.metadata_position.reset();
    cursor_.boundary_event.reset();
    cursor_.after_boundary_event.reset();
    cursor_.auto_advanced_after_insert = false;
}

void Editor::_clamp_cursor() {
    const int measures = static_cast<int>(voice().measures.size());
    cursor_.measure = std::clamp(cursor_.measure, 0, measures - 1);
    const int events = static_cast<int>(measure().events.size());
    cursor_.insertion_index = std::clamp(cursor_.insertion_index, 0, events);
}

}  // namespace brevino
