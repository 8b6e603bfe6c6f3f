// Time signatures and the pickup measure.
#include <algorithm>
#include <stdexcept>

#include "core/editor/editor.h"
#include "core/model/score_bounds.h"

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
    if (numerator < 1 || numerator > MAX_TIME_NUMBER || !valid_denominator(denominator)) {
        throw std::invalid_argument("Invalid time signature");
    }
    Transaction transaction(*this);
    _checkpoint();
    const bool is_explicit = cursor_.measure != 0 || position_in_measure() != 0;
    // Throws MeasureOverflow when the music cannot be placed; the
    // transaction then takes the whole change back.
    _change_meter(cursor_.measure, numerator, denominator, is_explicit);
    // Re-barring can leave fewer events in the cursor's measure (a measure of
    // rests written anew, music carried on).
    _clamp_cursor();
    if (is_explicit) {
        cursor_.boundary_event = "time_signature_change";
    } else {
        cursor_.boundary_event.reset();
    }
}

int Editor::_next_explicit_meter(int first) const {
    const CowVector<Measure>& measures = voice().measures;
    std::size_t end = at(first) + 1;
    while (end < measures.size() && !measures[end].time_signature_explicit) {
        ++end;
    }
    return static_cast<int>(end);
}

void Editor::_change_meter(int first, int numerator, int denominator, bool explicit_first) {
    const int end = _next_explicit_meter(first);
    for (const VoiceAddress& address : _voice_addresses()) {
        Voice& voice = _writable_voice(address.staff, address.voice);
        const std::size_t stop = std::min(at(end), std::as_const(voice.measures).size());
        for (std::size_t i = at(first); i < stop; ++i) {
            Measure& changed = voice.measures[i];
            const Fraction before = changed.capacity();
            changed.numerator = numerator;
            changed.denominator = denominator;
            changed.numerator_groups.clear();
            if (i == at(first)) {
                changed.time_signature_explicit = explicit_first;
            }
            // A measure of rests stays one: at the changed measure any rests
            // that do not fill it, later a measure that was exactly full of
            // rests, are written anew for the new length.
            const bool refill =
                only_rests(changed.events) &&
                (i == at(first) ? changed.used() != changed.capacity() : changed.used() == before);
            if (refill) {
                changed.events = _measure_rests(changed.capacity());
            }
        }
    }
    _rebar(first, end);
    _synchronize_measure_grid(first);
    _normalize_final_barline();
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
