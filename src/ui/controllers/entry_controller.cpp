/*
 * Turns the console's keys into note and rest entry, deletion and cursor reading, and says the
 * outcome. An entry or deletion asks the editor first; an EditorError is spoken and ends the
 * command, otherwise the document is marked modified, logged and rendered before anything is
 * announced. What the cursor reaches travels as a `CursorTarget` (an event, a token or nothing)
 * into `announce_event`, which picks the words. `last_event_place_` carries over between
 * announcements and decides whether an event is heard with its place.
 */
#include "ui/controllers/entry_controller.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "core/diagnostics/log_result.h"

namespace brevino {
namespace {

// Lets a finished sentence become one part of a comma-separated announcement: "End." joined with
// "staff 1" gives "End, staff 1", not "End., staff 1".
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

// No event becomes the empty target, which `announce_event` answers with its fallback text.
CursorTarget target_of(const std::optional<Event>& event) {
    return event ? CursorTarget(*event) : CursorTarget();
}

// Focus holds either an event or a token; once the event is ruled out, `std::get` for the string
// would throw if a third alternative were added.
CursorTarget target_of(const std::optional<Focus>& focus) {
    if (!focus) {
        return {};
    }
    if (const Event* event = std::get_if<Event>(&*focus)) {
        return *event;
    }
    return std::get<std::string>(*focus);
}

EntryController::EntryController(WindowContext& context, Feedback& feedback,
                                 SoundPreview& sound, InputModesController& input,
                                 EntryWindow window)
    : context_(context),
      feedback_(feedback),
      sound_(sound),
      input_(input),
      window_(std::move(window)) {
    // Creates `announcer_`, which the describing methods dereference without a null check.
    language_changed();
}

void EntryController::register_commands(CommandRegistry& registry) {
    using M = MenuCommand;
    using D = DocumentNeed;
    using K = KeyStage;
    for (const auto& [action, staff, amount] :
         {std::tuple{"staff_previous", true, -1}, std::tuple{"staff_next", true, 1},
          std::tuple{"voice_previous", false, -1}, std::tuple{"voice_next", false, 1}}) {
        // `staff` and `amount` are copied into the handler because it outlives the loop, while the
        // bindings refer to tuples of a temporary list that ends with it.
        registry.add({M::NONE, action, D::NEEDS, K::CONSOLE,
                      [this, staff = staff, amount = amount](const CommandCall&) {
                          try_move([this, staff, amount] {
                              if (staff) {
                                  context_.editor->switch_staff(amount);
                              } else {
                                  context_.editor->switch_voice(amount);
                              }
                          });
                      }});
    }
    registry.add({M::NONE, "move_left", D::NEEDS, K::CONSOLE,
                  [this](const CommandCall&) { read_object(true, "read"); }});
    registry.add({M::NONE, "move_right", D::NEEDS, K::CONSOLE,
                  [this](const CommandCall&) { read_object(false, "read"); }});
    registry.add(
        {M::NONE, "rest", D::NEEDS, K::CONSOLE, [this](const CommandCall&) { insert_rest(); }});
    registry.add({M::NONE, "delete_backward", D::NEEDS, K::CONSOLE,
                  [this](const CommandCall&) { delete_object(true); }});
    registry.add({M::DELETE_FORWARD, "delete_forward", D::NEEDS, K::CONSOLE,
                  [this](const CommandCall&) { delete_object(false); }});
}

// Enters a pitch and speaks the event that now holds it. A refused entry returns before the keypad
// state, the modified flag and the log are touched.
void EntryController::insert_pitch(std::string_view step, int offset) {
    // Asked before the insertion, which changes what stands to the right of the cursor; the answer
    // only chooses the log's action name.
    const bool overwrites =
        context_.editor->input().overwrite_mode && context_.editor->event_to_right();
    std::optional<Note> note;
    try {
        note = context_.editor->insert_pitch(step, offset);
    } catch (const EditorError& error) {
        announce_editor_error(error);
        return;
    }
    input_.forget_keypad();
    context_.modified = true;
    // Announcements describe the record in the score, the one carrying the
    // note's identifier (in chord mode, the chord the pitch went into).
    const std::optional<Event> entered = context_.editor->event_by_id(note->id);
    // Falls back to the note the editor returned when its identifier is not found in the score.
    const Event event = entered ? *entered : Event(*note);
    feedback_.log(overwrites ? "overwrite_note" : "insert_note", event);
    feedback_.render();
    if (context_.settings.sound.play_on_insert) {
        sound_.preview(event, window_.playback_active());
    }
    announce_event(event);
}

// Follows `insert_pitch`, but leaves the keypad state alone and starts no preview.
void EntryController::insert_rest() {
    const bool overwrites =
        context_.editor->input().overwrite_mode && context_.editor->event_to_right();
    std::optional<Rest> rest;
    try {
        rest = context_.editor->insert_rest();
    } catch (const EditorError& error) {
        announce_editor_error(error);
        return;
    }
    context_.modified = true;
    // The rest by its identifier: one that filled its measure has the cursor
    // in the next measure, with nothing to its left.
    const std::optional<Event> found = context_.editor->event_by_id(rest->id);
    const Event entered = found ? *found : Event(*rest);
    feedback_.log(overwrites ? "overwrite_rest" : "insert_rest", entered);
    feedback_.render();
    announce_event(entered);
}

// Tries three things in order and stops at the first that deletes: the boundary object the cursor
// is on, the selected events, then the event before or after the cursor. `back` matters only for
// the third and for the log names.
void EntryController::delete_object(bool back) {
    const std::string action = back ? "delete_backward" : "delete_forward";
    feedback_.log(action + "_before", LogResult());
    if (const std::optional<std::string>& token = context_.editor->cursor().boundary_event) {
        // Described before the deletion, while the editor still has the object; `token` may also
        // refer into the cursor, so it is not read afterwards.
        const std::string description = describe_token(*token);
        std::optional<std::string> deleted;
        try {
            deleted = context_.editor->delete_focused_object();
        } catch (const EditorError& error) {
            announce_editor_error(error);
            return;
        }
        // When the editor deletes nothing here, control falls through to the selection and then to
        // the neighbouring event.
        if (deleted) {
            context_.modified = true;
            feedback_.log(action + "_object", *deleted);
            feedback_.render();
            _announce_deleted(description);
            return;
        }
    }
    if (!context_.editor->selection().selected_event_ids.empty()) {
        const std::vector<Event> deleted = context_.editor->delete_selected();
        context_.modified = true;
        feedback_.log(action + "_selection", deleted.size());
        feedback_.render();
        // Counts the events the editor returned: three give "3 objects" in English.
        const std::string count = std::to_string(deleted.size());
        feedback_.announce(
            context_.t("deleted", {{"object", count + context_.text(" objektů", " objects")}}));
        return;
    }
    std::optional<Event> deleted;
    try {
        deleted = back ? context_.editor->delete_back() : context_.editor->delete_forward();
    } catch (const EditorError& error) {
        announce_editor_error(error);
        return;
    }
    context_.modified = true;
    feedback_.log(action + "_after", *deleted);
    feedback_.render();
    _announce_deleted(event_name(*deleted));
}

// The text is built now and held by value, since `object` may be gone when the posted call runs.
// The call also uses `this`, so the controller must still exist then.
void EntryController::_announce_deleted(const std::string& object) {
    // Queued, so the announcement comes after whatever the key press itself
    // still causes (the console's own reaction to the key).
    window_.post([this, text = context_.t("deleted", {{"object", object}})] {
        feedback_.announce(text);
    });
}

// Moves one object and reads it; `action` is the log prefix, so "read" to the left is logged as
// "read_left".
void EntryController::read_object(bool left, std::string_view action) {
    // Without this, a later `delete_object` could still remove events selected before the move.
    context_.editor->clear_selection();
    const CursorTarget reached =
        target_of(left ? context_.editor->move_left() : context_.editor->move_right());
    const Event* event = std::get_if<Event>(&reached);
    const std::string* token = std::get_if<std::string>(&reached);
    feedback_.log(std::string(action) + (left ? "_left" : "_right"),
                  event != nullptr   ? LogResult(*event)
                  : token != nullptr ? LogResult(*token)
                                     : LogResult());
    // Only a move to the right asks for the boundary context: at the end of the score the
    // surroundings are added, at the start the fallback is said alone.
    announce_event(reached, context_.t(left ? "start_of_score" : "end_of_score"), true, !left);
}

// Runs a cursor move and reads where it ended: the event to the right, else the one to the left,
// else the context with its position when there is neither.
void EntryController::try_move(const std::function<void()>& action) {
    try {
        action();
    } catch (const EditorError& error) {
        announce_editor_error(error);
        return;
    }
    std::optional<Event> event = context_.editor->event_to_right();
    if (!event) {
        event = context_.editor->event_to_left();
    }
    if (event) {
        announce_event(*event, {}, true);
    } else {
        feedback_.announce(describe_context(true));
    }
}

void EntryController::announce_editor_error(const EditorError& error) {
    feedback_.announce(context_.t(error.key()));
}

// Says what `target` is. The focused event is set first in every case, and a token or an empty
// target passes no identifier. `fallback` is used only for an empty target.
void EntryController::announce_event(const CursorTarget& target, const std::string& fallback,
                                     bool play, bool boundary_context) {
    const Event* event = std::get_if<Event>(&target);
    window_.focus_event(event != nullptr ? std::optional<std::string>(event->id())
                                         : std::nullopt);
    if (std::holds_alternative<std::monostate>(target)) {
        if (!boundary_context) {
            feedback_.announce(fallback);
            return;
        }
        const DisplayPosition position = context_.editor->display_position();
        // The position is included only when the offset in the measure is 0; at any other offset
        // the context is given without it.
        feedback_.announce(join_parts({without_trailing_full_stops(fallback),
                                       describe_context(position.offset == Fraction(0))}));
        return;
    }
    if (const std::string* token = std::get_if<std::string>(&target)) {
        // This token has a text of its own that names the measure, so the context after it leaves
        // the position out.
        if (*token == "insertion_point") {
            const int measure = context_.editor->display_position().measure_number;
            feedback_.announce(join_parts(
                {context_.t("insertion_point", {{"measure", measure}}), describe_context(false)}));
        } else {
            feedback_.announce(describe_token(*token));
        }
        return;
    }
    // `event` is not null from here on, because the empty target and the token have both returned
    // above.
    if (play && context_.settings.sound.play_on_navigation && event->is_note()) {
        sound_.preview(*event, window_.playback_active());
    }
    feedback_.announce(sound_.with_notice(describe_event(*event)));
}

// Used where the cursor jumps; with nothing at the destination, the fallback is followed by the
// full context, position included.
void EntryController::announce_position(const CursorTarget& target, const std::string& fallback) {
    // A jump is always heard with where it landed.
    last_event_place_.reset();
    if (!std::holds_alternative<std::monostate>(target)) {
        announce_event(target, fallback, true);
        return;
    }
    feedback_.announce(
        join_parts({without_trailing_full_stops(fallback), describe_context(true)}));
}

std::string EntryController::event_name(const Event& event) const {
    return announcer_->_event_name(event);
}

// Remembers the place it describes, so calling it twice for the same located event can give two
// different texts.
std::string EntryController::describe_event(const Event& event) {
    // Where the user is (measure, position, voice, staff) is said when the
    // event stands in another measure than the one announced before it:
    // entering or reading the notes of one measure, each is heard alone.
    const std::optional<EventPlace> place = _event_place(event);
    // Staff and voice count as well as the measure: the same measure in another voice is a new
    // place. An event that cannot be located always counts as moved, and so does the next one
    // after it.
    const bool moved = !place || place != last_event_place_;
    last_event_place_ = place;
    return announcer_->cursor_event(*context_.editor, event, moved);
}

// Finds an event by its identifier, first near the cursor and then through the editor's own
// lookup; nothing when neither finds it.
std::optional<EntryController::EventPlace> EntryController::_event_place(
    const Event& event) const {
    const Cursor& cursor = context_.editor->cursor();
    const auto holds = [&](int measure) {
        const auto& measures = context_.editor->voice().measures;
        // With the cursor in measure 0 the second try asks for measure -1, which must be turned
        // away before the cast to an unsigned index.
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
    if (const std::optional<ScoreLocation> found =
            context_.editor->_event_location_by_id(event.id())) {
        return EventPlace{found->voice.staff, found->voice.voice, found->event.measure};
    }
    return std::nullopt;
}

// A token starting with "barline:" passes on only what follows the colon; any other token is
// described whole as metadata.
std::string EntryController::describe_token(const std::string& token) const {
    constexpr std::string_view BARLINE = "barline:";
    if (token.starts_with(BARLINE)) {
        return announcer_->barline(*context_.editor,
                                   std::string_view(token).substr(BARLINE.size()));
    }
    return announcer_->metadata(*context_.editor, token);
}

std::string EntryController::describe_context(bool include_position) const {
    return announcer_->context(*context_.editor, include_position);
}

// The announcer receives the language when it is built, so a language change needs a new one. It
// also keeps a pointer into the context's settings, which must stay in place while it lives.
void EntryController::language_changed() {
    announcer_ =
        std::make_unique<ObjectAnnouncer>(context_.t.language(), &context_.settings.announcements);
}

void EntryController::forget_document() {
    language_changed();
    // Otherwise a first event at the same staff, voice and measure as the last one announced would
    // be heard without its place.
    last_event_place_.reset();
}

}  // namespace brevino
