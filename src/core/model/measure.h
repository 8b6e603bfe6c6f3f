// One measure of one voice: its events and the facts written at it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/events.h"
#include "core/model/fraction.h"

namespace brevino {

// A mutable record; the editor keeps the grid fields (time signature,
// capacity override, barline, voltas, navigation) equal across all voices.
// Barline names: "normal", "final", "double", "dotted", "repeat_start",
// "repeat_end", "repeat_both". Clef names: "treble", "bass", "alto", "tenor".
struct Measure {
    int number = 1;
    int numerator = 4;
    int denominator = 4;
    std::vector<Event> events{};
    std::string end_barline = "normal";
    std::optional<std::string> clef_change{};
    bool time_signature_explicit = false;
    // Key in fifths taking effect here; 0 is a real change to no accidentals.
    std::optional<int> key_signature_change{};
    // A shortened (pickup) measure's actual length; numerator 0 means none.
    int capacity_override_numerator = 0;
    int capacity_override_denominator = 1;
    std::vector<int> volta_numbers{};
    // On the last measure of a volta ending: the ending is left open, with
    // no closing hook (as a last ending often is).
    bool volta_open = false;
    std::string navigation_marker{};  // "", "segno", "coda", "fine"
    std::string navigation_jump{};    // "", "dc", "ds", "to_coda", "dc_al_coda", ...
    // A rehearsal mark ("A", "12") printed at the measure's start; "" none.
    std::string rehearsal_mark{};
    // The beat groups of a composite time signature such as 3+2/8, adding up
    // to `numerator`; empty for a plain one.
    std::vector<int> numerator_groups{};
    // The symbol print shows for the time signature: "" the numbers,
    // "common" (C) or "cut" (alla breve).
    std::string time_symbol{};

    // The override when its numerator is not 0, else numerator/denominator.
    Fraction capacity() const;
    // The sum of the events' lengths (0 when empty).
    Fraction used() const;
    // The numerator as written: "3+2" for groups 3 and 2, else "5".
    std::string numerator_text() const;
    // `time_symbol` when it still fits the signature (common time for 4/4,
    // cut time for 2/2), else "".
    std::string_view shown_time_symbol() const;

    friend bool operator==(const Measure&, const Measure&) = default;
};

}  // namespace brevino
