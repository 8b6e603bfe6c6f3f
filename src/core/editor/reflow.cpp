#include <deque>
#include <iterator>
#include <utility>

#include "core/concurrency/interruption.h"
#include "core/editor/editor.h"

namespace brevino {
namespace {

bool is_tuplet(const Event& event) {
    return event.tuplet_actual() != event.tuplet_normal();
}

// A new empty measure after `last`, with its time signature and nothing else.
Measure following_measure(const Measure& last, std::size_t count) {
    Measure next;
    next.number = static_cast<int>(count) + 1;
    next.numerator = last.numerator;
    next.denominator = last.denominator;
    next.numerator_groups = last.numerator_groups;
    return next;
}

}  // namespace

void Editor::_fill_measure(std::vector<Event>& events, const Fraction& capacity,
                           std::deque<Event>& queue) {
    Fraction used;
    for (const Event& event : events) {
        used += event.length();
    }
    while (!queue.empty()) {
        if (const Fraction filled = used + queue.front().length(); filled <= capacity) {
            events.push_back(std::move(queue.front()));
            used = filled;
            queue.pop_front();
            continue;
        }
        // The first event that crosses the barline: a plain one is split
        // there, a tuplet moves on whole; everything after it moves on.
        if (const Event next = queue.front(); !is_tuplet(next) && used < capacity) {
            auto [left, right] = _split_event(next, capacity - used);
            queue.pop_front();
            events.insert(events.end(), left.begin(), left.end());
            queue.insert(queue.begin(), right.begin(), right.end());
        }
        return;
    }
}

void Editor::_reflow_from_measure(int measure_index) {
    _reflow_from_measure(measure_index, _writable_voice());
}

void Editor::_reflow_from_measure(int measure_index, Voice& voice) {
    const CowVector<Measure>& measures = voice.measures;
    // The music still to be placed: what earlier measures carried on,
    // followed by the current measure's own events. Taking from its front
    // is the same as taking overflowing events off the measure's end one by
    // one, but every event passes through it once, so that a change that
    // pushes the whole rest of a voice on costs time in proportion to the
    // voice and not to its square.
    std::deque<Event> queue;
    bool appended = false;
    for (std::size_t i = static_cast<std::size_t>(measure_index);; ++i) {
        // A measure that takes nothing and does not overflow ends the reflow
        // without being written, so it stays shared with the snapshots.
        if (queue.empty() && measures[i].used() <= measures[i].capacity()) {
            return;
        }
        interruption_point();
        Measure& measure = voice.measures[i];
        if (appended && !queue.empty() && is_tuplet(queue.front()) &&
            queue.front().length() > measure.capacity()) {
            // Every further appended measure would be the same: it never fits.
            throw MeasureOverflow();
        }
        // The measure's own copy of its events moves through the queue.
        queue.insert(queue.end(), std::make_move_iterator(measure.events.begin()),
                     std::make_move_iterator(measure.events.end()));
        measure.events.clear();
        _fill_measure(measure.events, measure.capacity(), queue);
        if (queue.empty()) {
            return;
        }
        if (i + 1 == measures.size()) {
            voice.measures.push_back(following_measure(measures[i], measures.size()));
            appended = true;
        } else {
            appended = false;
        }
    }
}

}  // namespace brevino
