// JSON written as one line in the log's layout: a blank after every comma and
// colon, non-ASCII characters as they are.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace brevino {

// `value` on one line, members in their stored order, such as
// {"a": [1, 2], "b": "čas"}. Empty objects and arrays are "{}" and "[]".
// Invalid UTF-8 in a text is written as U+FFFD instead of failing.
std::string json_line(const nlohmann::ordered_json& value);

}  // namespace brevino
