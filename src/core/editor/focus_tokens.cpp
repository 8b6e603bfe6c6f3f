/*
 * Joins and splits the colon-separated texts that name a focused object. Splitting keeps empty
 * fields, so positions stay meaningful and the caller can judge a token by its field count; a
 * numeric field is then converted separately.
 */
#include "core/editor/focus_tokens.h"

#include <charconv>

namespace brevino {

std::string attachment_token(std::string_view id, std::string_view kind,
                             std::optional<std::size_t> index) {
    std::string token = "attachment:";
    token.append(id).append(":").append(kind);
    if (index) {
        token.append(":").append(std::to_string(*index));
    }
    return token;
}

std::vector<std::string> token_fields(std::string_view token) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        // Without a further colon, `substr` cuts the oversized length down to the rest of the
        // text. "a:b:" gives "a", "b" and "".
        const std::size_t colon = token.find(':', start);
        fields.emplace_back(token.substr(start, colon - start));
        if (colon == std::string_view::npos) {
            return fields;
        }
        start = colon + 1;
    }
}

std::optional<std::size_t> token_index(std::string_view field) {
    // `from_chars` would accept "-1" for an int, so signs are ruled out here first.
    if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Digits alone can still exceed an int; that shows up as an error code, not an exception.
    // "007" gives 7.
    if (error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(value);
}

}  // namespace brevino
