// Time signatures and the pickup measure.
#include <algorithm>
#include <stdexcept>

#include "core/editor/editor.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

bool only_rests(const std::vector<Event>& events) {
    return !events.empty() &&
           std::all_of(events.begin(), events.end(), [](const Event& e) { return e.is_rest(); });
}

bool valid_denominator(int denominator) {
    return denominator == 1 || denominator == 2 || denominator == 4 || denominator == 8 ||
           denominator == 16 || denominator == 32 || denominator == 64;
}

}  // namespace

void Editor::set_time_signature(int numerator, int denominator) {
    if (numerator < 1 || !valid_denominator(denominator)) {
        throw std::invalid_argument("Invalid time signature");
    }
    Transaction transaction(*this);
    const Measure& current = measure();
    const bool full_of_rests = only_rests(current.events) && current.used() == current.capacity();
    _checkpoint();
    const bool is_explicit = cursor_.measure != 0 || position_in_measure() != 0;
    const Fraction length(numerator, denominator);
    const int first = cursor_.measure;
    for (const VoiceAddress& address : _voice_addresses()) {
        const CowVector<Measure>& measures = _voice_at(address.staff, address.voice).measures;
        for (std::size_t i = at(first); i < measures.size(); ++i) {
            if (i > at(first) && measures[i].time_signature_explicit) {
                break;
            }
            Measure& changed = _writable_measure(address.staff, address.voice, static_cast<int>(i));
            changed.numerator = numerator;
            changed.denominator = denominator;
            if (i == at(first)) {
                changed.time_signature_explicit = is_explicit;
                if (only_rests(changed.events) && changed.used() != length) {
                    changed.events = _measure_rests(length);
                }
            }
        }
        // Throws MeasureOverflow when the music cannot be placed; the
        // transaction then takes the whole change back.
        _reflow_voice_from(_writable_voice(address.staff, address.voice), first);
    }
    _synchronize_measure_grid(first);
    _normalize_final_barline();
    if (full_of_rests) {
        cursor_.insertion_index =
            std::min(cursor_.insertion_index, static_cast<int>(measure().events.size()));
    }
    if (is_explicit) {
        cursor_.boundary_event = "time_signature_change";
    } else {
        cursor_.boundary_event.reset();
    }
}

void Editor::set_pickup(std::optional<Fraction> length) {
    const Measure& first_measure = voice().measures[0];
    const Fraction regular(first_measure.numerator, first_measure.denominator);
    if (length && (*length <= 0 || *length >= regular)) {
        throw EditorError("invalid_pickup");
    }
    const std::vector<VoiceAddress> voices = _voice_addresses();
    bool any_rest_measure = false;
    for (const VoiceAddress& address : voices) {
        const Measure& first = _voice_at(address.staff, address.voice).measures[0];
        const bool rests = only_rests(first.events);
        any_rest_measure = any_rest_measure || rests;
        if (length && first.used() > *length && !(rests && first.used() == regular)) {
            throw EditorError("pickup_too_short");
        }
    }
    const Fraction capacity = length.value_or(regular);
    if (any_rest_measure) {
        // Throws std::invalid_argument before any change when the rests
        // cannot be written.
        static_cast<void>(_measure_rests(capacity));
    }

    Transaction transaction(*this);
    _checkpoint();
    for (const VoiceAddress& address : voices) {
        Measure& first = _writable_measure(address.staff, address.voice, 0);
        first.capacity_override_numerator = length ? static_cast<int>(length->numerator()) : 0;
        first.capacity_override_denominator = length ? static_cast<int>(length->denominator()) : 1;
        if (only_rests(first.events)) {
            // Each voice gets rests of its own, so no identifier is shared.
            first.events = _measure_rests(capacity);
        }
    }
    _clamp_cursor();
}

}  // namespace brevino
