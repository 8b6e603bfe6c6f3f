/*
 * Carries a staff from its plain description to a text line or to a real Staff. template_setups()
 * makes the descriptions from a template, setup_line() words one for a list, and
 * staff_from_setup() builds the model object. Both of the latter take the name from
 * setup_instrument(), so the list and the new staff agree on it when given the same language. The
 * functions keep no state between calls.
 */
#include "ui/dialogs/staff_setup.h"

#include <span>
#include <string>

#include "core/catalogues/instruments.h"
#include "core/catalogues/percussion.h"
#include "core/catalogues/templates.h"

namespace brevino {
namespace {

// Both clef tables are indexed by a clef's position in SETUP_CLEFS, so all three must keep the
// same order: "bass" is at 1, giving "basový" or "bass".
constexpr std::string_view CLEFS_CS[] = {"houslový", "basový", "altový", "tenorový"};
constexpr std::string_view CLEFS_EN[] = {"treble", "bass", "alto", "tenor"};
// The style tables follow SETUP_STYLES in the same way, so a new style needs an entry at the same
// position in each.
constexpr std::string_view STYLES_CS[] = {"standardní notace", "tabulatura",
                                          "standardní notace a tabulatura"};
constexpr std::string_view STYLES_EN[] = {"standard notation", "tablature",
                                          "standard notation and tablature"};

}  // namespace

// Returns the first match of a linear search. As 0 is also the answer for an unknown value, the
// result can index any non-empty option list, but a caller cannot tell "not found" from the first
// option.
int option_index(std::span<const std::string_view> options, std::string_view value) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i] == value) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// A stored name is returned unchanged whatever the language; the language matters just for the
// fallback to the instrument's name.
std::string setup_instrument(const StaffSetup& setup, std::string_view language) {
    if (!setup.name.empty()) {
        return setup.name;
    }
    return std::string(instrument_by_program(setup.program).name(language));
}

std::vector<StaffSetup> template_setups(const ScoreTemplate& score_template,
                                        std::string_view language) {
    std::vector<StaffSetup> setups;
    for (const TemplateStaff& staff : score_template.staves) {
        // Fields not named here keep the defaults of StaffSetup: no percussion, "standard"
        // notation and DEFAULT_TUNING.
        setups.push_back({.program = staff.program,
                          .clef = std::string(staff.clef),
                          .voices = staff.voices,
                          .name = std::string(staff.name(language)),
                          .transposition = default_transposition(staff.program)});
    }
    return setups;
}

std::string setup_line(const StaffSetup& setup, int number, std::string_view language) {
    const bool czech = language == "cs";
    const auto clef = static_cast<std::size_t>(option_index(SETUP_CLEFS, setup.clef));
    const auto style = static_cast<std::size_t>(option_index(SETUP_STYLES, setup.notation_style));
    // std::to_string writes a minus but no plus, so the plus is added here, for zero too: 7 gives
    // "+7", 0 gives "+0" and -12 stays "-12".
    const std::string transposition =
        (setup.transposition >= 0 ? "+" : "") + std::to_string(setup.transposition);
    const std::string instrument = setup_instrument(setup, language);
    const std::string voices = std::to_string(setup.voices);
    const std::string staff = std::to_string(number);
    if (czech) {
        return "Osnova " + staff + ": " + instrument + ", " + std::string(CLEFS_CS[clef]) +
               " klíč, hlasů " + voices + ", transpozice " + transposition + ", " +
               (setup.percussion ? "bicí, " : "") + std::string(STYLES_CS[style]);
    }
    return "Staff " + staff + ": " + instrument + ", " + std::string(CLEFS_EN[clef]) + " clef, " +
           voices + " voices, transposition " + transposition + ", " +
           (setup.percussion ? "percussion, " : "") + std::string(STYLES_EN[style]);
}

Staff staff_from_setup(const StaffSetup& setup, int number, int key_signature, int numerator,
                       int denominator, std::string_view language) {
    CowVector<Voice> voices;
    // Voices are numbered from 1, and each gets its own measure. A count below 1 would skip the
    // loop and leave the staff without voices.
    for (int voice = 1; voice <= setup.voices; ++voice) {
        voices.push_back(Voice(
            voice, {Measure{.number = 1, .numerator = numerator, .denominator = denominator}}));
    }
    // A staff without percussion gets an empty map, while the tuning is passed on whatever the
    // display style.
    return Staff({.number = number,
                  .name = setup_instrument(setup, language),
                  .clef = setup.clef,
                  .key_signature = key_signature,
                  .voices = std::move(voices),
                  .midi_program = setup.program,
                  .transposition = setup.transposition,
                  .percussion = setup.percussion,
                  .percussion_map = setup.percussion ? DEFAULT_PERCUSSION_MAP : PercussionMap{},
                  .notation_style = setup.notation_style,
                  .tuning = setup.tuning});
}

}  // namespace brevino
