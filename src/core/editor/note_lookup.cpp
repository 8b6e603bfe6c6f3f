/*
 * Finds notes beside the cursor or beyond a given place and returns each with its measure and
 * index. The lookups at the cursor throw when no note is there, while the searches from a place
 * return nothing. Both searches share one walk that differs only in direction, stays within the
 * voice it is given, and can be limited to notes carrying a flag.
 */
#include "core/editor/editor.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

bool has_flag(const Note& note, NoteFlag flag) {
    switch (flag) {
        case NoteFlag::tie_start:
            return note.tie_start;
        case NoteFlag::tie_stop:
            return note.tie_stop;
        case NoteFlag::slur_start:
            return note.slur_start;
        case NoteFlag::slur_stop:
            return note.slur_stop;
    }
    return false;
}

// The location must name an existing event of this voice.
const Event& event_at(const Voice& voice, const EventLocation& where) {
    return voice.measures[at(where.measure)].events[at(where.index)];
}

// Passes an empty location through, so a search result can be wrapped directly. A filled one must
// point to a note, which _next_note_location() ensures.
std::optional<NoteAt> note_at(const Voice& voice, const std::optional<EventLocation>& where) {
    if (!where) {
        return std::nullopt;
    }
    return NoteAt{event_at(voice, *where).note(), *where};
}

}  // namespace

// The right side wins: at index 2 between two notes the result is event 2, and event 1 is taken
// only when no note stands to the right.
NoteAt Editor::_focused_note() const {
    if (const auto right = event_to_right(); right && right->is_note()) {
        return {right->note(), EventLocation{cursor_.measure, cursor_.insertion_index}};
    }
    if (const auto left = event_to_left(); left && left->is_note()) {
        return {left->note(), EventLocation{cursor_.measure, cursor_.insertion_index - 1}};
    }
    throw EditorError("note_required");
}

// Considers a single event and crosses at most one barline. At index 0 that is the last event of
// the previous measure; if that measure is empty, no earlier one is tried and the call throws.
NoteAt Editor::_note_immediately_before_cursor() const {
    std::optional<EventLocation> where;
    if (cursor_.metadata_position) {
        // On the opening clef or time signature nothing lies before the cursor.
    } else if (cursor_.insertion_index > 0) {
        where = EventLocation{cursor_.measure, cursor_.insertion_index - 1};
    } else if (cursor_.measure > 0) {
        const Measure& previous = voice().measures[at(cursor_.measure - 1)];
        if (!previous.events.empty()) {
            where =
                EventLocation{cursor_.measure - 1, static_cast<int>(previous.events.size()) - 1};
        }
    }
    if (!where || !event_at(voice(), *where).is_note()) {
        throw EditorError("note_required");
    }
    return {event_at(voice(), *where).note(), *where};
}

// The starting event itself is not considered. The direction must be +1 or -1. Going right from
// index 3 of a measure with four events gives index 4, which is out of range, so the walk goes on
// at index 0 of the next measure.
std::optional<EventLocation> Editor::_next_note_location(const Voice& voice,
                                                         const EventLocation& from, int direction,
                                                         std::optional<NoteFlag> flag) {
    const CowVector<Measure>& measures = voice.measures;
    int measure = from.measure;
    int index = from.index + direction;
    while (measure >= 0 && at(measure) < measures.size()) {
        const std::vector<Event>& events = measures[at(measure)].events;
        if (index < 0 || at(index) >= events.size()) {
            measure += direction;
            // Entering an empty measure gives index 0 going right and -1 going left. Both are out
            // of range, so the next pass steps over it.
            if (measure >= 0 && at(measure) < measures.size()) {
                index =
                    direction > 0 ? 0 : static_cast<int>(measures[at(measure)].events.size()) - 1;
            }
            continue;
        }
        const Note* note = events[at(index)].as_note();
        if (note != nullptr && (!flag || has_flag(*note, *flag))) {
            return EventLocation{measure, index};
        }
        index += direction;
    }
    return std::nullopt;
}

std::optional<NoteAt> Editor::_note_after(const Voice& voice, const EventLocation& from,
                                          std::optional<NoteFlag> flag) {
    return note_at(voice, _next_note_location(voice, from, +1, flag));
}

std::optional<NoteAt> Editor::_note_before(const Voice& voice, const EventLocation& from,
                                           std::optional<NoteFlag> flag) {
    return note_at(voice, _next_note_location(voice, from, -1, flag));
}

}  // namespace brevino
