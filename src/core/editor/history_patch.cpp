#include "core/editor/history_patch.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/editor/history_size.h"

namespace brevino {
namespace field_counting {

// Converts to any field type, only in unevaluated operands (it has no
// definition).
struct AnyField {
    template <class T>
    operator T&() const;  // NOLINT: converts to every field type
};

// The number of fields of an aggregate, found by brace-initialising it from
// ever more values that convert to anything.
template <class T, class... Fields>
constexpr std::size_t field_count() {
    if constexpr (requires { T{Fields{}..., AnyField{}}; }) {
        return field_count<T, Fields..., AnyField>();
    } else {
        return sizeof...(Fields);
    }
}

}  // namespace field_counting

namespace {

using field_counting::field_count;

// Voices with fewer changed measures than this are left as they are: they
// hold little apart from the newer step, and undo gets them back as the
// very measures they were.
constexpr std::size_t kPatchedMeasures = 8;
// What an event only a patch holds costs, and a measure of its own.
constexpr std::size_t kEventBytes = 160;
constexpr std::size_t kMeasureBytes = sizeof(Measure) + 48;

// Whether two measures agree in everything but their events. The fields are
// compared one by one while they are the ones listed; should a field be
// added to `Measure`, a slower comparison of whole copies takes over, so
// that a patch never loses the new field.
bool same_apart_from_events(const Measure& a, const Measure& b) {
    if constexpr (field_count<Measure>() == 17) {
        return a.number == b.number && a.numerator == b.numerator &&
               a.denominator == b.denominator && a.end_barline == b.end_barline &&
               a.clef_change == b.clef_change &&
               a.time_signature_explicit == b.time_signature_explicit &&
               a.key_signature_change == b.key_signature_change &&
               a.capacity_override_numerator == b.capacity_override_numerator &&
               a.capacity_override_denominator == b.capacity_override_denominator &&
               a.volta_numbers == b.volta_numbers && a.navigation_marker == b.navigation_marker &&
               a.navigation_jump == b.navigation_jump && a.numerator_groups == b.numerator_groups &&
               a.volta_open == b.volta_open && a.rehearsal_mark == b.rehearsal_mark &&
               a.time_symbol == b.time_symbol;
    } else {
        Measure probe = b;
        probe.events = a.events;
        return probe == a;
    }
}

// The events of the measures from `first` up to `end`, one after the other.
// Pointers, so that reading a long stretch touches no reference count.
std::vector<const Event*> events_between(const CowVector<Measure>& measures, std::size_t first,
                                         std::size_t end) {
    std::size_t count = 0;
    for (std::size_t i = first; i < end; ++i) {
        count += measures[i].events.size();
    }
    std::vector<const Event*> events;
    events.reserve(count);
    for (std::size_t i = first; i < end; ++i) {
        for (const Event& event : measures[i].events) {
            events.push_back(&event);
        }
    }
    return events;
}

// The patch turning `newer` back into `older`, or nothing when they differ
// in too few measures to be worth one.
std::optional<VoicePatch> voice_patch(const CowVector<Measure>& older,
                                      const CowVector<Measure>& newer) {
    const std::size_t common = std::min(older.size(), newer.size());
    const bool same_count = older.size() == newer.size();
    std::size_t first = same_count ? std::numeric_limits<std::size_t>::max() : common;
    std::size_t last = 0;  // after the last common index that differs
    std::size_t changed = std::max(older.size(), newer.size()) - common;
    older.for_each_unshared(newer, [&](std::size_t i) {
        first = std::min(first, i);
        last = i + 1;
        ++changed;
    });
    if (changed < kPatchedMeasures) {
        return std::nullopt;
    }
    // With as many measures in both, those after the last change are shared.
    VoicePatch patch;
    patch.first = first;
    patch.older_count = older.size();
    patch.older_end = same_count ? last : older.size();
    patch.newer_end = same_count ? last : newer.size();
    for (std::size_t i = first; i < patch.older_end; ++i) {
        const Measure& measure = older[i];
        if (i >= patch.newer_end || newer[i].events.size() != measure.events.size()) {
            patch.other_counts.emplace_back(static_cast<std::uint32_t>(i),
                                            static_cast<std::uint32_t>(measure.events.size()));
        }
        if (i >= newer.size() ||
            (!older.shares_element(newer, i) && !same_apart_from_events(measure, newer[i]))) {
            Measure own = measure;
            own.events = {};
            patch.own_measures.emplace_back(i, std::move(own));
        }
    }
    const std::vector<const Event*> was = events_between(older, first, patch.older_end);
    const std::vector<const Event*> is = events_between(newer, first, patch.newer_end);
    const std::size_t shorter = std::min(was.size(), is.size());
    while (patch.prefix < shorter && *was[patch.prefix] == *is[patch.prefix]) {
        ++patch.prefix;
    }
    while (patch.prefix + patch.suffix < shorter &&
           *was[was.size() - 1 - patch.suffix] == *is[is.size() - 1 - patch.suffix]) {
        ++patch.suffix;
    }
    for (std::size_t k = patch.prefix; k + patch.suffix < was.size(); ++k) {
        patch.middle.push_back(*was[k]);
    }
    return patch;
}

// The older voice's measures rebuilt from the newer ones.
CowVector<Measure> expanded(const VoicePatch& patch, const CowVector<Measure>& newer) {
    const std::vector<const Event*> is = events_between(newer, patch.first, patch.newer_end);
    const std::size_t was_size = patch.middle.size() + patch.prefix + patch.suffix;
    const auto older_event = [&](std::size_t k) -> const Event& {
        if (k < patch.prefix) {
            return *is[k];
        }
        if (k < patch.prefix + patch.middle.size()) {
            return patch.middle[k - patch.prefix];
        }
        return *is[is.size() - (was_size - k)];
    };
    CowVector<Measure> measures = newer;
    if (measures.size() > patch.older_count) {
        measures.erase(patch.older_count, measures.size());
    }
    auto own = patch.own_measures.begin();
    std::size_t next_event = 0;
    auto other_count = patch.other_counts.begin();
    for (std::size_t i = patch.first; i < patch.older_end; ++i) {
        std::size_t count = 0;
        if (other_count != patch.other_counts.end() && other_count->first == i) {
            count = other_count->second;
            ++other_count;
        } else {
            count = newer[i].events.size();
        }
        const Measure* template_measure = nullptr;
        if (own != patch.own_measures.end() && own->first == i) {
            template_measure = &own->second;
            ++own;
        } else {
            // A measure the older voice shares in value keeps the newer one.
            const std::vector<Event>& events = newer[i].events;
            bool same = events.size() == count;
            for (std::size_t k = 0; same && k < count; ++k) {
                same = events[k] == older_event(next_event + k);
            }
            if (same) {
                next_event += count;
                continue;
            }
            template_measure = &newer[i];
        }
        Measure measure = *template_measure;
        measure.events.clear();
        measure.events.reserve(count);
        for (std::size_t k = 0; k < count; ++k) {
            measure.events.push_back(older_event(next_event++));
        }
        if (i < measures.size()) {
            measures.set(i, std::move(measure));
        } else {
            measures.push_back(std::move(measure));
        }
    }
    return measures;
}

}  // namespace

StepPatch compact_step(Score& older, const Score& newer) {
    StepPatch step;
    const Score& reading = older;
    const std::size_t staves = std::min(reading.staves.size(), newer.staves.size());
    for (std::size_t s = 0; s < staves; ++s) {
        if (reading.staves.shares_element(newer.staves, s)) {
            continue;
        }
        const CowVector<Voice>& was = reading.staves[s].voices;
        const CowVector<Voice>& is = newer.staves[s].voices;
        for (std::size_t v = 0; v < std::min(was.size(), is.size()); ++v) {
            if (was.shares_element(is, v)) {
                continue;
            }
            if (std::optional<VoicePatch> patch = voice_patch(was[v].measures, is[v].measures)) {
                patch->staff = s;
                patch->voice = v;
                step.voices.push_back(std::move(*patch));
            }
        }
    }
    // While the patched voices hold the newer measures, what the step holds
    // apart from the newer one is all the rest; then the measures go.
    for (const VoicePatch& patch : step.voices) {
        older.staves[patch.staff].voices[patch.voice].measures =
            newer.staves[patch.staff].voices[patch.voice].measures;
    }
    step.held_bytes = bytes_apart(older, newer);
    for (const VoicePatch& patch : step.voices) {
        older.staves[patch.staff].voices[patch.voice].measures = CowVector<Measure>();
    }
    return step;
}

void expand_step(Score& older, const StepPatch& step, const Score& newer) {
    for (const VoicePatch& patch : step.voices) {
        older.staves[patch.staff].voices[patch.voice].measures =
            expanded(patch, newer.staves[patch.staff].voices[patch.voice].measures);
    }
}

std::size_t patch_bytes(const StepPatch& step) {
    std::size_t bytes = step.held_bytes;
    for (const VoicePatch& patch : step.voices) {
        bytes += sizeof(VoicePatch) +
                 patch.other_counts.capacity() * sizeof(std::pair<std::uint32_t, std::uint32_t>) +
                 patch.middle.size() * kEventBytes + patch.own_measures.size() * kMeasureBytes;
    }
    return bytes;
}

}  // namespace brevino
