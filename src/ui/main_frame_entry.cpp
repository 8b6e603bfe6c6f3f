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

constexpr auto KEYPAD_DOUBLE_PRESS = std::chrono::milliseconds(450);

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

struct AccidentalName {
    int value;
    std::string_view czech, english;
};

constexpr AccidentalName ACCIDENTAL_NAMES[] = {{-2, "dvojité béčko", "double flat"},
                                               {-1, "béčko", "flat"},
                                               {0, "odrážka", "natural"},
                                               {1, "křížek", "sharp"},
                                               {2, "dvojitý křížek", "double sharp"}};

}  // namespace

void MainFrame::_insert_pitch(std::string_view step, int offset) {
    const bool overwrites = editor_->input().overwrite_mode && editor_->event_to_right();
    std::optional<Note> note;
    try {
        note = editor_->insert_pitch(step, offset);
    } catch (const EditorError& error) {
        _announce_editor_error(error);
        return;
    }
    _forget_keypad_accidental();
    modified_ = true;
    // Announcements describe the record in the score, the one carrying the
    // note's identifier (in chord mode, the chord the pitch went into).
    const std::optional<Event> entered = editor_->event_by_id(note->id);
    const Event event = entered ? *entered : Event(*note);
    _log(overwrites ? "overwrite_note" : "insert_note", event);
    _render_score();
    if (settings_.sound.play_on_insert) {
        _preview_note(event);
    }
    _announce_event(event);
}

void MainFrame::_insert_rest() {
    const bool overwrites = editor_->input().overwrite_mode && editor_->event_to_right();
    try {
        editor_->insert_rest();
    } catch (const EditorError& error) {
        _announce_editor_error(error);
        return;
    }
    modified_ = true;
    const std::optional<Event> entered = editor_->event_to_left();
    _log(overwrites ? "overwrite_rest" : "insert_rest",
         entered ? LogResult(*entered) : LogResult());
    _render_score();
    _announce_event(entered ? CursorTarget(*entered) : CursorTarget());
}

void MainFrame::_delete(bool back) {
    const std::string action = back ? "delete_backward" : "delete_forward";
    _log(action + "_before");
    if (const std::optional<std::string>& token = editor_->cursor().boundary_event) {
        const std::string description = _describe_token(*token);
        std::optional<std::string> deleted;
        try {
            deleted = editor_->delete_focused_object();
        } catch (const EditorError& error) {
            _announce_editor_error(error);
            return;
        }
        if (deleted) {
            modified_ = true;
            _log(action + "_object", *deleted);
            _render_score();
            _announce_deleted(description);
            return;
        }
    }
    if (!editor_->selection().selected_event_ids.empty()) {
        const std::vector<Event> deleted = editor_->delete_selected();
        modified_ = true;
        _log(action + "_selection", deleted.size());
        _render_score();
        const std::string count = std::to_string(deleted.size());
        announce(t_("deleted", {{"object", count + _inline_text(" objektů", " objects")}}));
        return;
    }
    std::optional<Event> deleted;
    try {
        deleted = back ? editor_->delete_back() : editor_->delete_forward();
    } catch (const EditorError& error) {
        _announce_editor_error(error);
        return;
    }
    modified_ = true;
    _log(action + "_after", *deleted);
    _render_score();
    _announce_deleted(_event_name(*deleted));
}

void MainFrame::_announce_deleted(const std::string& object) {
    // Queued, so the announcement comes after whatever the key press itself
    // still causes (the console's own reaction to the key).
    CallAfter([this, text = t_("deleted", {{"object", object}})] { announce(text); });
}

void MainFrame::_announce_editor_error(const EditorError& error) {
    announce(t_(error.key()));
}

void MainFrame::_announce_event(const CursorTarget& target, const std::string& fallback, bool play,
                                bool boundary_context) {
    const Event* event = std::get_if<Event>(&target);
    if (event != nullptr) {
        braille_focus_event_id_ = event->id();
    } else {
        braille_focus_event_id_.reset();
    }
    if (std::holds_alternative<std::monostate>(target)) {
        if (!boundary_context) {
            announce(fallback);
            return;
        }
        const DisplayPosition position = editor_->display_position();
        announce(join_parts({without_trailing_full_stops(fallback),
                             _describe_context(position.offset == Fraction(0))}));
        return;
    }
    if (const std::string* token = std::get_if<std::string>(&target)) {
        if (*token == "insertion_point") {
            const int measure = editor_->display_position().measure_number;
            announce(join_parts(
                {t_("insertion_point", {{"measure", measure}}), _describe_context(false)}));
        } else {
            announce(_describe_token(*token));
        }
        return;
    }
    if (play && settings_.sound.play_on_navigation && event->is_note()) {
        _preview_note(*event);
    }
    announce(_with_sound_notice(_describe_event(*event)));
}

void MainFrame::_announce_position(const CursorTarget& target, const std::string& fallback) {
    // A jump is always heard with where it landed.
    last_event_place_.reset();
    if (!std::holds_alternative<std::monostate>(target)) {
        _announce_event(target, fallback, true);
        return;
    }
    announce(join_parts({without_trailing_full_stops(fallback), _describe_context(true)}));
}

int MainFrame::_octave_offset() const {
    return shift_keys_.octave_offset();
}

