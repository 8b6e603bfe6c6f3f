// The input state of the editor: what shapes the next entered note, and the
// selection.
//
// Both are plain records owned by the `Editor`; its operations keep the
// ranges stated here (accidental -2..2, tuplet values >= 1, octave 0..9).
#pragma once

#include <optional>
#include <set>
#include <string>

#include "core/model/duration.h"
#include "core/model/fraction.h"

namespace brevino {

struct InputState {
    Duration duration = Duration::QUARTER;
    // Cleared after every inserted note or rest.
    bool dotted = false;
    // Cleared after every entered pitch (not by rests).
    int accidental = 0;
    int tuplet_actual = 1;
    int tuplet_normal = 1;
    int base_octave = 4;
    // Chord mode and overwrite mode exclude each other.
    bool chord_mode = false;
    bool overwrite_mode = false;
    // The note that receives further pitches in chord mode.
    std::optional<std::string> chord_anchor_id;
    // The note on which a slur was started and still waits for its end.
    std::optional<std::string> pending_slur_note_id;

    friend bool operator==(const InputState&, const InputState&) = default;
};

// The selected events and how the selection was made. Empty `selected_event_ids`
// means no selection; the other fields are absent then.
struct Selection {
    std::set<std::string> selected_event_ids;
    // Times from the start of the voice.
    std::optional<Fraction> anchor;
    std::optional<Fraction> extent;
    std::optional<std::string> unit;   // "event", "measure", "all"
    std::optional<std::string> scope;  // "staff", "score", "voice"
    std::optional<int> staff;

    friend bool operator==(const Selection&, const Selection&) = default;
};

}  // namespace brevino
