// What the staff notation dialog edits: a staff's sounding transposition,
// percussion flag, display style, string tuning and percussion map, and the
// texts through which the user types the tuning and the map.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/staff.h"

namespace brevino {

struct StaffNotation {
    int transposition = 0;  // -48..48
    bool percussion = false;
    std::string style = "standard";  // "standard", "tablature" or "standard_and_tab"
    std::vector<int> tuning{};
    PercussionMap percussion_map{};

    friend bool operator==(const StaffNotation&, const StaffNotation&) = default;
};

// The tuning read from "40, 45; 50": ";" counts as ",", blank items are
// skipped. Throws ValueError with the message in `language` ("cs" Czech,
// else English) when no number is given, an item is no whole number or a
// number lies outside 0..127.
std::vector<int> parse_tuning(std::string_view text, std::string_view language);

// The map read line by line: each line starting with a pitch such as "c4"
// (any case), "=" and one to three digits; the rest of a line is ignored and
// lines that do not match are skipped; a later line for a pitch overrides an
// earlier one. Throws ValueError with the message in `language` for a number
// above 127.
PercussionMap parse_percussion_map(std::string_view text, std::string_view language);

// The tuning joined with ", ".
std::string tuning_text(const std::vector<int>& tuning);

// One line per entry, "{pitch}={number} {sound name}", the names in
// `language`; the default map when `map` is empty.
std::string percussion_map_text(const PercussionMap& map, std::string_view language);

}  // namespace brevino