void MainFrame::_change_octave(int amount) {
    if (!_require_document()) {
        return;
    }
    editor_->shift_base_octave(amount);
    announce(t_("octave_selected", {{"octave", editor_->input().base_octave}}));
}

void MainFrame::_toggle_chord_mode() {
    const bool on = editor_->set_chord_mode();
    _sync_check_marks();
    _log("chord_mode", on);
    announce(t_(on ? "chord_on" : "chord_off"));
    _focus_console();
}

void MainFrame::_toggle_concert_pitch() {
    if (!_require_document()) {
        _sync_check_marks();  // a menu click checked the item already
        return;
    }
    editor_->_checkpoint();
    Score& score = editor_->mutable_score();
    score.concert_pitch = !score.concert_pitch;
    modified_ = true;
    _sync_check_marks();
    _render_score();
    _focus_console();
    announce(score.concert_pitch
                 ? _inline_text("Koncertní ladění zapnuto.", "Concert pitch enabled.")
                 : _inline_text("Psané ladění zapnuto.", "Written pitch enabled."));
}

void MainFrame::_set_keypad_accidental(std::string_view key) {
    const Clock::time_point now = Clock::now();
    const bool doubled = (key == "sharp" || key == "flat") && last_accidental_key_ == key &&
                         now - last_accidental_time_ <= KEYPAD_DOUBLE_PRESS;
    int value = 0;
    if (key != "natural") {
        value = (key == "sharp" ? 1 : -1) * (doubled ? 2 : 1);
    }
    _set_accidental(value);
    if (key != "natural") {
        last_accidental_key_ = std::string(key);
        last_accidental_time_ = now;
    }
}

void MainFrame::_set_accidental(int value) {
    editor_->set_accidental(value);
    _forget_keypad_accidental();
    _focus_console();
    const auto* name = std::find_if(std::begin(ACCIDENTAL_NAMES), std::end(ACCIDENTAL_NAMES),
                                    [value](const AccidentalName& n) { return n.value == value; });
    if (t_.language() == "cs") {
        announce("Vybrána posuvka " + std::string(name->czech) + " pro následující notu.");
    } else {
        std::string english(name->english);
        english[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(english[0])));
        announce(english + " selected for the next note.");
    }
}

void MainFrame::_set_tuplet(int actual, int normal) {
    editor_->set_tuplet(actual, normal);
    _focus_console();
    if (actual == 1 && normal == 1) {
        announce(_inline_text("Tuplet ukončen. Běžné rytmické hodnoty.",
                              "Tuplet ended. Normal rhythmic values."));
        return;
    }
    const std::string a = std::to_string(actual);
    const std::string n = std::to_string(normal);
    announce(t_.language() == "cs" ? "Pro zadávání nastaven tuplet " + a + " ku " + n + "."
                                   : "Input tuplet set to " + a + " in the time of " + n + ".");
}

void MainFrame::_toggle_dot() {
    editor_->toggle_dot();
    announce(t_(editor_->input().dotted ? "dot_on" : "dot_off"));
}

void MainFrame::_select_duration(int digit) {
    editor_->set_duration(digit);
    const std::string_view name = duration_spoken_name(from_shortcut(digit), t_.language() == "cs");
    announce(t_("duration_selected", {{"duration", std::string(name)}}));
}

void MainFrame::_toggle_overwrite() {
    const bool on = editor_->toggle_overwrite_mode();
    // Switching overwrite on ends chord mode; its menu check mark follows
    // here once the menu bar exists.
    _log("overwrite_mode", on);
    announce(t_(on ? "overwrite_on" : "overwrite_off"));
}

void MainFrame::_forget_keypad_accidental() {
    last_accidental_key_.reset();
    last_accidental_time_ = {};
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
    const bool moved = !place || place != last_event_place_;
    last_event_place_ = place;
    return object_announcer_->cursor_event(*editor_, event, moved);
}

std::optional<MainFrame::EventPlace> MainFrame::_event_place(const Event& event) const {
    const Cursor& cursor = editor_->cursor();
    const auto holds = [&](int measure) {
        const auto& measures = editor_->voice().measures;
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
    if (const std::optional<ScoreLocation> found = editor_->_event_location_by_id(event.id())) {
        return EventPlace{found->voice.staff, found->voice.voice, found->event.measure};
    }
    return std::nullopt;
}

std::string MainFrame::_describe_token(const std::string& token) const {
    constexpr std::string_view BARLINE = "barline:";
    if (token.starts_with(BARLINE)) {
        return object_announcer_->barline(*editor_, std::string_view(token).substr(BARLINE.size()));
    }
    return object_announcer_->metadata(*editor_, token);
}

std::string MainFrame::_describe_context(bool include_position) const {
    return object_announcer_->context(*editor_, include_position);
}

std::string MainFrame::_with_sound_notice(std::string message) {
    if (!sound_notice_.empty()) {
        message += (message.ends_with('.') ? " " : ". ") + sound_notice_ + ".";
        sound_notice_.clear();
    }
    return message;
}

void MainFrame::_log(std::string_view action, const LogResult& result) {
    diagnostic_log_->record(action, *editor_, result);
}

void MainFrame::_log(std::string_view action) {
    diagnostic_log_->record(action, *editor_);
}

}  // namespace brevino
