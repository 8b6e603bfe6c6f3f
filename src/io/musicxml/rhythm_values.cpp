/*
 * Converts between note values and lengths in whole notes. One table of plain, dotted and triplet
 * values, sorted by length, is built on first use, with a second table of their lengths under the
 * same indexes. The nearest-value search walks the first table, the filling loop uses both, and
 * the exact search tries the durations directly, without triplets.
 */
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
    // The tie rule in nearest_value and the backward search in values_filling both depend on this
    // ascending order.
    std::stable_sort(out.begin(), out.end(), [](const RhythmValue& a, const RhythmValue& b) {
        return a.length() < b.length();
    });
    return out;
}

const std::vector<RhythmValue>& all_values() {
    static const std::vector<RhythmValue> values = candidates();
    return values;
}

// The lengths of all_values(), in the same order: rests are filled in for
// most measures read, so the lengths are worked out once.
const std::vector<Fraction>& all_lengths() {
    static const std::vector<Fraction> lengths = [] {
        std::vector<Fraction> out;
        for (const RhythmValue& value : all_values()) {
            out.push_back(value.length());
        }
        return out;
    }();
    return lengths;
}

Fraction distance(Fraction a, Fraction b) {
    return a < b ? b - a : a - b;
}

}  // namespace

// A triplet puts 3 actual notes in the time of 2 normal ones, so a triplet quarter is 1/4 * 2/3 =
// 1/6.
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
    // A length of 7/32 lies 1/32 from both 3/16 and 1/4, and the dotted eighth wins.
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
    const std::vector<Fraction>& lengths = all_lengths();
    while (length > 0) {
        // Tried before anything is split off, so 1/6 gives one triplet quarter, not an eighth and
        // a triplet sixteenth.
        const auto exact = std::find(lengths.begin(), lengths.end(), length);
        if (exact != lengths.end()) {
            out.push_back(values[static_cast<std::size_t>(exact - lengths.begin())]);
            break;
        }
        // One past the longest plain or dotted value that fits, 0 when none does. For 5/12 that
        // value is 3/8, and the remaining 1/24 then matches a triplet sixteenth.
        std::size_t longest = values.size();
        while (longest > 0 &&
               (values[longest - 1].tuplet_actual != 1 || lengths[longest - 1] > length)) {
            --longest;
        }
        if (longest == 0) {
            break;
        }
        out.push_back(values[longest - 1]);
        length -= lengths[longest - 1];
    }
    return out;
}

}  // namespace brevino
