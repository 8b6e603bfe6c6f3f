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

SlurResult Editor::toggle_slur() {
    Transaction transaction(*this);
    NoteAt found = _focused_note();
    _checkpoint();
    Note& note = found.note;
    std::string state;
    if (!input_.pending_slur_note_id) {
        note.slur_start = !note.slur_start;
        if (note.slur_start) {
            input_.pending_slur_note_id = note.id;
            cursor_.boundary_event = attachment_token(note.id, "slur_start");
            state = "slur_start";
        } else {
            cursor_.boundary_event.reset();
            state = "slur_removed";
        }
    } else if (*input_.pending_slur_note_id == note.id) {
        note.slur_start = false;
        input_.pending_slur_note_id.reset();
        cursor_.boundary_event.reset();
        state = "slur_removed";
    } else {
        note.slur_stop = true;
        input_.pending_slur_note_id.reset();
        cursor_.boundary_event = attachment_token(note.id, "slur_stop");
        state = "slur_end";
    }
    _replace_note(found.location, note);
    return {note, state};
}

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
        if (groups.empty() || groups.back().places.back().voice != where.voice) {
            groups.emplace_back();
        }
        groups.back().places.push_back(where);
        groups.back().notes.push_back(*note);
    }
    const bool too_few = selected.size() < 2 ||
                         std::any_of(groups.begin(), groups.end(),
                                     [](const SlurGroup& group) { return group.notes.size() < 2; });
    if (too_few) {
        throw EditorError("slur_selection_two_notes");
    }
    const bool remove = std::all_of(groups.begin(), groups.end(), [](const SlurGroup& group) {
        return group.notes.front().slur_start && group.notes.back().slur_stop;
    });

    _checkpoint();
    SelectionSlurResult result{{}, remove ? "slur_selection_removed" : "slur_selection_added"};
    for (SlurGroup& group : groups) {
        if (remove) {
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
    return result;
}

}  // namespace brevino
