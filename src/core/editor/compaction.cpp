#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "core/editor/editor.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

bool is_tuplet(const Event& event) {
    return event.tuplet_actual() != event.tuplet_normal();
}

// The music of measures [first, stop) packed from `first` on, one list per
// measure. With `may_append` music left over goes into new measures of the
// last measure's meter; without, it gives absent (the stretch cannot hold it).
std::optional<std::vector<std::vector<Event>>> packed_stretch(const CowVector<Measure>& measures,
                                                              std::size_t first, std::size_t stop,
                                                              bool may_append) {
    std::deque<Event> queue;
    std::vector<Fraction> capacities;
    for (std::size_t i = first; i < stop; ++i) {
        queue.insert(queue.end(), measures[i].events.begin(), measures[i].events.end());
        capacities.push_back(measures[i].capacity());
    }
    const Measure& last = measures[stop - 1];
    std::vector<std::vector<Event>> packed(stop - first);
    std::size_t slot = 0;
    bool appended = false;
    Fraction used;
    while (!queue.empty()) {
        const Fraction room = capacities[slot] - used;
        const Event event = queue.front();
        if (room > 0 && event.length() <= room) {
            packed[slot].push_back(event);
            used += event.length();
            queue.pop_front();
            continue;
        }
        if (room > 0 && !is_tuplet(event)) {
            try {
                auto [left, right] = Editor::_split_event(event, room);
                queue.pop_front();
                packed[slot].insert(packed[slot].end(), left.begin(), left.end());
                used = capacities[slot];
                queue.insert(queue.begin(), right.begin(), right.end());
                continue;
            } catch (const MeasureOverflow&) {
                // Left in one piece, like a tuplet event.
            }
        }
        if (room > 0 && appended && used == 0) {
            throw MeasureOverflow();
        }
        ++slot;
        used = Fraction();
        appended = slot == packed.size();
        if (appended) {
            if (!may_append) {
                return std::nullopt;
            }
            packed.emplace_back();
            capacities.push_back(Fraction(last.numerator, last.denominator));
        }
    }
    return packed;
}

}  // namespace

int Editor::_stretch_end(const Voice& voice, int measure_index) const {
    const CowVector<Measure>& measures = voice.measures;
    const std::vector<VoiceAddress> voices = _voice_addresses();
    auto others_play = [&](std::size_t index) {
        return std::any_of(voices.begin(), voices.end(), [&](const VoiceAddress& address) {
            const CowVector<Measure>& other = _voice_at(address.staff, address.voice).measures;
            return index < other.size() && !other[index].events.empty();
        });
    };
    std::size_t end = at(measure_index) + 1;
    while (end < measures.size() && !(measures[end].events.empty() && others_play(end))) {
        ++end;
    }
    return static_cast<int>(end);
}

int Editor::_compact_from_measure(int measure_index) {
    return _compact_from_measure(measure_index, _writable_voice());
}

int Editor::_compact_from_measure(int measure_index, Voice& voice, std::optional<int> stretch_end) {
    const CowVector<Measure>& measures = voice.measures;
    const std::size_t first = at(measure_index);
    std::size_t stop = at(stretch_end.value_or(_stretch_end(voice, measure_index)));
    std::optional<std::vector<std::vector<Event>>> packed =
        packed_stretch(measures, first, stop, stop == measures.size());
    if (!packed) {
        // Music that no longer fits before the silent measure (a tuplet that
        // cannot be split moved on) flows on through the rest of the voice.
        stop = measures.size();
        packed = packed_stretch(measures, first, stop, true);
    }

    // Written only where they differ, so measures that compaction leaves as
    // they were stay shared.
    const Measure last = measures[measures.size() - 1];
    for (std::size_t k = 0; k < packed->size(); ++k) {
        const std::size_t i = first + k;
        if (i == measures.size()) {
            Measure added;
            added.number = static_cast<int>(i) + 1;
            added.numerator = last.numerator;
            added.denominator = last.denominator;
            added.numerator_groups = last.numerator_groups;
            added.events = std::move((*packed)[k]);
            voice.measures.push_back(std::move(added));
        } else if (measures[i].events != (*packed)[k]) {
            voice.measures[i].events = std::move((*packed)[k]);
        }
    }
    return static_cast<int>(std::max(stop, first + packed->size()));
}

}  // namespace brevino
