/*
 * Turns the articulation and dynamic keys of a note into text that can be appended straight after
 * it. A key is matched against fixed tables, and one that isn't found becomes quoted markup, so it
 * still shows. Tremolo and breath are handled apart, because one depends on the note's value and
 * the other is written after the note.
 */
#include "output/lilypond_marks.h"

#include <algorithm>
#include <array>
#include <utility>

#include "output/lilypond_syntax.h"

namespace brevino {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Keys with a sign of LilyPond's own.
constexpr std::array<Pair, 19> kSigns = {{
    {"staccato", "-."},
    {"staccatissimo", "-!"},
    {"tenuto", "--"},
    {"accent", "->"},
    {"marcato", "-^"},
    {"fermata", "\\fermata"},
    {"open_string", "\\open"},
    {"stopped", "-+"},
    {"upbow", "\\upbow"},
    {"downbow", "\\downbow"},
    {"mordent", "\\mordent"},
    {"turn", "\\turn"},
    {"trill", "\\trill"},
    {"pralltriller", "\\prall"},
    {"double_mordent", "\\prallprall"},
    {"arpeggio", "\\arpeggio"},
    {"glissando", "\\glissando"},
    {"portamento", "\\glissando"},
    {"nachschlag", "\\reverseturn"},
}};

// A mark listed here may be written as a backslash command; others would be unknown commands to
// LilyPond.
constexpr std::array<std::string_view, 21> kDynamics = {
    "ppppp", "pppp", "ppp", "pp",  "p",  "mp",  "mf",  "f",   "ff", "fff", "ffff",
    "fffff", "fp",   "sf",  "sff", "sp", "spp", "sfz", "rfz", "fz", "n"};


// Returns an empty view for a missing key, so no table entry may have an empty value.
std::string_view find(const auto& table, std::string_view key) {
    for (const auto& [name, value] : table) {
        if (name == key) {
            return value;
        }
    }
    return {};
}

// A key without a sign of its own, as words: "passing_tone" reads "passing tone".
std::string words(std::string_view key) {
    std::string text(key);
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// An eighth gets ":32" and a sixteenth ":64"; a value shorter than a thirty-second gets the word
// instead.
std::string tremolo(Duration duration) {
    // The strokes must be shorter than the note's own flags.
    if (duration >= Duration::EIGHTH) {
        return ":32";
    }
    if (duration >= Duration::THIRTY_SECOND) {
        return ":64";
    }
    return "^\\markup \\italic \"trem.\"";
}

}  // namespace

std::string lilypond_articulation(std::string_view key, Duration duration) {
    // Without this test the key would fall through to the italic text below.
    if (key == "breath") {
        return {};
    }
    if (key == "tremolo") {
        return tremolo(duration);
    }
    const std::string_view sign = find(kSigns, key);
    if (!sign.empty()) {
        return std::string(sign);
    }
    std::string text = "^\\markup \\italic ";
    append(text, lilypond_string(words(key)));
    return text;
}

bool has_breath(const std::vector<std::string>& keys) {
    return std::find(keys.begin(), keys.end(), "breath") != keys.end();
}

std::string lilypond_dynamics(const std::vector<std::string>& marks) {
    std::string text;
    // A note takes one absolute dynamic, so later ones become markup. The marks "f", "dolce", "p"
    // give \f, then "dolce" in italics, then "p" in the dynamic font.
    bool absolute_written = false;
    for (const std::string& mark : marks) {
        const bool known = std::find(kDynamics.begin(), kDynamics.end(), mark) != kDynamics.end();
        if (known && !absolute_written) {
            append(text, "\\", mark);
            absolute_written = true;
        } else if (known) {
            append(text, "_\\markup \\dynamic ", lilypond_string(mark));
        } else {
            append(text, "_\\markup \\italic ", lilypond_string(mark));
        }
    }
    return text;
}


}  // namespace brevino
