// What the staff dialog edits and the new-score dialog lists: one staff's
// instrument, clef, voices, name and display, as a plain value, with the
// staff it becomes and the line that describes it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/staff.h"

namespace brevino {

struct ScoreTemplate;

// Standard guitar tuning, lowest string first.
inline const std::vector<int> DEFAULT_TUNING = {40, 45, 50, 55, 59, 64};

struct StaffSetup {
    int program = 0;
    std::string clef = "treble";  // "treble", "bass", "alto" or "tenor"
    int voices = 1;               // 1..8
    std::string name{};           // empty: the instrument's name
    int transposition = 0;        // -48..48, written to sounding
    bool percussion = false;
    std::string notation_style = "standard";  // "standard", "tablature", "standard_and_tab"
    std::vector<int> tuning = DEFAULT_TUNING;

    friend bool operator==(const StaffSetup&, const StaffSetup&) = default;
};

// The clefs and display styles a setup may take, in the dialogs' order.
inline constexpr std::string_view SETUP_CLEFS[] = {"treble", "bass", "alto", "tenor"};
inline constexpr std::string_view SETUP_STYLES[] = {"standard", "tablature", "standard_and_tab"};

// The position of `value` among `options`; 0 when it is not there.
int option_index(std::span<const std::string_view> options, std::string_view value);

// The setup's name, or its program's instrument name in `language`.
std::string setup_instrument(const StaffSetup& setup, std::string_view language);

// One setup per staff of `score_template`: its program, clef, voices and
// name in `language`, the program's default transposition, and otherwise
// the defaults.
std::vector<StaffSetup> template_setups(const ScoreTemplate& score_template,
                                        std::string_view language);

// The list line of setup `number` (from 1), such as "Staff 2: Cello, bass
// clef, 1 voices, transposition +0, standard notation".
std::string setup_line(const StaffSetup& setup, int number, std::string_view language);

// Staff `number` of a new score: voices 1..setup.voices, each with one
// empty measure 1 of numerator/denominator; the default percussion map for
// a percussion staff.
Staff staff_from_setup(const StaffSetup& setup, int number, int key_signature, int numerator,
                       int denominator, std::string_view language);

}  // namespace brevino
