// Re-barring a stretch of measures after its time signature changed.
#include <algorithm>
#include <deque>

#include "core/editor/editor.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

void Editor::_rebar(int first, int end) {
    for (const VoiceAddress& address : _voice_addresses()) {
        // Every voice of the stretch was written by the meter change already.
        Voice& voice = _writable_voice(address.staff, address.voice);
        const CowVector<Measure>& measures = voice.measures;
        const std::size_t stop = std::min(at(end), measures.size());
        std::deque<Event> queue;
        for (std::size_t i = at(first); i < stop; ++i) {
            // Unlike reflow, a measure that fits does not end the work: each
            // later measure of the stretch may overflow under the new meter.
            if (queue.empty() && measures[i].used() <= measures[i].capacity()) {
                continue;
            }
            Measure& measure = voice.measures[i];
            queue.insert(queue.end(), measure.events.begin(), measure.events.end());
            measure.events.clear();
            _fill_measure(measure.events, measure.capacity(), queue);
        }
        if (queue.empty()) {
            continue;
        }
        if (stop == measures.size()) {
            const Measure& last = measures[stop - 1];
            Measure next;
            next.number = static_cast<int>(stop) + 1;
            next.numerator = last.numerator;
            next.denominator = last.denominator;
            next.numerator_groups = last.numerator_groups;
            voice.measures.push_back(std::move(next));
        }
        std::vector<Event>& events = voice.measures[stop].events;
        events.insert(events.begin(), queue.begin(), queue.end());
        _reflow_from_measure(static_cast<int>(stop), voice);
    }
}

}  // namespace brevino
