/*
 * Turns stored values and phrase keys into spoken Czech or English by lookup in constant tables.
 * Durations are found by their position in a table, all other values by comparing text. Clefs,
 * barlines and articulations without a table entry fall back to the stored value, with or without
 * its underscores, so new values can still be spoken. Phrase templates are stricter: an unknown
 * key throws, and a known one has its named placeholders filled in. The functions here change no
 * shared state, so they can be called in any order.
 */
#include "core/announcer/announcer_texts.h"

#include <algorithm>
#include <stdexcept>

#include "core/catalogues/ornaments.h"

namespace brevino {
namespace {

// The numeric value of Duration is the index, so the order must follow the enumeration and match
// DURATION_NAMES. A swapped pair would raise no error and simply speak the wrong length.
constexpr std::array<std::string_view, 9> DURATION_CODES = {"64", "32", "16",    "8",    "4",
                                                            "2",  "1",  "breve", "longa"};

// Row i names the same duration as entry i of DURATION_CODES: index 3 is "8" there and "eighth"
// here.
constexpr std::array<Wording, 9> DURATION_NAMES = {{
    {"čtyřiašedesátinová", "sixty-fourth"},
    {"dvaatřicetinová", "thirty-second"},
    {"šestnáctinová", "sixteenth"},
    {"osminová", "eighth"},
    {"čtvrťová", "quarter"},
    {"půlová", "half"},
    {"celá", "whole"},
    {"dvoucelá", "breve"},
    {"longa", "longa"},
}};

// A stored value with its wording, the row type that find_wording() searches.
struct NamedWording {
    std::string_view value;
    Wording wording;
};

constexpr std::array<NamedWording, 4> CLEF_NAMES = {{
    {"treble", {"houslový klíč", "treble clef"}},
    {"bass", {"basový klíč", "bass clef"}},
    {"alto", {"altový klíč", "alto clef"}},
    {"tenor", {"tenorový klíč", "tenor clef"}},
}};

// Only kinds whose spoken form is more than their key need a row; barline_name() reads the others
// from the key itself.
constexpr std::array<NamedWording, 6> BARLINE_NAMES = {{
    {"final", {"koncová taktová čára", "final barline"}},
    {"double", {"dvojitá taktová čára", "double barline"}},
    {"dotted", {"tečkovaná taktová čára", "dotted barline"}},
    {"repeat_start", {"levá repetice", "start repeat"}},
    {"repeat_end", {"pravá repetice", "end repeat"}},
    {"repeat_both", {"levopravá repetice", "end and start repeat"}},
}};

// Only these articulations have their own spoken name; the rest are spoken as
// stored. An empty wording side means "as stored" in that language.
constexpr std::array<NamedWording, 4> ARTICULATION_NAMES = {{
    {"accent", {"akcent", ""}},
    {"breath", {"nádech", "breath mark"}},
    {"fermata", {"koruna", ""}},
    {"open_string", {"prázdná struna", "open string"}},
}};

// Returns a pointer into `table`, or null when no row has this value, and leaves the fallback to
// the caller. The pointer stays valid because the tables passed in last as long as the program.
template <std::size_t N>
const Wording* find_wording(const std::array<NamedWording, N>& table, std::string_view value) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const NamedWording& row) { return row.value == value; });
    return found == table.end() ? nullptr : &found->wording;
}

// Does no range check itself. Callers index with at(), so a value outside the nine rows throws
// std::out_of_range instead of reading past the table.
std::size_t index_of(Duration duration) {
    return static_cast<std::size_t>(duration);
}

}  // namespace

// The names in braces are a contract with the callers of announcer_text(), which must pass values
// under the same names. The row count is also part of the declaration in the header, so a new row
// means changing both; a count larger than the rows would leave entries with empty keys.
const std::array<AnnouncerText, 15> ANNOUNCER_TEXTS = {{
    {"rest", {"pomlka", "rest"}},
    {"measure_position", {"takt {measure} plus {position}", "measure {measure} plus {position}"}},
    {"object_number", {"objekt {number}", "object {number}"}},
    {"voice_number", {"hlas {number}", "voice {number}"}},
    {"staff_instrument",
     {"osnova {number}, nástroj {instrument}", "staff {number}, instrument {instrument}"}},
    {"key_none", {"předznamenání 0, bez křížků a béček", "key signature 0, no sharps or flats"}},
    {"key_sharps", {"předznamenání {count} křížků", "key signature {count} sharps"}},
    {"key_flats", {"předznamenání {count} béček", "key signature {count} flats"}},
    {"system_number", {"systém {number}", "system {number}"}},
    {"grace_acciaccatura", {"krátký příraz", "acciaccatura grace note"}},
    {"grace_appoggiatura", {"dlouhý příraz", "appoggiatura grace note"}},
    {"hairpin_crescendo", {"začátek crescenda", "crescendo start"}},
    {"hairpin_diminuendo", {"začátek diminuenda", "diminuendo start"}},
    {"hairpin_end", {"konec vidlice", "hairpin end"}},
    {"hidden_rest", {"skrytá pauza", "hidden rest"}},
}};

