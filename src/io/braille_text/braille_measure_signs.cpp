/*
 * Writes and reads the signs that belong to a whole measure rather than to its notes: volta
 * passes, segno, coda, fine and jumps. The writer gives one string to open a measure and one to
 * close it; the reader takes the same signs out of a hand's text and returns what is left as
 * music. Both sides share the digit string, the segno sign and the word constants, so a change to
 * one of these alters the output and what is recognised together. The reader compares with
 * lower-case text.
 */
#include "io/braille_text/braille_measure_signs.h"

#include <array>
#include <optional>
#include <utility>

#include "core/braille/braille_ascii.h"
#include "core/braille/braille_cells.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// A pass count beyond any real volta; larger numbers are no volta sign.
constexpr int kMaxPass = 99;

// The Everest characters of braille cells given as dot strings.
std::string everest_cells(std::string_view dot_strings) {
    return to_lower(unicode_braille_to_everest(cells(dot_strings)));
}

// Lower-cell digits 0 to 9: the upper digits moved down by one row.
const std::string& lower_digits() {
    // The position in the string is the digit's value, which the writer indexes and the reader
    // searches, so the order must stay 0 to 9.
    static const std::string digits = everest_cells("356 2 23 25 256 26 235 2356 236 35");
    return digits;
}

const std::string& segno_sign() {
    static const std::string sign = everest_cells("346");
    return sign;
}

// The leading '>' and closing '0' keep one word from being found inside another: ">da capo0" does
// not occur in ">da capo al coda0".
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kJumpWords{{
    {"dc_al_coda", ">da capo al coda0"},
    {"dc_al_fine", ">da capo al fine0"},
    {"ds_al_coda", ">dal segno al coda0"},
    {"ds_al_fine", ">dal segno al fine0"},
    {"to_coda", ">to coda0"},
    {"dc", ">da capo0"},
    {"ds", ">dal segno0"},
}};
constexpr std::string_view kCodaWord = ">coda0";
constexpr std::string_view kFineWord = ">fine0";

// The value must not be negative, as a minus sign would index outside the digits.
std::string lower_number(int value) {
    std::string out;
    for (const char digit : std::to_string(value)) {
        out.push_back(lower_digits()[static_cast<std::size_t>(digit - '0')]);
    }
    return out;
}

// Runs of three or more passes in a row are written as a range.
std::string volta_sign(const std::vector<int>& passes) {
    std::string out;
    for (std::size_t i = 0; i < passes.size();) {
        // Passes outside 1 to 99 are dropped, because the reader takes two digits at most and
        // rejects zero.
        if (passes[i] < 1 || passes[i] > kMaxPass) {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < passes.size() && passes[last + 1] == passes[last] + 1 &&
               passes[last + 1] <= kMaxPass) {
            ++last;
        }
        out += "#" + lower_number(passes[i]);
        // {1, 2, 3, 5} gives "#1-3#5'", while {1, 2} gives "#1#2'": in a run of two, the second
        // pass gets its own turn in the loop.
        if (last >= i + 2) {
            out += "-" + lower_number(passes[last]);
            i = last + 1;
        } else {
            ++i;
        }
    }
    return out.empty() ? out : out + "'";
}

// The lower-cell number at `pos`: its value and end.
std::optional<std::pair<int, std::size_t>> lower_number_at(std::string_view text, std::size_t pos) {
    int value = 0;
    std::size_t end = pos;
    // Two digits at most. Of "123" it reads 12, and the 3 left over then makes volta_at reject the
    // sign.
    while (end < text.size() && end - pos < 2) {
        const std::size_t digit = lower_digits().find(text[end]);
        if (digit == std::string::npos) {
            break;
        }
        value = value * 10 + static_cast<int>(digit);
        ++end;
    }
    if (end == pos || value < 1) {
        return std::nullopt;
    }
    return std::make_pair(value, end);
}

// The volta sign at `pos`: its passes and end, or nothing.
std::optional<std::pair<std::vector<int>, std::size_t>> volta_at(std::string_view text,
                                                                 std::size_t pos) {
    std::vector<int> passes;
    while (pos < text.size() && (text[pos] == '#' || (text[pos] == '-' && !passes.empty()))) {
        const bool range = text[pos] == '-';
        const auto number = lower_number_at(text, pos + 1);
        // A range must rise, so "#3-2'" is no volta.
        if (!number || (range && number->first <= passes.back())) {
            return std::nullopt;
        }
        // The start of a range is already in the list, so "#1-3'" adds 1 first and then 2 and 3; a
        // single number runs the loop once.
        for (int pass = range ? passes.back() + 1 : number->first; pass <= number->first; ++pass) {
            passes.push_back(pass);
        }
        pos = number->second;
    }
    // The closing apostrophe is required; without it the whole sign is refused and no passes are
    // returned.
    if (passes.empty() || pos >= text.size() || text[pos] != '\'') {
        return std::nullopt;
    }
    return std::make_pair(std::move(passes), pos + 1);
}

// Removes the first occurrence of `word`; whether there was one.
bool take_word(std::string& text, std::string_view word) {
    const std::size_t at = text.find(word);
    if (at == std::string::npos) {
        return false;
    }
    // A blank takes the word's place so that the signs on either side do not run together.
    text.replace(at, word.size(), " ");
    return true;
}

}  // namespace

// The volta must come before the segno, since read_measure_signs looks for them in that order.
std::string everest_measure_opening(const Measure& measure) {
    std::string out = volta_sign(measure.volta_numbers);
    if (measure.navigation_marker == "segno") {
        out += segno_sign();
    } else if (measure.navigation_marker == "coda") {
        out += kCodaWord;
    }
    return out;
}

std::string everest_measure_closing(const Measure& measure) {
    std::string out(measure.navigation_marker == "fine" ? kFineWord : "");
    for (const auto& [jump, word] : kJumpWords) {
        if (measure.navigation_jump == jump) {
            out += word;
        }
    }
    return out;
}

// Leading blanks are not skipped, so the text must be trimmed first. The importer asks this before
// it strips a measure number, which would otherwise take the "#1" of "#1'".
bool starts_with_volta(std::string_view text) {
    return volta_at(text, 0).has_value();
}

BrailleMeasureSigns read_measure_signs(std::string_view text) {
    BrailleMeasureSigns signs;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    // A repeat start may stand before the volta. It is stepped over but stays in the music, where
    // the importer removes it later.
    if (text.substr(pos).starts_with("<7")) {
        pos += 2;
    }
    const std::size_t opening = pos;
    if (auto volta = volta_at(text, pos)) {
        signs.volta_numbers = std::move(volta->first);
        pos = volta->second;
    }
    if (text.substr(pos).starts_with(segno_sign())) {
        signs.navigation_marker = "segno";
        pos += segno_sign().size();
    }
    // Cuts out only what was recognised: "<7#1-2'd" gives passes 1 and 2 and the music "<7 d".
    signs.music = std::string(text.substr(0, opening)) + " " + std::string(text.substr(pos));
    // The words are found anywhere in the hand, unlike the volta and segno, and the first match in
    // table order is the one jump kept.
    for (const auto& [jump, word] : kJumpWords) {
        if (take_word(signs.music, word)) {
            signs.navigation_jump = jump;
            break;
        }
    }
    // There is one marker per measure, so a coda or fine word replaces a segno read above.
    if (take_word(signs.music, kCodaWord)) {
        signs.navigation_marker = "coda";
    } else if (take_word(signs.music, kFineWord)) {
        signs.navigation_marker = "fine";
    }
    return signs;
}

}  // namespace brevino
