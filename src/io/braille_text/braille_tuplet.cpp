/*
 * Writes and parses tuplet signs, with both directions sharing implied_tuplet_normal so that a
 * sign without a normal count reads back as the ratio it was written for. The writer adds the
 * normal count only where it differs from the implied one. The reader looks at a single position
 * and reports the sign's length, which lets its caller step over it.
 */
#include "io/braille_text/braille_tuplet.h"

#include <utility>

#include "core/braille/braille_ascii.h"
#include "core/braille/event_braille.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// A number sign and braille digits at `pos`: the value and the end, or
// nothing. Counts beyond any real tuplet are refused.
std::optional<std::pair<int, std::size_t>> number_at(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text[pos] != '#') {
        return std::nullopt;
    }
    std::size_t end = pos + 1;
    int value = 0;
    // At most four digits are taken. "#aj" gives 10 and "#j" is refused below as zero.
    while (end < text.size() && text[end] >= 'a' && text[end] <= 'j' && end - pos <= 4) {
        value = value * 10 + (text[end] == 'j' ? 0 : text[end] - 'a' + 1);
        ++end;
    }
    if (end == pos + 1 || value < 1) {
        return std::nullopt;
    }
    return std::make_pair(value, end);
}

}  // namespace

// The value must not be negative, since a minus sign has no braille digit here.
std::string everest_digits(int value) {
    std::string out;
    for (const char digit : std::to_string(value)) {
        out.push_back(digit == '0' ? 'j' : static_cast<char>('a' + (digit - '1')));
    }
    return out;
}

int implied_tuplet_normal(int actual) {
    if (actual == 2) {
        return 3;
    }
    int normal = 1;
    // The strict comparison keeps the result below the count: 4 gives 2, 8 gives 4 and 9 gives 8.
    while (normal * 2 < actual) {
        normal *= 2;
    }
    return normal;
}

std::string everest_tuplet_sign(int actual, int normal) {
    if (actual == normal) {
        return {};
    }
    if (normal != implied_tuplet_normal(actual)) {
        return "#" + everest_digits(actual) + "#" + everest_digits(normal) + "'";
    }
    std::u32string cells;
    append_tuplet_sign(cells, actual, normal);
    return to_lower(unicode_braille_to_everest(to_utf8(cells)));
}

bool tuplet_end_at(std::string_view text, std::size_t pos) {
    // The bounds check comes first because substr throws for a position beyond the end.
    return pos <= text.size() && text.substr(pos).starts_with(kEverestTupletEnd);
}

std::optional<BrailleTupletSign> tuplet_sign_at(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) {
        return std::nullopt;
    }
    if (text[pos] == '2') {
        if (pos > 0 && text[pos - 1] == '<') {
            return std::nullopt;
        }
        return BrailleTupletSign{3, 2, 1};
    }
    const auto actual = number_at(text, pos);
    if (!actual) {
        return std::nullopt;
    }
    std::size_t end = actual->second;
    int normal = implied_tuplet_normal(actual->first);
    if (const auto given = number_at(text, end)) {
        normal = given->first;
        end = given->second;
    }
    // The closing dot tells a tuplet from other numbers such as the meter "#c4". "#c'" reads as 3
    // in the time of 2 with length 3, "#c#d'" as 3 in the time of 4 with length 5, and "#d#d'" is
    // refused because it changes nothing.
    if (end >= text.size() || text[end] != '\'' || actual->first == normal) {
        return std::nullopt;
    }
    return BrailleTupletSign{actual->first, normal, end + 1 - pos};
}

}  // namespace brevino
