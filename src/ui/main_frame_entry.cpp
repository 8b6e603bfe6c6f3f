// Note-entry commands: pitches, rests, deletion, note values, dot, octave,
// chord and overwrite modes, concert pitch, pending accidentals and tuplets,
// and the announcement of what the cursor reached.
#include <algorithm>
#include <cctype>

#include "core/announcer/announcer_texts.h"
#include "core/announcer/object_announcer.h"
#include "core/diagnostics/diagnostic_log.h"
#include "ui/main_frame.h"

namespace brevino {
namespace {

// Carries out the note-entry and deletion commands on the editor and puts into words what the
// cursor reached. An edit that raises EditorError is announced and changes nothing else here; a
// successful one sets the modified flag, is logged, redraws the score and is then announced.
// Announcements take a CursorTarget, which holds an event, a text token or nothing, and
// _announce_event chooses the wording for each. The last announced place is kept between calls, so
// that the location is repeated only when the measure, voice or staff changes.
std::string without_trailing_full_stops(std::string text) {
    while (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// The non-empty parts joined by ", ".
std::string join_parts(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!part.empty()) {
            text += (text.empty() ? "" : ", ") + part;
        }
    }
    return text;
}

}  // namespace

void MainFrame::_insert_pitch(std::string_view step, int offset) {
    // Must be read before the insertion, which changes what stands to the right of the cursor. It
    // only selects the name of the log entry.
    const bool overwrites =
        context_.editor->input().overwrite_mode && context_.editor->event_to_right();
    std::optional<Note> note;
    try {
        note = context_.editor->insert_pitch(step, offset);
    } catch (const EditorError& error) {
        _announce_editor_error(error);
        return;
    }
    // Reached only after a successful entry, so a refused pitch leaves the keypad state as it was.
    input_.forget_keypad();
    context_.modified = true;
    // Announcements describe the record in the score, the one carrying the
    // note's identifier (in chord mode, the chord the pitch went into).
    const std::optional<Event> entered = context_.editor->event_by_id(note->id);
    // Falls back to the note the editor returned if its identifier is not found in the score.
    const Event event = entered ? *entered : Event(*note);
    _log(overwrites ? "overwrite_note" : "insert_note", event);
    _render_score();
    if (context_.settings.sound.play_on_insert) {
        sound_.preview(event, playback_active());
    }
    _announce_event(event);
}

void MainFrame::_insert_rest() {
    const bool overwrites =
        context_.editor->input().overwrite_mode && context_.editor->event_to_right();
    try {
        context_.editor->insert_rest();
    } catch (const EditorError& error) {
        _announce_editor_error(error);
        return;
    }
    context_.modified = true;
    // The rest is found as the event left of the cursor after the insertion, so this lookup must
    // come before anything that moves the cursor.
    const std::optional<Event> entered = context_.editor->event_to_left();
    _log(overwrites ? "overwrite_rest" : "insert_rest",
         entered ? LogResult(*entered) : LogResult());
    _render_score();
    _announce_event(entered ? CursorTarget(*entered) : CursorTarget());
}

// Tries three things in order: the boundary object under the cursor, the selection, then the
// neighbouring event in the given direction. The direction matters only to the last; for the first
// two it merely names the log entries.
void MainFrame::_delete(bool back) {
    const std::string action = back ? "delete_backward" : "delete_forward";
    _log(action + "_before");
    if (const std::optional<std::string>& token = context_.editor->cursor().boundary_event) {
        // Described before the deletion, because _describe_token reads the current score and the
        // object will be gone from it afterwards.
        const std::string description = _describe_token(*token);
        std::optional<std::string> deleted;
        try {
            deleted = context_.editor->delete_focused_object();
        } catch (const EditorError& error) {
            _announce_editor_error(error);
            return;
        }
        // If the editor deleted no object, control goes on to the selection and then to the
        // neighbouring event.
        if (deleted) {
            context_.modified = true;
            _log(action + "_object", *deleted);
            _render_score();
            _announce_deleted(description);
            return;
        }
    }
    if (!context_.editor->selection().selected_event_ids.empty()) {
        const std::vector<Event> deleted = context_.editor->delete_selected();
        context_.modified = true;
        _log(action + "_selection", deleted.size());
        _render_score();
        const std::string count = std::to_string(deleted.size());
        // A selection is announced by its size, for example "3 objects", and at once, not through
        // the queue that single objects use.
        announce(context_.t("deleted", {{"object", count + _inline_text(" objektů", " objects")}}));
        return;
    }
    std::optional<Event> deleted;
    try {
        deleted = back ? context_.editor->delete_back() : context_.editor->delete_forward();
    } catch (const EditorError& error) {
        _announce_editor_error(error);
        return;
    }
    context_.modified = true;
    _log(action + "_after", *deleted);
    _render_score();
    // The name is taken from the returned event, since the score no longer holds it.
    _announce_deleted(_event_name(*deleted));
}

// The text is translated now and stored in the queued call, because the object reference may no
// longer be valid when that call runs.
void MainFrame::_announce_deleted(const std::string& object) {
    // Queued, so the announcement comes after whatever the key press itself
    // still causes (the console's own reaction to the key).
    CallAfter([this, text = context_.t("deleted", {{"object", object}})] { announce(text); });
}

// The error's key doubles as the key of its translated message, so each new editor error needs an
// entry in the texts.
void MainFrame::_announce_editor_error(const EditorError& error) {
    announce(context_.t(error.key()));
}

// The fallback is spoken only when the target is empty. With boundary_context it is followed by
// the cursor's context.
void MainFrame::_announce_event(const CursorTarget& target, const std::string& fallback, bool play,
                                bool boundary_context) {
    const Event* event = std::get_if<Event>(&target);
    if (event != nullptr) {
        // Remembers the event for the braille focus; a token or an empty target clears it, so the
        // focus does not stay on an event read earlier.
        braille_focus_event_id_ = event->id();
    } else {
        braille_focus_event_id_.reset();
    }
    if (std::holds_alternative<std::monostate>(target)) {
        if (!boundary_context) {
            announce(fallback);
            return;
        }
        const DisplayPosition position = context_.editor->display_position();
        // The fallback loses its full stops so that the context can follow after a comma. The
        // position is included only at offset 0, the start of a measure.
        announce(join_parts({without_trailing_full_stops(fallback),
                             _describe_context(position.offset == Fraction(0))}));
        return;
    }
    if (const std::string* token = std::get_if<std::string>(&target)) {
        if (*token == "insertion_point") {
            const int measure = context_.editor->display_position().measure_number;
            // The measure number is already in the first part, so the context is asked for without
            // the position.
            announce(join_parts(
                {context_.t("insertion_point", {{"measure", measure}}), _describe_context(false)}));
        } else {
            announce(_describe_token(*token));
        }
        return;
    }
    // Empty and token targets have returned above, so the event pointer is set from here on. Sound
    // needs the caller's request, the user's setting and an actual note.
    if (play && context_.settings.sound.play_on_navigation && event->is_note()) {
        sound_.preview(*event, playback_active());
    }
    announce(sound_.with_notice(_describe_event(*event)));
}

void MainFrame::_announce_position(const CursorTarget& target, const std::string& fallback) {
    // A jump is always heard with where it landed.
    last_event_place_.reset();
    // With the last place cleared, _describe_event treats the event as moved even when the jump
    // stays within one measure.
    if (!std::holds_alternative<std::monostate>(target)) {
        _announce_event(target, fallback, true);
        return;
    }
    announce(join_parts({without_trailing_full_stops(fallback), _describe_context(true)}));
}

int MainFrame::_octave_offset() const {
    return shift_keys_.octave_offset();
}

// --- Services still being built -------------------------------------------

std::string MainFrame::_event_name(const Event& event) const {
    return object_announcer_->_event_name(event);
}

std::string MainFrame::_describe_event(const Event& event) {
    // Where the user is (measure, position, voice, staff) is said when the
    // event stands in another measure than the one announced before it:
    // entering or reading the notes of one measure, each is heard alone.
    const std::optional<EventPlace> place = _event_place(event);
    // Compared before the new place is stored. Reading events in measures 4, 4 and 5 gives the
    // location with the first, if the place before was another, and with the third. An event that
    // cannot be located counts as moved, and so does the next one that can.
    const bool moved = !place || place != last_event_place_;
    last_event_place_ = place;
    return object_announcer_->cursor_event(*context_.editor, event, moved);
}

// Returns the staff, voice and zero-based measure index, trying the cheap guesses near the cursor
// before searching by identifier.
std::optional<MainFrame::EventPlace> MainFrame::_event_place(const Event& event) const {
    const Cursor& cursor = context_.editor->cursor();
    const auto holds = [&](int measure) {
        const auto& measures = context_.editor->voice().measures;
        // In the first measure the second guess is -1, which must be refused before the index is
        // converted to an unsigned type.
        if (measure < 0 || measure >= static_cast<int>(measures.size())) {
            return false;
        }
        const auto& events = measures[static_cast<std::size_t>(measure)].events;
        return std::any_of(events.begin(), events.end(),
                           [&](const Event& other) { return other.id() == event.id(); });
    };
    // Nearly always in the cursor's measure, or the one before it after an
    // entry that filled a measure.
    for (const int measure : {cursor.measure, cursor.measure - 1}) {
        if (holds(measure)) {
            return EventPlace{cursor.staff, cursor.voice, measure};
        }
    }
    // Reached when neither measure holds the event, for example when it belongs to another voice;
    // the staff and voice then come from the search result, not from the cursor.
    if (const std::optional<ScoreLocation> found =
            context_.editor->_event_location_by_id(event.id())) {
        return EventPlace{found->voice.staff, found->voice.voice, found->event.measure};
    }
    return std::nullopt;
}

// What follows the "barline:" prefix goes to the announcer's barline text; any other token is
// passed whole as metadata.
std::string MainFrame::_describe_token(const std::string& token) const {
    constexpr std::string_view BARLINE = "barline:";
    if (token.starts_with(BARLINE)) {
        return object_announcer_->barline(*context_.editor,
                                          std::string_view(token).substr(BARLINE.size()));
    }
    return object_announcer_->metadata(*context_.editor, token);
}

std::string MainFrame::_describe_context(bool include_position) const {
    return object_announcer_->context(*context_.editor, include_position);
}

void MainFrame::_log(std::string_view action, const LogResult& result) {
    diagnostic_log_->record(action, *context_.editor, result);
}

// For steps that have no result to record, such as the entry _delete writes before it changes
// anything.
void MainFrame::_log(std::string_view action) {
    diagnostic_log_->record(action, *context_.editor);
}

}  // namespace brevino
