/*
 * Looks up percussion keys and brings staff settings into range on construction. The lookup scans
 * in order, so the first entry wins for a repeated key.
 */
#include "core/model/staff.h"

#include <algorithm>

namespace brevino {

std::optional<int> percussion_lookup(const PercussionMap& map, std::string_view pitch_key) {
    for (const auto& [key, number] : map) {
        if (key == pitch_key) {
            return number;
        }
    }
    return std::nullopt;
}

// The base takes over the fields first, so the body corrects the stored members.
Staff::Staff(StaffFields fields) : StaffFields(std::move(fields)) {
    midi_program = std::clamp(midi_program, 0, 127);
    transposition = std::clamp(transposition, -48, 48);
    volume = std::clamp(volume, 0, 127);
    pan = std::clamp(pan, 0, 127);
    if (notation_style != "standard" && notation_style != "tablature" && notation_style != "standard_and_tab") {
        notation_style = "standard";
    }
}

}  // namespace brevino
