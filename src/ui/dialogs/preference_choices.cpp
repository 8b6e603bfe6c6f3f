/*
 * Holds the fixed choices of the preference dialogs and the checks on what was entered, as plain
 * functions without shared state. A SoundFont field first passes through chosen_soundfont, and the
 * resulting path can then be tested by soundfont_problem.
 */
#include "ui/dialogs/preference_choices.h"

#include <filesystem>
#include <system_error>

#include "core/files/utf8_path.h"

namespace brevino {

// The first entry is also the fallback of choice_index and choice_token, so reordering a table
// changes what an unknown stored value shows.
constinit const std::array<ChoiceEntry, 5> BRAILLE_CODES = {{
    {"international", "Mezinárodní 2015", "International 2015"},
    {"czech", "Český", "Czech"},
    {"german", "Německý", "German"},
    {"english", "Anglický", "English"},
    {"brevino", "Brevino (původní zápis)", "Brevino (original)"},
}};

constinit const std::array<ChoiceEntry, 3> PAPER_SIZES = {{
    {"a4", "A4", "A4"},
    {"a3", "A3", "A3"},
    {"letter", "Letter", "Letter"},
}};

std::string chosen_soundfont(bool custom, std::string_view field) {
    if (!custom) {
        return {};
    }
    constexpr std::string_view BLANKS = " \t\r\n\f\v";
    const std::size_t first = field.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = field.find_last_not_of(BLANKS);
    // For "  a.sf2 " first is 2 and last is 6, so 5 characters are kept.
    return std::string(field.substr(first, last - first + 1));
}

std::optional<std::string> soundfont_problem(const std::string& path, std::string_view language) {
    if (path.empty()) {
        return std::nullopt;
    }
    // The lowered copy serves only the extension test; the file is looked up under the path as
    // given.
    std::string lower = path;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    const bool czech = language == "cs";
    if (!lower.ends_with(".sf2") && !lower.ends_with(".sf3")) {
        return czech ? "Zvukový soubor musí mít příponu .sf2 nebo .sf3."
                     : "The sound file must have an .sf2 or .sf3 extension.";
    }
    std::error_code error;
    // With an error_code a failed lookup returns false instead of throwing, so it gets the same
    // message as a missing file or a folder.
    if (!std::filesystem::is_regular_file(path_from_utf8(path), error)) {
        return czech ? "Vybraný soubor zvukové banky neexistuje."
                     : "The selected sound bank file does not exist.";
    }
    return std::nullopt;
}

MetronomeEnabling metronome_enabling(bool during_playback, bool count_in) {
    return {.accent = during_playback || count_in, .count_in_measures = count_in};
}

}  // namespace brevino
