// Building and taking apart focus tokens such as "attachment:{id}:dynamic:1".
//
// Tokens are texts with colon-separated fields (identifiers never contain a
// colon). Parsing never throws: a malformed field gives an absent value.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevino {

// "attachment:{id}:{kind}", and "attachment:{id}:{kind}:{index}" with an index.
std::string attachment_token(std::string_view id, std::string_view kind,
                             std::optional<std::size_t> index = std::nullopt);

// The fields between the colons; "" gives one empty field.
std::vector<std::string> token_fields(std::string_view token);

// A field of decimal digits only, as an index; absent for anything else
// (signs, blanks, an empty field or a value too large for an int).
std::optional<std::size_t> token_index(std::string_view field);

}  // namespace brevino
