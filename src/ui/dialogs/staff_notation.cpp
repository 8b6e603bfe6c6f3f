/*
 * Converts string tunings and percussion maps between editable text and values. The tuning parser
 * is strict and throws on an item it cannot read, whereas the percussion parser skips lines that
 * do not look like an assignment and throws only for a number above 127. The two text functions
 * write forms that the parsers accept, apart from an empty tuning, which parse_tuning refuses.
 */
#include "ui/dialogs/staff_notation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <regex>

#include "core/catalogues/percussion.h"
#include "core/errors.h"
#include "ui/structure_input.h"

namespace brevino {
namespace {

constexpr int MAX_MIDI = 127;

[[noreturn]] void bad_tuning(std::string_view language) {
    throw ValueError(language == "cs" ? "Ladění musí obsahovat MIDI čísla 0 až 127."
                                      : "The tuning must hold MIDI numbers 0 to 127.");
}

// The whole item must be one number: "64x" stops early, "-1" and "128" fall outside the range, and
// a number too large for int sets the error. from_chars skips no leading spaces, so the item has
// to arrive trimmed.
int tuning_number(std::string_view item, std::string_view language) {
    int value = 0;
    const char* end = item.data() + item.size();
    const auto [stop, error] = std::from_chars(item.data(), end, value);
    if (error != std::errc() || stop != end || value < 0 || value > MAX_MIDI) {
        bad_tuning(language);
    }
    return value;
}

}  // namespace

// Semicolons count as commas and empty items are dropped: "40; 45,,50" gives 40, 45 and 50. Text
// with no number at all is refused.
std::vector<int> parse_tuning(std::string_view text, std::string_view language) {
    std::string commas(text);
    std::replace(commas.begin(), commas.end(), ';', ',');
    std::vector<int> tuning;
    std::string_view rest = commas;
    while (true) {
        const auto comma = rest.find(',');
        // At the last item `comma` is npos, and substr then takes all that remains.
        const std::string item = trim_text(rest.substr(0, comma));
        if (!item.empty()) {
            tuning.push_back(tuning_number(item, language));
        }
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    if (tuning.empty()) {
        bad_tuning(language);
    }
    return tuning;
}

PercussionMap parse_percussion_map(std::string_view text, std::string_view language) {
    // The pattern is open at the end, so the instrument name that percussion_map_text writes after
    // the number is ignored. Three digits at most reach stoi, which therefore cannot overflow.
    static const std::regex LINE(R"(^[ \t]*([a-gA-G][0-9])[ \t]*=[ \t]*([0-9]{1,3}))");
    PercussionMap map;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto newline = rest.find('\n');
        // A copy of its own, since the match results point into this string.
        const std::string line(rest.substr(0, newline));
        rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
        std::smatch match;
        if (!std::regex_search(line, match, LINE)) {
            continue;
        }
        std::string pitch = match[1].str();
        // Lower case makes "C4" and "c4" the same entry.
        pitch[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(pitch[0])));
        const int number = std::stoi(match[2].str());
        if (number > MAX_MIDI) {
            throw ValueError(language == "cs"
                                 ? "Bicí mapa smí obsahovat MIDI čísla 0 až 127."
                                 : "The percussion map may hold MIDI numbers 0 to 127 only.");
        }
        // A repeated pitch keeps its first position but takes the later number.
        const auto same = std::find_if(map.begin(), map.end(),
                                       [&](const auto& entry) { return entry.first == pitch; });
        if (same != map.end()) {
            same->second = number;
        } else {
            map.emplace_back(std::move(pitch), number);
        }
    }
    return map;
}

std::string tuning_text(const std::vector<int>& tuning) {
    std::string text;
    for (const int value : tuning) {
        text += (text.empty() ? "" : ", ") + std::to_string(value);
    }
    return text;
}

// An empty map is written out as the default one, so the user sees entries to edit.
std::string percussion_map_text(const PercussionMap& map, std::string_view language) {
    std::string text;
    for (const auto& [pitch, number] : map.empty() ? DEFAULT_PERCUSSION_MAP : map) {
        text += (text.empty() ? "" : "\n") + pitch + "=" + std::to_string(number) + " " +
                percussion_name(number, language);
    }
    return text;
}

}  // namespace brevino
