// Larger cursor steps: measure and score jumps, whole measures, and changing
// voice or staff while keeping the place in time.
#include <algorithm>

#include "core/editor/editor.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// The largest event index whose start is not later than `offset`; 0 for an
// empty measure.
int index_at_offset(const Measure& measure, const Fraction& offset) {
    // Start times are summed from zero. With four events of length 1/4 and an offset of 3/8, the
    // starts 0 and 1/4 pass, 1/2 ends the loop, and 1 is returned. An offset at or past the end of
    // the music gives the last event, not the place after it.
    int index = 0;
    Fraction start;
    for (std::size_t k = 0; k < measure.events.size(); ++k) {
        if (start > offset) {
            break;
        }
        index = static_cast<int>(k);
        start += measure.events[k].length();
    }
    return index;
}

// Once these three are empty, only the measure and the insertion index say where the cursor
// stands.
void clear_focus(Cursor& cursor) {
    cursor.metadata_position.reset();
    cursor.boundary_event.reset();
    cursor.after_boundary_event.reset();
}

}  // namespace

std::optional<Event> Editor::move_measure_start() {
    _start_move();
    clear_focus(cursor_);
    cursor_.insertion_index = 0;
    return event_to_right();
}

void Editor::move_measure_end() {
    _start_move();
    clear_focus(cursor_);
    cursor_.insertion_index = static_cast<int>(measure().events.size());
}

std::optional<Event> Editor::move_score_start() {
    _start_move();
    clear_focus(cursor_);
    cursor_.measure = 0;
    cursor_.insertion_index = 0;
    return event_to_right();
}

void Editor::move_score_end() {
    _start_move();
    clear_focus(cursor_);
    // Relies on the voice having at least one measure.
    cursor_.measure = static_cast<int>(voice().measures.size()) - 1;
    cursor_.insertion_index = static_cast<int>(measure().events.size());
}

std::optional<Event> Editor::move_measure(int amount) {
    _start_move();
    const int count = static_cast<int>(voice().measures.size());
    const int target = cursor_.measure + amount;
    // Tested before the focus is cleared, so a refused jump leaves the cursor's place and focus as
    // they were.
    if (target < 0 || target >= count) {
        throw EditorError("no_more_measures");
    }
    clear_focus(cursor_);
    cursor_.measure = target;
    cursor_.insertion_index = 0;
    const Measure& reached = measure();
    // Applies only to a forward jump onto a last measure without events, start objects or a
    // special barline. An empty measure inside the music is reached normally and returns no event.
    if (amount > 0 && target == count - 1 && reached.events.empty() &&
        _measure_start_objects(reached).empty() && reached.end_barline == "normal") {
        // The cursor stays there: the window reports the end of the score.
        throw EditorError("no_more_measures");
    }
    return event_to_right();
}

void Editor::switch_voice(int amount) {
    // _start_move() is not used here because it would reset auto_advanced_after_insert before it
    // is read below.
    _forget_chord_anchor();
    const int target = cursor_.voice + amount;
    if (target < 0 || at(target) >= staff().voices.size()) {
        throw EditorError("no_more_voices");
    }
    const int measure_index = cursor_.measure;
    // Must be read before the voice changes, since position_in_measure() sums the events of the
    // current voice.
    const Fraction offset = position_in_measure();
    const bool advanced = cursor_.auto_advanced_after_insert;

    cursor_.voice = target;
    clear_focus(cursor_);
    cursor_.auto_advanced_after_insert = false;
    const CowVector<Measure>& measures = voice().measures;
    cursor_.measure = std::min(measure_index, static_cast<int>(measures.size()) - 1);
    // With measures 0 and 1 written and the cursor arriving in an empty measure 4, the walk back
    // stops at 2, because measure 1 has events.
    if (advanced && measures[at(cursor_.measure)].events.empty()) {
        // Land on the first unwritten measure of this voice, not after it.
        while (cursor_.measure > 0 && measures[at(cursor_.measure - 1)].events.empty()) {
            cursor_.measure -= 1;
        }
        cursor_.insertion_index = 0;
        return;
    }
    cursor_.insertion_index = index_at_offset(measure(), offset);
}

// Keeps measure and time offset like switch_voice(), but without the walk back to the first
// unwritten measure.
void Editor::switch_staff(int amount) {
    _start_move();
    const int measure_index = cursor_.measure;
    const Fraction offset = position_in_measure();
    const Score& score = score_;
    const int target = cursor_.staff + amount;
    if (target < 0 || at(target) >= score.staves.size()) {
        throw EditorError("no_more_staves");
    }
    cursor_.staff = target;
    // Staff, voice and measure are settled in this order, since each limit is read through the one
    // chosen before it. A staff with fewer voices or measures gives its last one.
    cursor_.voice = std::min(cursor_.voice, static_cast<int>(staff().voices.size()) - 1);
    clear_focus(cursor_);
    cursor_.measure = std::min(measure_index, static_cast<int>(voice().measures.size()) - 1);
    cursor_.insertion_index = index_at_offset(measure(), offset);
}

}  // namespace brevino
