// Inserting and deleting whole measures across every voice of the score.
#include <algorithm>

#include "core/editor/editor.h"

namespace brevino {
namespace {

// An empty measure with the time signature of `model` and nothing else.
Measure empty_measure_like(const Measure& model) {
    Measure measure;
    measure.numerator = model.numerator;
    measure.denominator = model.denominator;
    measure.numerator_groups = model.numerator_groups;
    return measure;
}

void renumber_from(CowVector<Measure>& measures, std::size_t first) {
    for (std::size_t i = first; i < measures.size(); ++i) {
        // The number, index plus one, is compared through the const view first, so a measure that
        // already has the right one is not opened for writing.
        if (std::as_const(measures)[i].number != static_cast<int>(i) + 1) {
            measures[i].number = static_cast<int>(i) + 1;
        }
    }
}

}  // namespace

// Deleting a measure can bring two different meters together. With 4/4, an explicit 3/4 and a
// plain 3/4, removing the middle one leaves an unflagged 3/4 after 4/4; the flag set here stops
// _next_explicit_meter there when the 4/4 is changed later.
void Editor::_mark_meter_change(int index) {
    const CowVector<Measure>& measures = voice().measures;
    if (index <= 0 || static_cast<std::size_t>(index) >= measures.size()) {
        return;
    }
    const Measure& previous = measures[static_cast<std::size_t>(index - 1)];
    const Measure& current = measures[static_cast<std::size_t>(index)];
    if (current.time_signature_explicit ||
        (current.numerator == previous.numerator && current.denominator == previous.denominator)) {
        return;
    }
    for (const VoiceAddress& address : _voice_addresses()) {
        _writable_measure(address.staff, address.voice, index).time_signature_explicit = true;
    }
}

int Editor::insert_measure(bool after) {
    Transaction transaction(*this);
    _checkpoint();
    // With the cursor at index 3, inserting after it gives target 4 and returns 5; inserting
    // before it gives target 3 and pushes the old measure to index 4.
    const std::size_t target = static_cast<std::size_t>(cursor_.measure) + (after ? 1 : 0);
    for (const VoiceAddress& address : _voice_addresses()) {
        CowVector<Measure>& measures = _writable_voice(address.staff, address.voice).measures;
        const CowVector<Measure>& reader = measures;
        // Voices may differ in length. A voice of two measures with target 5 first gets three
        // empty ones, so that the new measure lands on the same index in each voice. The voice
        // needs at least one measure to take the meter from.
        while (reader.size() < target) {
            measures.push_back(empty_measure_like(reader.back()));
        }
        // The new measure continues the meter in force before it, so that an
        // explicit change at the cursor's measure still starts where the
        // meter changes.
        const std::size_t model = target > 0 ? target - 1 : 0;
        measures.insert(target, empty_measure_like(reader[std::min(model, reader.size() - 1)]));
        renumber_from(measures, std::min(target, reader.size()));
    }
    cursor_.measure = static_cast<int>(target);
    cursor_.insertion_index = 0;
    cursor_.metadata_position.reset();
    cursor_.boundary_event.reset();
    cursor_.after_boundary_event.reset();
    clear_selection();
    return static_cast<int>(target) + 1;
}

int Editor::delete_measure() {
    const std::vector<VoiceAddress> voices = _voice_addresses();
    // One longer voice is enough to go on; the loop below leaves alone a voice that has a single
    // measure or ends before the cursor.
    const bool any_longer = std::any_of(voices.begin(), voices.end(), [&](const VoiceAddress& a) {
        return _voice_at(a.staff, a.voice).measures.size() > 1;
    });
    if (!any_longer) {
        throw EditorError("last_measure_required");
    }
    Transaction transaction(*this);
    _checkpoint();
    const std::size_t index = static_cast<std::size_t>(cursor_.measure);
    for (const VoiceAddress& address : voices) {
        const std::size_t count = _voice_at(address.staff, address.voice).measures.size();
        if (count > 1 && index < count) {
            std::vector<EventLocation> removed;
            const std::vector<Event>& events =
                _voice_at(address.staff, address.voice).measures[index].events;
            for (std::size_t k = 0; k < events.size(); ++k) {
                removed.push_back({cursor_.measure, static_cast<int>(k)});
            }
            // The locations name events by measure and index, so this must run before the erase,
            // after which the same index means the following measure.
            const SpannerStarts detached = _detached_starts(address, removed);
            CowVector<Measure>& measures = _writable_voice(address.staff, address.voice).measures;
            measures.erase(index);
            renumber_from(measures, index);
            _repair_spanners(address, detached);
        }
    }
    // Must come before the cursor is clamped: cursor_.measure now indexes the measure that
    // followed the deleted one, or equals the size if there was none, in which case nothing is
    // marked.
    _mark_meter_change(cursor_.measure);
    const int deleted = cursor_.measure + 1;
    cursor_.measure = std::min(cursor_.measure, static_cast<int>(voice().measures.size()) - 1);
    cursor_.insertion_index = 0;
    cursor_.metadata_position.reset();
    cursor_.boundary_event.reset();
    cursor_.after_boundary_event.reset();
    clear_selection();
    return deleted;
}

}  // namespace brevino
