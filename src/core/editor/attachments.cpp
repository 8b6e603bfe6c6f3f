/*
 * Edits what hangs on notes: ties, dynamics, articulations, ornaments, chord symbols, texts and
 * lyrics. The usual path opens a Transaction, fetches a copy of the note, takes a checkpoint,
 * changes the copy and writes it back with `_replace_note`; changing the copy alone has no effect
 * on the score. The methods for a single attachment then point `cursor_.boundary_event` at what
 * was set, or reset it when the attachment is gone.
 */
#include <algorithm>
#include <stdexcept>

#include "core/catalogues/ornaments.h"
#include "core/editor/editor.h"
#include "core/editor/focus_tokens.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    // The index must not be negative, as the cast would turn it into a huge one.
    return static_cast<std::size_t>(index);
}

// Blank text gives no value, which the setters below store to clear a field. For " Am " the first
// and last visible characters are at 1 and 2, so two characters are kept.
std::optional<std::string> trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

std::optional<std::size_t> index_of(const std::vector<std::string>& items, std::string_view item) {
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - items.begin());
}

}  // namespace

// Overwrites the whole event at the given place. The location must be current: events inserted or
// removed since the lookup shift the index, and another event would be lost.
void Editor::_replace_note(const ScoreLocation& where, const Note& note) {
    _writable_measure(where.voice.staff, where.voice.voice, where.event.measure)
        .events[at(where.event.index)] = Event(note);
}

// For locations in the cursor's own staff and voice only.
void Editor::_replace_note(const EventLocation& where, const Note& note) {
    _replace_note(ScoreLocation{{cursor_.staff, cursor_.voice}, where}, note);
}

// Flips the tie start of the note before the cursor and brings the following note's tie stop into
// line.
Note Editor::toggle_tie() {
    Transaction transaction(*this);
    NoteAt found = _note_immediately_before_cursor();
    _checkpoint();
    Note& changed = found.note;
    changed.tie_start = !changed.tie_start;
    _replace_note(found.location, changed);
    // The next note is touched only when its pitches are equal, and its stop follows the start in
    // both directions, so removing a tie clears both ends. With no such note the start is still
    // set on its own.
    if (std::optional<NoteAt> next = _note_after(voice(), found.location);
        next && next->note.pitches == changed.pitches) {
        next->note.tie_stop = changed.tie_start;
        _replace_note(next->location, next->note);
    }
    if (changed.tie_start) {
        cursor_.boundary_event = attachment_token(changed.id, "tie_start");
    } else {
        cursor_.boundary_event.reset();
    }
    return changed;
}

Note Editor::insert_tied_continuation() {
    Transaction transaction(*this);
    const NoteAt before = _note_immediately_before_cursor();
    NoteFields continuation;
    // Only pitches and rhythm are carried over; dynamics, articulations, lyric and other texts
    // stay with the first note.
    continuation.pitches = before.note.pitches;
    continuation.duration = before.note.duration;
    continuation.dotted = before.note.dotted;
    continuation.tuplet_actual = before.note.tuplet_actual;
    continuation.tuplet_normal = before.note.tuplet_normal;
    continuation.tie_stop = true;
    // The entry takes the one checkpoint; the tie start below joins its step.
    const Event inserted = _insert_event(Event(Note(std::move(continuation))));
    // Entry only moves music after the cursor, so the note is still where it
    // was or later.
    const auto [tied_event, where] = _locate_inserted(before.note.id, before.location.measure);
    // Taken from the score again instead of from `before.note`, so that anything entry changed on
    // the note is not overwritten with the older copy.
    Note tied = tied_event.note();
    tied.tie_start = true;
    _replace_note(where, tied);
    // Entry found the continuation's tie stop without its start and cleared
    // it; now that the start is set it is given back.
    const auto [continued_event, continued_at] =
        _locate_inserted(inserted.id(), before.location.measure);
    Note continued = continued_event.note();
    continued.tie_stop = true;
    _replace_note(continued_at, continued);
    cursor_.boundary_event.reset();
    return continued;
}

