/*
 * Writes the punctuation of objects and arrays itself, recursing into their members, because the
 * library's one-line dump puts no blanks after commas and colons; keys and plain values still go
 * through that dump for quoting and escaping.
 */
#include "core/diagnostics/json_line.h"

namespace brevino {
namespace {

using nlohmann::ordered_json;

std::string scalar(const ordered_json& value) {
    // The `false` leaves non-ASCII characters unescaped; the `replace` handler avoids the
    // exception that the default one throws on invalid UTF-8.
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void append(const ordered_json& value, std::string& out) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto member = value.begin(); member != value.end(); ++member) {
            out += first ? "" : ", ";
            out += scalar(ordered_json(member.key()));
            out += ": ";
            append(member.value(), out);
            first = false;
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const ordered_json& item : value) {
            out += first ? "" : ", ";
            append(item, out);
            first = false;
        }
        out += ']';
    } else {
        out += scalar(value);
    }
}

}  // namespace

std::string json_line(const ordered_json& value) {
    std::string out;
    append(value, out);
    return out;
}

}  // namespace brevino
