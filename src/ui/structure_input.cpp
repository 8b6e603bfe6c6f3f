/*
 * Turns typed text into the numbers the structure commands work with. Each parser rests on
 * whole_number, which takes a text only when all of it is one integer, and adds its own range or
 * fraction rules. Refusals go two ways: parse_pickup and parse_volta throw ValueError with a
 * message key, while parse_semitones and parse_measure_number return nothing. A blank text is no
 * error to either throwing parser: it gives no pickup, or an empty list of passes.
 */
#include "ui/structure_input.h"

#include <charconv>
#include <cstdint>

#include "core/errors.h"

namespace brevino {
namespace {

// from_chars skips neither blanks nor a plus sign and stops at the first character it cannot use.
// So the text is trimmed first, and `stop` must reach the end: "12a" and "1 2" give nothing, as
// does a number too large for 64 bits.
std::optional<std::int64_t> whole_number(std::string_view text) {
    const std::string trimmed = trim_text(text);
    std::int64_t value = 0;
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // A leading "+" is how people write a positive interval.
    if (trimmed.size() > 1 && *begin == '+') {
        ++begin;
    }
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (trimmed.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// "0.25" as 1/4; nothing for a text that is no decimal number.
std::optional<Fraction> decimal(std::string_view text) {
    const auto point = text.find('.');
    if (point == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view whole = text.substr(0, point);
    const std::string_view digits = text.substr(point + 1);
    // One side of the point may be empty, so ".5" and "3." pass but "." does not. Nine digits at
    // most keep `scale` within 1000000000, far from overflow.
    if ((whole.empty() && digits.empty()) || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    // The sign is set aside and applied to the finished value, because the integer part can lose
    // it: "-0.5" has the integer 0, and only -(0 + 5/10) gives -1/2.
    const bool negative = !whole.empty() && whole.front() == '-';
    const std::string_view magnitude = negative ? whole.substr(1) : whole;
    const std::optional<std::int64_t> integer =
        magnitude.empty() ? std::optional<std::int64_t>(0) : whole_number(magnitude);
    // A second minus sign, as in "--1.5", is still in the magnitude and ends here.
    if (!integer || *integer < 0) {
        return std::nullopt;
    }
    std::int64_t scale = 1;
    std::int64_t fraction = 0;
    // For "25" the scale goes 10, 100 and the fraction 2, 25, which makes 25/100.
    for (const char digit : digits) {
        scale *= 10;
        fraction = fraction * 10 + (digit - '0');
    }
    const Fraction value = Fraction(*integer) + Fraction(fraction, scale);
    return negative ? -value : value;
}

}  // namespace

std::string trim_text(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

std::optional<Fraction> parse_pickup(std::string_view text) {
    const std::string trimmed = trim_text(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    const auto slash = trimmed.find('/');
    if (slash == std::string::npos) {
        // Whole numbers come first because decimal refuses a text without a point.
        if (const auto value = whole_number(trimmed)) {
            return Fraction(*value);
        }
        if (const auto value = decimal(trimmed)) {
            return value;
        }
        throw ValueError("pickup_not_a_fraction");
    }
    // Each side is trimmed by itself, so "1 / 4" is read as 1/4. In "1/2/4" the second part is
    // "2/4", which is no whole number.
    const auto numerator = whole_number(std::string_view(trimmed).substr(0, slash));
    const auto denominator = whole_number(std::string_view(trimmed).substr(slash + 1));
    if (!numerator || !denominator) {
        throw ValueError("pickup_not_a_fraction");
    }
    if (*denominator == 0) {
        throw ValueError("zero_denominator");
    }
    return Fraction(*numerator, *denominator);
}

std::vector<int> parse_volta(std::string_view text) {
    std::vector<int> numbers;
    std::string_view rest = text;
    while (true) {
        // Without a further comma this is npos, and substr then takes all that is left as the last
        // piece. "1, 2,," yields "1", "2" and two empty pieces.
        const auto comma = rest.find(',');
        const std::string piece = trim_text(rest.substr(0, comma));
        if (!piece.empty()) {
            const auto value = whole_number(piece);
            // The bound keeps the cast to int exact; a number outside it throws the same key as a
            // word. Order and duplicates stay as typed.
            if (!value || *value < -1000 || *value > 1000) {
                throw ValueError("volta_not_numbers");
            }
            numbers.push_back(static_cast<int>(*value));
        }
        if (comma == std::string_view::npos) {
            return numbers;
        }
        rest.remove_prefix(comma + 1);
    }
}

std::optional<int> parse_semitones(std::string_view text) {
    const auto value = whole_number(text);
    if (!value || *value == 0 || *value < -48 || *value > 48) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<int> parse_measure_number(std::string_view text, int count) {
    const auto value = whole_number(text);
    // The range is checked on the 64-bit value, before the cast could cut it. With a `count` below
    // 1 no number passes.
    if (!value || *value < 1 || *value > count) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace brevino
