/*
 * Looks up the note that chord entry builds on and toggles single pitches of a note in the current
 * voice. The anchor is held as an identifier, so its place is searched afresh on each call. A
 * toggle edits a copy of the note; both refusals come before the checkpoint, and then the copy is
 * written back and the ties and slurs are repaired.
 */
#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "core/editor/editor.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// Letters in chord order within one octave.
int letter_rank(char step) {
    // The position is the rank, so c is 0 and b is 6; plain alphabetical order would put a and b
    // below c.
    constexpr std::string_view kOrder = "cdefgab";
    return static_cast<int>(kOrder.find(step));
}

}  // namespace

std::optional<EventLocation> Editor::_chord_anchor_location() const {
    if (!input_.chord_anchor_id) {
        return std::nullopt;
    }
    const CowVector<Measure>& measures = voice().measures;
    for (std::size_t m = 0; m < measures.size(); ++m) {
        const std::vector<Event>& events = measures[m].events;
        for (std::size_t k = 0; k < events.size(); ++k) {
            if (events[k].is_note() && events[k].id() == *input_.chord_anchor_id) {
                return EventLocation{static_cast<int>(m), static_cast<int>(k)};
            }
        }
    }
    return std::nullopt;
}

Note Editor::_toggle_chord_pitch_at(int measure_index, int event_index, const Pitch& pitch) {
    Transaction transaction(*this);
    const Event& event = voice().measures.at(at(measure_index)).events.at(at(event_index));
    if (!event.is_note()) {
        throw std::invalid_argument("Chord pitches can only be toggled on a note");
    }
    Note changed = event.note();
    std::vector<Pitch>& pitches = changed.pitches;
    const auto existing = std::find(pitches.begin(), pitches.end(), pitch);
    if (existing != pitches.end()) {
        if (pitches.size() == 1) {
            throw EditorError("chord_needs_one_pitch");
        }
        pitches.erase(existing);
    } else {
        pitches.push_back(pitch);
        // Octave decides first, then letter. Pitches equal in both keep their order, so a newly
        // added one stands after those already there.
        std::stable_sort(pitches.begin(), pitches.end(), [](const Pitch& a, const Pitch& b) {
            return std::pair(a.octave(), letter_rank(a.step())) <
                   std::pair(b.octave(), letter_rank(b.step()));
        });
    }

    _checkpoint();
    _writable_measure(cursor_.staff, cursor_.voice, measure_index).events[at(event_index)] =
        Event(changed);
    // A tie holds only while both notes keep the same pitches.
    _repair_spanners();
    // Read again from the score, because the repair may have changed the note's tie or slur flags
    // after it was written.
    return voice().measures[at(measure_index)].events[at(event_index)].note();
}

}  // namespace brevino
