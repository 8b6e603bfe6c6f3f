// One staff: its voices and the instrument, notation and mixer settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/cow_vector.h"
#include "core/model/voice.h"

namespace brevino {

// Written percussion pitch key ("c4") to General MIDI percussion key number,
// in insertion order (the order dialogs and files show).
using PercussionMap = std::vector<std::pair<std::string, int>>;

// The number stored for `pitch_key` in `map`, or nothing.
std::optional<int> percussion_lookup(const PercussionMap& map, std::string_view pitch_key);

// The fields of a staff, in declaration order, for designated initialisers.
struct StaffFields {
    int number = 1;
    std::string name = "unnamed1";
    std::string clef = "treble";
    int key_signature = 0;  // fifths, -7..7
    CowVector<Voice> voices = {Voice()};
    int midi_program = 0;
    // Written-to-sounding interval: sounding pitch = stored pitch + this.
    int transposition = 0;
    bool percussion = false;
    PercussionMap percussion_map{};
    std::string notation_style = "standard";  // "standard", "tablature", "standard_and_tab"
    std::vector<int> tuning = {40, 45, 50, 55, 59, 64};  // lowest string first
    int volume = 100;
    int pan = 64;
    bool muted = false;
    bool solo = false;
    // Staves of one instrument that are written as one part, such as the two
    // hands of a piano: neighbouring staves sharing a non-empty value.
    std::string part_group{};

    friend bool operator==(const StaffFields&, const StaffFields&) = default;
};

struct Staff : StaffFields {
    // Clamps midi_program, volume and pan to 0..127 and transposition to
    // -48..48, and replaces an unknown notation_style by "standard", silently.
    // Later assignments are not checked here.
    explicit Staff(StaffFields fields = {});
};

}  // namespace brevino
