#include <deque>
#include <utility>

#include "core/editor/editor.h"

namespace brevino {
namespace {

bool is_tuplet(const Event& event) {
    return event.tuplet_actual() != event.tuplet_normal();
}

}  // namespace

void Editor::_compact_from_measure(int measure_index) {
    _compact_from_measure(measure_index, _writable_voice());
}

void Editor::_compact_from_measure(int measure_index, Voice& voice) {
    const CowVector<Measure>& measures = voice.measures;
    const std::size_t first = static_cast<std::size_t>(measure_index);
    std::deque<Event> queue;
    for (std::size_t i = first; i < measures.size(); ++i) {
        queue.insert(queue.end(), measures[i].events.begin(), measures[i].events.end());
    }

    // The new contents are built aside and written only where they differ, so
    // measures that compaction leaves as they were stay shared.
    std::vector<std::vector<Event>> packed(measures.size() - first);
    std::vector<Fraction> capacities;
    for (std::size_t i = first; i < measures.size(); ++i) {
        capacities.push_back(measures[i].capacity());
    }
    const Measure last = measures[measures.size() - 1];
    std::size_t slot = 0;
    bool appended = false;
    Fraction used;
    auto next_measure = [&] {
        ++slot;
        used = Fraction();
        appended = slot == packed.size();
        if (appended) {
            packed.emplace_back();
            capacities.push_back(Fraction(last.numerator, last.denominator));
        }
    };
    while (!queue.empty()) {
        const Fraction room = capacities[slot] - used;
        if (room <= 0) {
            next_measure();
            continue;
        }
        const Event event = queue.front();
        if (event.length() <= room) {
            packed[slot].push_back(event);
            used += event.length();
            queue.pop_front();
            continue;
        }
        if (!is_tuplet(event)) {
            try {
                auto [left, right] = _split_event(event, room);
                queue.pop_front();
                packed[slot].insert(packed[slot].end(), left.begin(), left.end());
                used = capacities[slot];
                queue.insert(queue.begin(), right.begin(), right.end());
                continue;
            } catch (const MeasureOverflow&) {
                // Left in one piece, like a tuplet event.
            }
        }
        if (appended && used == 0) {
            throw MeasureOverflow();
        }
        next_measure();
    }

    for (std::size_t k = 0; k < packed.size(); ++k) {
        const std::size_t i = first + k;
        if (i == measures.size()) {
            Measure added;
            added.number = static_cast<int>(i) + 1;
            added.numerator = last.numerator;
            added.denominator = last.denominator;
            added.events = std::move(packed[k]);
            voice.measures.push_back(std::move(added));
        } else if (measures[i].events != packed[k]) {
            voice.measures[i].events = std::move(packed[k]);
        }
    }
}

}  // namespace brevino
