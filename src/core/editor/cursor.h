// Where the editor acts: the cursor record and the places it can stand on.
//
// The cursor stands between events of one measure of one voice of one staff
// (all indices 0-based). Besides that place it may focus a non-event object,
// named by a focus token such as "barline:final" or "attachment:{id}:lyric".
#pragma once

#include <optional>
#include <string>

#include "core/model/fraction.h"

namespace brevino {

struct Cursor {
    int staff = 0;
    int voice = 0;
    int measure = 0;
    // Before the event with this index; the event count at the measure's end.
    int insertion_index = 0;
    // 0 on the staff's opening clef, 1 on the opening time signature (measure 0
    // only); absent in the music.
    std::optional<int> metadata_position;
    // Focus token of the focused non-event object; absent for an event or a
    // plain position.
    std::optional<std::string> boundary_event;
    // Token remembered when a move right found nothing further; the next move
    // left focuses it again.
    std::optional<std::string> after_boundary_event;
    // The last insertion left the cursor in a later measure than it started in.
    bool auto_advanced_after_insert = false;

    friend bool operator==(const Cursor&, const Cursor&) = default;
};

// A place of the cursor inside a voice: a measure index and an insertion index.
struct CursorPlace {
    int measure = 0;
    int insertion_index = 0;

    friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

// Where an event stands in a voice: its measure index and its event index.
struct EventLocation {
    int measure = 0;
    int index = 0;

    friend bool operator==(const EventLocation&, const EventLocation&) = default;
};

// The cursor's place as the user hears it: a 1-based measure number and the
// offset from that measure's start.
struct DisplayPosition {
    int measure_number = 1;
    Fraction offset;

    friend bool operator==(const DisplayPosition&, const DisplayPosition&) = default;
};

}  // namespace brevino
