/*
 * Adds and removes slurs, either note by note or over a whole selection. A slur is stored as two
 * flags, a start on one note and a stop on another. The note by note way takes two calls: the
 * first marks a start and keeps its id in the pending input state, the second, on another note,
 * closes the slur in either direction. The selection way does it in one call for each voice. Both
 * edit copies of notes, write them back with `_replace_note` and repair the spanners last.
 */
#include <algorithm>

#include "core/editor/editor.h"
#include "core/editor/focus_tokens.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// The selected notes of one voice, in order.
struct SlurGroup {
    std::vector<ScoreLocation> places;
    std::vector<Note> notes;
};

}  // namespace

// Looks only in the cursor's voice, so a pending start in another voice counts as not found.
std::optional<EventLocation> Editor::_pending_slur_location() const {
    if (!input_.pending_slur_note_id) {
        return std::nullopt;
    }
    const CowVector<Measure>& measures = voice().measures;
    for (std::size_t m = 0; m < measures.size(); ++m) {
        const std::vector<Event>& events = measures[m].events;
        for (std::size_t k = 0; k < events.size(); ++k) {
            const Note* note = events[k].as_note();
            if (note != nullptr && note->id == *input_.pending_slur_note_id) {
                // The note is still there but its start flag is gone, so there is nothing left to
                // close.
                if (!note->slur_start) {
                    return std::nullopt;
                }
                return EventLocation{static_cast<int>(m), static_cast<int>(k)};
            }
        }
    }
    return std::nullopt;
}

std::string_view slur_state_name(SlurState state) {
    switch (state) {
        case SlurState::START:
            return "slur_start";
        case SlurState::END:
            return "slur_end";
        case SlurState::REMOVED:
            return "slur_removed";
        case SlurState::SELECTION_ADDED:
            return "slur_selection_added";
        case SlurState::SELECTION_REMOVED:
            // Leaves the switch for the return below, which gives every path a value.
            break;
    }
    return "slur_selection_removed";
}

// Three cases: with no usable pending start the focused note's own start flag is flipped; on the
// pending note itself the start is taken back; on another note the slur is closed.
SlurResult Editor::toggle_slur() {
    Transaction transaction(*this);
    NoteAt found = _focused_note();
    // A start that was deleted, overwritten or removed, or that stands in
    // another voice, cannot take this end: the slur starts afresh here.
    const std::optional<EventLocation> pending = _pending_slur_location();
    if (!pending) {
        input_.pending_slur_note_id.reset();
    }
    _checkpoint();
    Note& note = found.note;
    SlurState state = SlurState::START;
    if (!pending) {
        note.slur_start = !note.slur_start;
        if (note.slur_start) {
            input_.pending_slur_note_id = note.id;
            cursor_.boundary_event = attachment_token(note.id, "slur_start");
            state = SlurState::START;
        } else {
            cursor_.boundary_event.reset();
            state = SlurState::REMOVED;
        }
        _replace_note(found.location, note);
    } else if (*input_.pending_slur_note_id == note.id) {
        note.slur_start = false;
        input_.pending_slur_note_id.reset();
        cursor_.boundary_event.reset();
        state = SlurState::REMOVED;
        _replace_note(found.location, note);
    } else {
        input_.pending_slur_note_id.reset();
        // `note` refers to `found.note`, so this assignment makes the result report the flags that
        // `_close_slur` wrote.
        note = _close_slur(*pending, found.location);
        state = SlurState::END;
    }
    _repair_spanners();
    return {note, state};
}

