#include "io/musicxml/rhythm_values.h"

#include <algorithm>

namespace brevino {
namespace {

// Every plain, dotted and triplet value, shortest first.
std::vector<RhythmValue> candidates() {
    std::vector<RhythmValue> out;
    for (const Duration duration : ALL_DURATIONS) {
        out.push_back({duration, false});
        out.push_back({duration, true});
        out.push_back({duration, false, 3, 2});
    }
    std::stable_sort(out.begin(), out.end(), [](const RhythmValue& a, const RhythmValue& b) {
        return a.length() < b.length();
    });
    return out;
}

const std::vector<RhythmValue>& all_values() {
    static const std::vector<RhythmValue> values = candidates();
    return values;
}

Fraction distance(Fraction a, Fraction b) {
    return a < b ? b - a : a - b;
}

}  // namespace

Fraction RhythmValue::length() const {
    return fraction(duration) * (dotted ? Fraction(3, 2) : Fraction(1)) *
           Fraction(tuplet_normal, tuplet_actual);
}

std::optional<RhythmValue> exact_value(Fraction length) {
    for (const Duration duration : ALL_DURATIONS) {
        if (fraction(duration) == length) {
            return RhythmValue{duration, false};
        }
        if (fraction(duration) * Fraction(3, 2) == length) {
            return RhythmValue{duration, true};
        }
    }
    return std::nullopt;
}

RhythmValue nearest_value(Fraction length) {
    const std::vector<RhythmValue>& values = all_values();
    RhythmValue best = values.front();
    for (const RhythmValue& value : values) {
        // Shortest first, so only a strictly nearer value replaces the best.
        if (distance(value.length(), length) < distance(best.length(), length)) {
            best = value;
        }
    }
    return best;
}

std::vector<RhythmValue> values_filling(Fraction length) {
    std::vector<RhythmValue> out;
    const std::vector<RhythmValue>& values = all_values();
    while (length > 0) {
        const auto exact = std::find_if(values.begin(), values.end(),
                                        [&](const RhythmValue& v) { return v.length() == length; });
        if (exact != values.end()) {
            out.push_back(*exact);
            break;
        }
        const auto longest = std::find_if(
            values.rbegin(), values.rend(),
            [&](const RhythmValue& v) { return v.tuplet_actual == 1 && v.length() <= length; });
        if (longest == values.rend()) {
            break;
        }
        out.push_back(*longest);
        length -= longest->length();
    }
    return out;
}

}  // namespace brevino
