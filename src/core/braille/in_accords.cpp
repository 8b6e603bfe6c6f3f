#include "core/braille/in_accords.h"

#include <algorithm>

namespace brevino {
namespace {

bool printed(const Event& event) {
    return event.is_note() || !event.rest().hidden;
}

// True when an event of `measure` begins at `at`, or `at` is its end.
bool has_boundary(const Measure& measure, Fraction at) {
    Fraction position(0);
    for (const Event& event : measure.events) {
        if (position == at) {
            return true;
        }
        position += event.length();
    }
    return position == at;
}

}  // namespace

std::optional<MeasureStretch> part_measure_stretch(std::span<const Measure* const> voices) {
    if (voices.size() < 2) {
        return std::nullopt;
    }
    Fraction length(0);
    for (const Measure* voice : voices) {
        length = std::max(length, voice->used());
    }
    std::optional<MeasureStretch> stretch;
    for (const Measure* voice : voices.subspan(1)) {
        Fraction position(0);
        for (const Event& event : voice->events) {
            const Fraction next = position + event.length();
            if (printed(event)) {
                if (!stretch) {
                    stretch = MeasureStretch{position, next};
                }
                stretch->start = std::min(stretch->start, position);
                stretch->end = std::max(stretch->end, next);
            }
            position = next;
        }
    }
    if (!stretch || (stretch->start == Fraction(0) && stretch->end >= length)) {
        return std::nullopt;
    }
    for (const Measure* voice : voices) {
        if (!has_boundary(*voice, stretch->start) || !has_boundary(*voice, stretch->end)) {
            return std::nullopt;
        }
    }
    return stretch;
}

std::span<const Event> events_in(const Measure& measure, Fraction start, Fraction end) {
    std::size_t first = measure.events.size();
    std::size_t last = measure.events.size();
    Fraction position(0);
    for (std::size_t i = 0; i < measure.events.size(); ++i) {
        if (first == measure.events.size() && position >= start) {
            first = i;
        }
        if (position >= end) {
            last = i;
            break;
        }
        position += measure.events[i].length();
    }
    first = std::min(first, last);
    return std::span<const Event>(measure.events).subspan(first, last - first);
}

}  // namespace brevino
