/*
 * Turns values of the score model into fragments of LilyPond source. Free text is escaped into a
 * string literal, while names for clefs and barlines are looked up in fixed tables, so an unknown
 * name never reaches the output. The functions keep no state and can be called in any order;
 * numeric input is clamped, rejected or expected in range, depending on the function.
 */
#include "output/lilypond_syntax.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace brevino {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool is_power_of_two(std::int64_t value) {
    // A power of two shares no bits with its predecessor: 8 & 7 is 0, but 6 & 5 is 4. Zero would
    // pass that test, hence the first condition.
    return value > 0 && (value & (value - 1)) == 0;
}

}  // namespace

std::string lilypond_string(std::string_view text) {
    std::string literal;
    literal.reserve(text.size() + 2);
    literal += '"';
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto remaining = static_cast<utf8proc_ssize_t>(text.size());
    while (remaining > 0) {
        utf8proc_int32_t code_point = 0;
        const utf8proc_ssize_t size = utf8proc_iterate(bytes, remaining, &code_point);
        // Only one byte is skipped after malformed input, so decoding resumes at the next valid
        // character and the loop always advances.
        if (size < 0) {
            literal += kReplacementCharacter;
            ++bytes;
            --remaining;
            continue;
        }
        if (code_point == '"' || code_point == '\\') {
            literal += '\\';
            literal += static_cast<char>(code_point);
        } else if (code_point < 0x20 || code_point == 0x7F) {
            // A line break or tab becomes one space, so the literal stays on a single line.
            literal += ' ';
        } else {
            literal.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
        }
        bytes += size;
        remaining -= size;
    }
    literal += '"';
    return literal;
}

std::string lilypond_pitch(const Pitch& pitch) {
    static constexpr std::array<std::string_view, 5> kAccidentals = {"eses", "es", "", "is",
                                                                     "isis"};
    std::string name(1, pitch.step());
    // The accidental must lie in -2..2, as it is shifted by 2 to index the table: a flat, -1,
    // picks "es" at index 1.
    name += kAccidentals[static_cast<std::size_t>(pitch.accidental() + 2)];
    // LilyPond's unmarked octave is the one below middle C.
    const int marks = pitch.octave() - 3;
    // Middle C is in octave 4, so marks is 1 and gives c'; B flat 2 has -1 and gives bes, with one
    // comma. For 0 nothing is appended.
    name.append(static_cast<std::size_t>(std::abs(marks)), marks > 0 ? '\'' : ',');
    return name;
}

std::string lilypond_duration(Duration duration, int dots) {
    static constexpr std::array<std::string_view, 9> kNames = {"64", "32", "16",      "8",      "4",
                                                               "2",  "1",  "\\breve", "\\longa"};
    // The table must follow the order of the Duration values, from the 64th up to the longa.
    std::string text(kNames[static_cast<std::size_t>(duration)]);
    text.append(static_cast<std::size_t>(std::clamp(dots, 0, 2)), '.');
    return text;
}

std::string lilypond_length(const Fraction& length) {
    if (length <= 0) {
        throw std::invalid_argument("A LilyPond length must be positive");
    }
    if (length == 1) {
        return "1";
    }
    // Scaling a whole note expresses lengths that no single note value has, such as 5/8.
    std::string text = "1*";
    append(text, length.str());
    return text;
}

std::string lilypond_clef(std::string_view clef) {
    static constexpr std::array<std::string_view, 5> kKnown = {"treble", "bass", "alto", "tenor",
                                                               "percussion"};
    std::string_view base = clef;
    std::string_view suffix;
    // "bass_8" is split into "bass" and "_8", so only the base is looked up and an unknown "foo_8"
    // becomes "treble_8".
    if (clef.ends_with("_8") || clef.ends_with("^8")) {
        base = clef.substr(0, clef.size() - 2);
        suffix = clef.substr(clef.size() - 2);
    }
    if (std::find(kKnown.begin(), kKnown.end(), base) == kKnown.end()) {
        base = "treble";
    }
    return std::string(base) + std::string(suffix);
}

std::string lilypond_key(int fifths) {
    static constexpr std::array<std::string_view, 15> kTonics = {
        "ces", "ges", "des", "aes", "ees", "bes", "f", "c", "g", "d", "a", "e", "b", "fis", "cis"};
    // Shifts -7..7 to the indices 0..14: no accidentals gives 7, "c", and two flats give 5, "bes".
    const int index = std::clamp(fifths, -7, 7) + 7;
    std::string text = "\\key ";
    // Only the number of fifths is known here, and a minor key has the same signature as its
    // relative major.
    append(text, kTonics[static_cast<std::size_t>(index)], " \\major");
    return text;
}

std::optional<std::string> lilypond_bar(std::string_view barline) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kBars = {{
        {"final", "|."},
        {"double", "||"},
        {"dotted", ";"},
        {"repeat_start", ".|:"},
        {"repeat_end", ":|."},
        {"repeat_both", ":|.|:"},
    }};
    for (const auto& [name, bar] : kBars) {
        if (name == barline) {
            return std::string(bar);
        }
    }
    return std::nullopt;
}

bool valid_time_signature(int numerator, int denominator) {
    // The power-of-two test already refuses zero and negative denominators, so only the upper
    // limit is checked beside it.
    return numerator >= 1 && numerator <= 128 && denominator <= 64 && is_power_of_two(denominator);
}

std::string lilypond_time(const std::vector<int>& groups, int numerator, int denominator) {
    if (groups.size() < 2) {
        return "\\time " + std::to_string(numerator) + "/" + std::to_string(denominator);
    }
    // A composite signature keeps its groups on paper: 3+2 over 8.
    std::string text = "\\compoundMeter #'((";
    for (const int group : groups) {
        // The space after each group also separates the last one from the denominator: 3 and 2
        // over 8 give "3 2 8".
        text += std::to_string(group) + " ";
    }
    return text + std::to_string(denominator) + "))";
}

}  // namespace brevino
