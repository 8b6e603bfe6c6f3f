/*
 * Converts score values to the MIDI numbers and times an event needs; no function keeps state, and
 * numbers out of range are clamped, wrapped around or given a default instead of being refused.
 */
#include "playback/playback_event.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/catalogues/instruments.h"
#include "core/catalogues/percussion.h"

namespace brevino {

int midi_note(const Pitch& pitch, int transposition) {
    return std::clamp(pitch.midi_key() + transposition, 0, 127);
}

int staff_midi_note(const Staff& staff, const Pitch& pitch) {
    if (!staff.percussion) {
        return midi_note(pitch, staff.transposition);
    }
    const PercussionMap& map =
        staff.percussion_map.empty() ? DEFAULT_PERCUSSION_MAP : staff.percussion_map;
    if (const auto key = percussion_lookup(map, pitch_key(pitch))) {
        return std::clamp(*key, 0, 127);
    }
    return midi_note(pitch);
}

int velocity_for_program(int program) {
    if (program >= 24 && program <= 39) {
        return 127;
    }
    if (program >= 56 && program <= 79) {
        return 118;
    }
    if (program >= 40 && program <= 55) {
        return 114;
    }
    return 110;
}

int velocity_for_note(const Note& note, int program) {
    static constexpr std::array<std::pair<std::string_view, int>, 8> dynamic_velocities{{
        {"ppp", 35},
        {"pp", 48},
        {"p", 62},
        {"mp", 78},
        {"mf", 94},
        {"f", 108},
        {"ff", 120},
        {"fff", 127},
    }};
    if (!note.dynamics.empty()) {
        // Earlier dynamics are not consulted, even when the last one is not in the table.
        const std::string_view last = note.dynamics.back();
        for (const auto& [name, velocity] : dynamic_velocities) {
            if (name == last) {
                return velocity;
            }
        }
    }
    return velocity_for_program(program);
}

int instrument_program(std::string_view name) {
    return infer_program(name);
}

int channel_for_staff(int staff_index, bool percussion) {
    if (percussion) {
        return PERCUSSION_CHANNEL;
    }
    // Fifteen melodic channels: the percussion channel is skipped.
    const int slot = std::max(staff_index, 0) % 15;
    return slot < PERCUSSION_CHANNEL ? slot : slot + 1;
}

double seconds_per_whole_note(int tempo_bpm) {
    // Four quarter notes of 60 / tempo seconds each: 120 gives 2 seconds. The clamp also keeps a
    // tempo of 0 from dividing by zero.
    return 240.0 / std::clamp(tempo_bpm, 20, 400);
}

}  // namespace brevino
