#include <deque>
#include <utility>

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
    return next;
}

}  // namespace

void Editor::_reflow_from_measure(int measure_index) {
    _reflow_from_measure(measure_index, _writable_voice());
}

void Editor::_reflow_from_measure(int measure_index, Voice& voice) {
    const CowVector<Measure>& measures = voice.measures;
    std::deque<Event> carry;
    bool appended = false;
    for (std::size_t i = static_cast<std::size_t>(measure_index);; ++i) {
        // A measure that takes nothing and does not overflow ends the reflow
        // without being written, so it stays shared with the snapshots.
        if (carry.empty() && measures[i].used() <= measures[i].capacity()) {
            return;
        }
        Measure& measure = voice.measures[i];
        if (appended && !carry.empty() && is_tuplet(carry.front()) &&
            carry.front().length() > measure.capacity()) {
            // Every further appended measure would be the same: it never fits.
            throw MeasureOverflow();
        }
        measure.events.insert(measure.events.begin(), carry.begin(), carry.end());
        carry.clear();
        Fraction used = measure.used();
        const Fraction capacity = measure.capacity();
        while (used > capacity) {
            const Fraction overflow = used - capacity;
            Event last = measure.events.back();
            measure.events.pop_back();
            used -= last.length();
            if (!is_tuplet(last) && last.length() > overflow) {
                auto [left, right] = _split_event(last, last.length() - overflow);
                for (const Event& fragment : left) {
                    used += fragment.length();
                }
                measure.events.insert(measure.events.end(), left.begin(), left.end());
                carry.insert(carry.begin(), right.begin(), right.end());
            } else {
                carry.push_front(std::move(last));
            }
        }
        if (carry.empty()) {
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
