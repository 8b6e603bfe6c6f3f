/*
 * Turns a fraction text into a Fraction, or throws. The text is trimmed, split at the first slash,
 * and each half must be a whole number from end to end; without a slash the denominator is 1.
 */
#include "scripting/fraction_text.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace brevino {
namespace {

std::optional<std::int64_t> whole_number(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes a leading minus but no plus or blank, and reports overflow in `error`.
    // Testing `stop` rejects leftovers: in "3/8/2" the second half "8/2" stops at the slash.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

Fraction parse_fraction_text(std::string_view text) {
    const std::string_view value = trimmed(text);
    const auto slash = value.find('/');
    // With no slash, `slash` is npos and substr() takes the whole text.
    const std::optional<std::int64_t> numerator = whole_number(value.substr(0, slash));
    const std::optional<std::int64_t> denominator = slash == std::string_view::npos
                                                        ? std::optional<std::int64_t>(1)
                                                        : whole_number(value.substr(slash + 1));
    if (!numerator || !denominator || *denominator == 0) {
        throw std::invalid_argument("Invalid fraction: " + std::string(text));
    }
    return Fraction(*numerator, *denominator);
}

}  // namespace brevino