// Expects two different notes: both ends are edited as separate copies, and for a single note the
// second write would undo the first. With start at measure 3, index 1 and end at measure 2, index
// 4, `forward` is false, so the note at measure 2 opens the slur and the pending one closes it.
Note Editor::_close_slur(const EventLocation& start, const EventLocation& end) {
    const bool forward = std::pair(start.measure, start.index) < std::pair(end.measure, end.index);
    const EventLocation first = forward ? start : end;
    const EventLocation last = forward ? end : start;
    // The slur runs from the earlier note to the later one, whichever was
    // chosen first; slur ends between them would cross it and are absorbed.
    std::optional<EventLocation> inner = _next_note_location(voice(), first, +1);
    // Both ends are excluded here; starts as well as stops are cleared on the notes between.
    while (inner && std::pair(inner->measure, inner->index) < std::pair(last.measure, last.index)) {
        Note middle = voice().measures[at(inner->measure)].events[at(inner->index)].note();
        if (middle.slur_start || middle.slur_stop) {
            middle.slur_start = false;
            middle.slur_stop = false;
            _replace_note(*inner, middle);
        }
        inner = _next_note_location(voice(), *inner, +1);
    }
    Note opening = voice().measures[at(first.measure)].events[at(first.index)].note();
    Note closing = voice().measures[at(last.measure)].events[at(last.index)].note();
    if (!forward) {
        // The note chosen first keeps no start of its own when it closes.
        closing.slur_start = false;
    }
    // A stop already on the opening note is kept, so one note can end a slur and begin the next.
    opening.slur_start = true;
    closing.slur_stop = true;
    _replace_note(first, opening);
    _replace_note(last, closing);
    // This is the note at `end`, the one focused when the slur was closed, whichever role it took.
    const Note& changed = forward ? closing : opening;
    cursor_.boundary_event = attachment_token(changed.id, forward ? "slur_stop" : "slur_start");
    return changed;
}

// Every check comes before `_checkpoint()`, so a refused selection changes no note.
SelectionSlurResult Editor::toggle_slur_on_selection() {
    Transaction transaction(*this);
    if (selection_.selected_event_ids.empty()) {
        throw EditorError("slur_selection_required");
    }
    const std::vector<ScoreLocation> selected = _selected_locations();
    std::vector<SlurGroup> groups;
    for (const ScoreLocation& where : selected) {
        const Voice& voice = _voice_at(where.voice.staff, where.voice.voice);
        const Note* note =
            voice.measures[at(where.event.measure)].events[at(where.event.index)].as_note();
        if (note == nullptr) {
            throw EditorError("slur_selection_notes_only");
        }
        // A new group starts whenever the voice differs from that of the previous place, so the
        // notes of a voice must be adjacent in the selected order. Each group gets a place right
        // after it is created, which keeps `places.back()` valid.
        if (groups.empty() || groups.back().places.back().voice != where.voice) {
            groups.emplace_back();
        }
        groups.back().places.push_back(where);
        groups.back().notes.push_back(*note);
    }
    // Four notes in one voice and one in another make groups of 4 and 1, and the whole request is
    // refused.
    const bool too_few = selected.size() < 2 ||
                         std::any_of(groups.begin(), groups.end(),
                                     [](const SlurGroup& group) { return group.notes.size() < 2; });
    if (too_few) {
        throw EditorError("slur_selection_two_notes");
    }
    // Removal needs every group to be slurred from its first to its last note already; if one is
    // not, all groups get a slur.
    const bool remove = std::all_of(groups.begin(), groups.end(), [](const SlurGroup& group) {
        return group.notes.front().slur_start && group.notes.back().slur_stop;
    });

    _checkpoint();
    SelectionSlurResult result{{},
                               remove ? SlurState::SELECTION_REMOVED : SlurState::SELECTION_ADDED};
    for (SlurGroup& group : groups) {
        if (remove) {
            // Removal clears both flags on all selected notes, inner ones included, while adding
            // touches only the two ends.
            for (std::size_t i = 0; i < group.notes.size(); ++i) {
                group.notes[i].slur_start = false;
                group.notes[i].slur_stop = false;
                _replace_note(group.places[i], group.notes[i]);
            }
        } else {
            group.notes.front().slur_start = true;
            group.notes.back().slur_stop = true;
            _replace_note(group.places.front(), group.notes.front());
            _replace_note(group.places.back(), group.notes.back());
        }
        result.notes.insert(result.notes.end(), group.notes.begin(), group.notes.end());
    }
    input_.pending_slur_note_id.reset();
    cursor_.boundary_event.reset();
    // The groups may lie in voices other than the cursor's, so each one is repaired by its own
    // address.
    for (const SlurGroup& group : groups) {
        _repair_spanners(group.places.front().voice);
    }
    return result;
}

}  // namespace brevino