std::string_view duration_code(Duration duration) {
    return DURATION_CODES.at(index_of(duration));
}

std::string_view duration_spoken_name(Duration duration, bool czech) {
    return DURATION_NAMES.at(index_of(duration)).in(czech);
}

// A natural (0) shares the default case, so it adds nothing to the name of the tone.
std::string_view accidental_suffix(int accidental) {
    switch (accidental) {
        case 2:
            return "isis";
        case 1:
            return "is";
        case -1:
            return "es";
        case -2:
            return "eses";
        default:
            return "";
    }
}

// Each tone brings its own leading blank, which lets the result follow a phrase directly. A G
// raised by one in octave 4 is built from step, suffix and octave as " gis4".
std::string tied_tones(const std::vector<Pitch>& tones) {
    std::string out;
    for (const Pitch& tone : tones) {
        out += ' ';
        out += tone.step();
        out += accidental_suffix(tone.accidental());
        out += std::to_string(tone.octave());
    }
    return out;
}

// Finds the row, takes the pattern in one language and copies it while replacing placeholders. For
// "voice {number}" with number "2", `open` is 6 and `close` 13: "voice " is copied, the name
// "number" is looked up, "2" is appended, and `at` becomes 14, the end of the pattern.
std::string announcer_text(std::string_view key, bool czech,
                           const std::vector<std::pair<std::string_view, std::string>>& values) {
    const auto row = std::find_if(ANNOUNCER_TEXTS.begin(), ANNOUNCER_TEXTS.end(),
                                  [&](const AnnouncerText& text) { return text.key == key; });
    if (row == ANNOUNCER_TEXTS.end()) {
        throw std::invalid_argument("Unknown announcer text: " + std::string(key));
    }
    const std::string_view pattern = row->wording.in(czech);
    // One left-to-right pass, so a value that itself contains braces is
    // inserted literally and never expanded again.
    std::string text;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        // When there is no opening brace, `close` takes over its npos, so the one test below
        // covers both a missing "{" and a missing "}".
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        text.append(pattern.substr(at, open - at));
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(),
                                        [&](const auto& pair) { return pair.first == name; });
        if (value == values.end()) {
            // A placeholder without a value stays in the text with its braces, so a misspelt name
            // is heard and does not throw.
            text.append(pattern.substr(open, close - open + 1));
        } else {
            text.append(value->second);
        }
        at = close + 1;
    }
    // Copies what follows the last placeholder, including an opening brace that is never closed.
    // After a placeholder at the very end this adds nothing.
    text.append(pattern.substr(std::min(at, pattern.size())));
    return text;
}

std::string clef_name(std::string_view clef, bool czech) {
    const Wording* wording = find_wording(CLEF_NAMES, clef);
    return std::string(wording ? wording->in(czech) : clef);
}

// "repeat_end" is found in the table and becomes "end repeat"; a kind without a row, say
// "some_line", becomes "some line".
std::string barline_name(std::string_view kind, bool czech) {
    const Wording* wording = find_wording(BARLINE_NAMES, kind);
    return wording ? std::string(wording->in(czech)) : underscores_as_blanks(kind);
}

// The ornament catalogue is asked first, so its name wins if a value should also have a row in
// ARTICULATION_NAMES.
std::string articulation_name(std::string_view value, bool czech) {
    if (const OrnamentDefinition* ornament = ORNAMENT_BY_KEY.find(value)) {
        return std::string(ornament->name(czech ? "cs" : "en"));
    }
    const Wording* wording = find_wording(ARTICULATION_NAMES, value);
    // The second test handles rows with one empty side: "accent" gives "akcent" in Czech, but in
    // English falls through and is returned as stored.
    if (wording && !wording->in(czech).empty()) {
        return std::string(wording->in(czech));
    }
    return std::string(value);
}

std::string underscores_as_blanks(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '_', ' ');
    return result;
}

}  // namespace brevino
