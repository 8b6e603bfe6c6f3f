// Object-by-object reading of the current voice.
//
// The stops of a measure, left to right: its start objects (cursor at index
// 0), each event (cursor before it) followed by its attachments (cursor after
// it), the unfilled remainder ("insertion_point") when it is a stop, and the
// end barline when it is not "normal". An empty measure inside the music is
// one stop: its barline, or else its insertion point. The empty last measure
// has none: it is where a right walk ends. Before measure 1 stand the opening
// clef and time signature. `move_left` is written so that it visits exactly
// the stops `move_right` visits, in reverse.
#include <algorithm>
#include <utility>

#include "core/editor/editor.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

bool is_barline_token(const std::optional<std::string>& token) {
    return token && token->starts_with("barline:");
}

std::optional<std::size_t> position_of(const std::vector<std::string>& list,
                                       const std::optional<std::string>& token) {
    if (!token) {
        return std::nullopt;
    }
    const auto found = std::find(list.begin(), list.end(), *token);
    if (found == list.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - list.begin());
}

// Whether a measure after `measure_index` holds anything a reader would meet.
bool later_content(const Voice& voice, int measure_index) {
    const CowVector<Measure>& measures = voice.measures;
    for (std::size_t m = at(measure_index) + 1; m < measures.size(); ++m) {
        const Measure& measure = measures[m];
        if (!measure.events.empty() || measure.clef_change || measure.key_signature_change ||
            measure.time_signature_explicit || measure.end_barline != "normal" ||
            !measure.volta_numbers.empty() || !measure.navigation_marker.empty() ||
            !measure.navigation_jump.empty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Editor::_start_move() {
    _forget_chord_anchor();
    cursor_.auto_advanced_after_insert = false;
}

std::optional<Focus> Editor::_focus_token(const std::string& token) {
    cursor_.boundary_event = token;
    return Focus(token);
}

bool Editor::_mark_writable_gap(const std::optional<std::string>& passed) {
    if ((passed && *passed == "insertion_point") || is_barline_token(passed)) {
        return false;
    }
    const Measure& current = measure();
    if (at(cursor_.insertion_index) < current.events.size()) {
        return false;
    }
    const Fraction used = current.used();
    if (used >= current.capacity()) {
        return false;
    }
    if (used > 0 || later_content(voice(), cursor_.measure)) {
        cursor_.boundary_event = "insertion_point";
        return true;
    }
    return false;
}

bool Editor::_insertion_point_is_stop(int measure_index) const {
    const Voice& current = voice();
    const Measure& target = current.measures[at(measure_index)];
    if (target.events.empty() && _measure_start_objects(target).empty()) {
        // Reached from the measure before it, an empty measure inside the
        // music shows its barline or else its insertion point.
        return target.end_barline == "normal" && at(measure_index) + 1 < current.measures.size();
    }
    const Fraction used = target.used();
    return used < target.capacity() && (used > 0 || later_content(current, measure_index));
}

std::optional<Focus> Editor::_focus_last_stop() {
    const Measure& current = measure();
    if (current.end_barline != "normal") {
        return _focus_token("barline:" + current.end_barline);
    }
    if (_insertion_point_is_stop(cursor_.measure)) {
        return _focus_token("insertion_point");
    }
    if (!current.events.empty()) {
        const Event last = current.events.back();
        const std::vector<std::string> attachments = _attachment_objects(last);
        if (!attachments.empty()) {
            return _focus_token(attachments.back());
        }
        cursor_.insertion_index -= 1;
        return Focus(last);
    }
    const std::vector<std::string> starts = _measure_start_objects(current);
    cursor_.insertion_index = 0;
    return _focus_token(starts.empty() ? std::string("insertion_point") : starts.back());
}

std::optional<Focus> Editor::move_left() {
    _start_move();
    if (cursor_.after_boundary_event) {
        const std::string token = *std::exchange(cursor_.after_boundary_event, std::nullopt);
        return _focus_token(token);
    }
    const std::optional<std::string> passed = std::exchange(cursor_.boundary_event, std::nullopt);
    const std::vector<std::string> starts = _measure_start_objects();
    const std::optional<std::size_t> start_index = position_of(starts, passed);
    if (start_index && *start_index > 0) {
        return _focus_token(starts[*start_index - 1]);
    }
    if (cursor_.metadata_position == 1) {
        cursor_.metadata_position = 0;
        return Focus(std::string("clef"));
    }
    if (cursor_.metadata_position == 0) {
        return std::nullopt;
    }
    const std::size_t count = measure().events.size();
    if (is_barline_token(passed) && at(cursor_.insertion_index) == count &&
        _insertion_point_is_stop(cursor_.measure)) {
        return _focus_token("insertion_point");
    }
    const std::optional<Event> left = event_to_left();
    const std::vector<std::string> attachments = _attachment_objects(left);
    if (const auto index = position_of(attachments, passed)) {
        if (*index > 0) {
            return _focus_token(attachments[*index - 1]);
        }
        cursor_.insertion_index -= 1;
        return Focus(*left);
    }
    if (left) {
        if (!attachments.empty()) {
            return _focus_token(attachments.back());
        }
        cursor_.insertion_index -= 1;
        return Focus(*left);
    }
    if (!starts.empty() && !start_index) {
        return _focus_token(starts.back());
    }
    if (cursor_.measure > 0) {
        cursor_.measure -= 1;
        cursor_.insertion_index = static_cast<int>(measure().events.size());
        return _focus_last_stop();
    }
    cursor_.metadata_position = 1;
    return Focus(std::string("time_signature"));
}

std::optional<Focus> Editor::move_right() {
    _start_move();
    if (cursor_.after_boundary_event) {
        // Already past the last stop: stay there until a move left.
        return std::nullopt;
    }
    const std::optional<std::string> passed = std::exchange(cursor_.boundary_event, std::nullopt);
    // After the last stop of some content: the gap, else what follows.
    const auto after_content = [this]() -> std::optional<Focus> {
        if (_mark_writable_gap(std::nullopt)) {
            return Focus(std::string("insertion_point"));
        }
        return _right_boundary_or_next(std::nullopt);
    };
    if (cursor_.metadata_position == 0) {
        cursor_.metadata_position = 1;
        return Focus(std::string("time_signature"));
    }
    if (cursor_.metadata_position == 1) {
        cursor_.metadata_position.reset();
        cursor_.measure = 0;
        cursor_.insertion_index = 0;
        if (const std::vector<std::string> starts = _measure_start_objects(); !starts.empty()) {
            return _focus_token(starts.front());
        }
        if (const std::optional<Event> right = event_to_right()) {
            return Focus(*right);
        }
        return after_content();
    }
    const std::vector<std::string> starts = _measure_start_objects();
    if (const auto index = position_of(starts, passed)) {
        if (*index + 1 < starts.size()) {
            return _focus_token(starts[*index + 1]);
        }
        if (const std::optional<Event> right = event_to_right()) {
            return Focus(*right);
        }
        return after_content();
    }
    const std::vector<std::string> attachments = _attachment_objects(event_to_left());
    if (const auto index = position_of(attachments, passed)) {
        if (*index + 1 < attachments.size()) {
            return _focus_token(attachments[*index + 1]);
        }
        if (const std::optional<Event> right = event_to_right()) {
            return Focus(*right);
        }
        return after_content();
    }
    if (const std::optional<Event> right = event_to_right()) {
        cursor_.insertion_index += 1;
        if (const std::vector<std::string> own = _attachment_objects(right); !own.empty()) {
            return _focus_token(own.front());
        }
        if (const std::optional<Event> next = event_to_right()) {
            return Focus(*next);
        }
    }
    if (_mark_writable_gap(passed)) {
        return Focus(std::string("insertion_point"));
    }
    return _right_boundary_or_next(passed);
}

std::optional<Focus> Editor::_right_boundary_or_next(const std::optional<std::string>& passed) {
    const std::string& barline = measure().end_barline;
    if (barline != "normal" && !cursor_.after_boundary_event && !is_barline_token(passed)) {
        return _focus_token("barline:" + barline);
    }
    const Cursor start = cursor_;
    const int count = static_cast<int>(voice().measures.size());
    while (cursor_.measure + 1 < count) {
        cursor_.measure += 1;
        cursor_.insertion_index = 0;
        const Measure& next = measure();
        if (const std::vector<std::string> starts = _measure_start_objects(next); !starts.empty()) {
            return _focus_token(starts.front());
        }
        if (!next.events.empty()) {
            return Focus(next.events.front());
        }
        if (next.end_barline != "normal") {
            return _focus_token("barline:" + next.end_barline);
        }
        if (cursor_.measure + 1 < count) {
            return _focus_token("insertion_point");
        }
    }
    if (cursor_.measure != start.measure) {
        // At the start of the empty last measure: the end of the voice.
        cursor_.boundary_event.reset();
        cursor_.after_boundary_event.reset();
        return std::nullopt;
    }
    cursor_ = start;
    // Remembered so that the next move left focuses the last stop again.
    cursor_.after_boundary_event = passed;
    return std::nullopt;
}

}  // namespace brevino