// Replaces the dynamic the cursor is focused on, or else adds one. With "p" on the note, adding
// "f" gives just "f" when "p" is focused and "p", "f" when it is not.
Note Editor::add_dynamic(const std::string& dynamic) {
    Transaction transaction(*this);
    NoteAt found = _focused_note();
    _checkpoint();
    Note& changed = found.note;
    std::optional<std::size_t> focused;
    if (cursor_.boundary_event) {
        const std::vector<std::string> fields = token_fields(*cursor_.boundary_event);
        // The focus counts only if its token names a dynamic of this very note; a token for
        // another note or another kind of attachment leads to adding.
        if (fields.size() == 4 && fields[0] == "attachment" && fields[1] == changed.id &&
            fields[2] == "dynamic") {
            focused = token_index(fields[3]);
        }
    }
    // An index past the end is treated as no focus. After a replacement the focus token stays as
    // it is, because the same index now holds the new dynamic.
    if (focused && *focused < changed.dynamics.size()) {
        changed.dynamics[*focused] = dynamic;
    } else {
        // A dynamic the note already has is not added twice; the focus just moves to it.
        if (!index_of(changed.dynamics, dynamic)) {
            changed.dynamics.push_back(dynamic);
        }
        cursor_.boundary_event =
            attachment_token(changed.id, "dynamic", index_of(changed.dynamics, dynamic));
    }
    _replace_note(found.location, changed);
    return changed;
}

Note Editor::toggle_articulation(const std::string& articulation) {
    Transaction transaction(*this);
    NoteAt found = _focused_note();
    _checkpoint();
    std::vector<std::string>& articulations = found.note.articulations;
    if (index_of(articulations, articulation)) {
        std::erase(articulations, articulation);
    } else {
        articulations.push_back(articulation);
    }
    _replace_note(found.location, found.note);
    // Searched again after the change, so the result tells whether the articulation was switched
    // on, and where the focus belongs.
    if (const auto index = index_of(articulations, articulation)) {
        cursor_.boundary_event = attachment_token(found.note.id, "articulation", index);
    } else {
        cursor_.boundary_event.reset();
    }
    return found.note;
}

Note Editor::toggle_ornament(const std::string& ornament) {
    // An unknown key is refused before the transaction opens, so nothing has been touched yet.
    if (!ORNAMENT_KEYS.contains(ornament)) {
        throw std::invalid_argument("Unsupported melodic ornament: " + ornament);
    }
    Transaction transaction(*this);
    NoteAt found = _focused_note();
    _checkpoint();
    std::vector<std::string>& articulations = found.note.articulations;
    // Must be read before the erase, which removes this ornament too. On a note with staccato and
    // ornament A, toggling B leaves staccato and B; toggling B again leaves staccato alone.
    const bool had = index_of(articulations, ornament).has_value();
    // A note carries at most one ornament: any other is replaced.
    std::erase_if(articulations,
                  [](const std::string& item) { return ORNAMENT_KEYS.contains(item); });
    if (!had) {
        articulations.push_back(ornament);
    }
    _replace_note(found.location, found.note);
    if (const auto index = index_of(articulations, ornament)) {
        // Ornaments live in the articulations list, so their token uses the articulation kind and
        // the index in that list.
        cursor_.boundary_event = attachment_token(found.note.id, "articulation", index);
    } else {
        cursor_.boundary_event.reset();
    }
    return found.note;
}

Note Editor::set_chord_symbol(std::string_view symbol) {
    Transaction transaction(*this);
    NoteAt found = _focused_note();
    _checkpoint();
    // A blank symbol removes the chord symbol, and the focus is then reset.
    found.note.chord_symbol = trimmed(symbol);
    _replace_note(found.location, found.note);
    if (found.note.chord_symbol) {
        cursor_.boundary_event = attachment_token(found.note.id, "chord_symbol");
    } else {
        cursor_.boundary_event.reset();
    }
    return found.note;
}

Note Editor::set_text(std::string_view text) {
    Transaction transaction(*this);
    NoteAt found = _focused_note();
    _checkpoint();
    found.note.text = trimmed(text);
    _replace_note(found.location, found.note);
    if (found.note.text) {
        cursor_.boundary_event = attachment_token(found.note.id, "text");
    } else {
        cursor_.boundary_event.reset();
    }
    return found.note;
}

// Gives the same lyric to every selected note, or to the focused note when nothing is selected;
// blank text clears it. The cursor's focus is left alone.
std::vector<Note> Editor::set_lyric(std::string_view text) {
    Transaction transaction(*this);
    std::vector<std::pair<ScoreLocation, Note>> targets;
    if (!selection_.selected_event_ids.empty()) {
        targets = _selected_notes();
    } else {
        const NoteAt found = _focused_note();
        targets.emplace_back(ScoreLocation{{cursor_.staff, cursor_.voice}, found.location},
                             found.note);
    }
    // A selection can hold events without any note among them; this is refused before the
    // checkpoint is taken.
    if (targets.empty()) {
        throw EditorError("note_required");
    }
    _checkpoint();
    std::vector<Note> changed;
    for (auto& [where, note] : targets) {
        note.lyric = trimmed(text);
        // Each target carries its own staff and voice, so the notes need not lie in the cursor's
        // voice.
        _replace_note(where, note);
        changed.push_back(note);
    }
    return changed;
}

}  // namespace brevino
