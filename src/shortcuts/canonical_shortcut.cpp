/*
 * Turns typed shortcut text into the spelling that key presses produce. The text is cut at each
 * "+"; the last non-empty piece is the key and the pieces before it must be modifiers. Modifiers
 * are collected as flags and written by `join_shortcut`, which key presses go through too, so both
 * sides agree on the order. For example, "alt+control+del" becomes "Ctrl+Alt+Delete".
 */
#include "shortcuts/canonical_shortcut.h"

#include "shortcuts/key_names.h"

#include <utf8proc.h>

#include <array>
#include <charconv>
#include <utility>
#include <vector>

namespace brevino {

namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\r\f\v";

std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(WHITE_SPACE);
    return text.substr(first, last - first + 1);
}

// The pieces are views into `text`, which must outlive them. Empty pieces are dropped, so
// "Ctrl++A" gives "Ctrl" and "A".
std::vector<std::string_view> non_empty_pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The bound is inclusive so that the text after the last "+" is handled even when empty;
    // `start` then becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('+', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view piece = trim(text.substr(start, end - start));
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
        start = end + 1;
    }
    return pieces;
}

// Only the bytes of A to Z change, so multi-byte UTF-8 characters pass through whole and the
// locale plays no part.
std::string ascii_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// Upper-cases code point by code point; bytes that are not UTF-8 are kept.
// Gives the number of characters through `length`.
std::string upper_case(std::string_view text, std::size_t& length) {
    std::string upper;
    length = 0;
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto remaining = static_cast<utf8proc_ssize_t>(text.size());
    while (remaining > 0) {
        utf8proc_int32_t code_point = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes, remaining, &code_point);
        // Counts characters, not bytes: "č" takes two bytes but counts once, which lets
        // `canonical_key` accept it as a single key. A byte that is not valid UTF-8 also counts as
        // one.
        ++length;
        if (used <= 0) {
            upper.push_back(static_cast<char>(*bytes));
            ++bytes;
            --remaining;
            continue;
        }
        std::array<utf8proc_uint8_t, 4> encoded{};
        const utf8proc_ssize_t written =
            utf8proc_encode_char(utf8proc_toupper(code_point), encoded.data());
        upper.append(reinterpret_cast<const char*>(encoded.data()),
                     static_cast<std::size_t>(written));
        bytes += used;
        remaining -= used;
    }
    return upper;
}

// The left side must be lower case, since it is compared with lowered text. The right side must
// match the spelling in `KEY_NAMES`, or the shortcut would never equal a key press.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> KEY_WORDS = {{
    {"left", "Left"},
    {"right", "Right"},
    {"up", "Up"},
    {"down", "Down"},
    {"delete", "Delete"},
    {"del", "Delete"},
    {"backspace", "Backspace"},
    {"space", "Space"},
    {"enter", "Enter"},
    {"escape", "Escape"},
    {"tab", "Tab"},
    {"home", "Home"},
    {"end", "End"},
}};

// "F1" to "F24" exactly as the key names spell them; "F03" or "F+1" are no
// function keys, since they would never match a key press.
bool is_function_key(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F' || key[1] == '0') {
        return false;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(key.data() + 1, key.data() + key.size(), number);
    // `from_chars` stops at the first non-digit, so the end check is what rejects "F1X"; the range
    // check rejects "F25".
    return error == std::errc{} && end == key.data() + key.size() && number >= 1 && number <= 24;
}

std::string canonical_key(std::string_view typed) {
    const std::string lower = ascii_lower(typed);
    for (const auto& [word, name] : KEY_WORDS) {
        if (lower == word) {
            return std::string(name);
        }
    }
    std::size_t length = 0;
    std::string key = upper_case(typed, length);
    // One character is a key by itself, so "f" gives "F". Longer text has to be a function key:
    // "f5" passes as "F5", while "pageup" throws.
    if (length > 1 && !is_function_key(key)) {
        throw ShortcutError("Unknown key: " + std::string(typed));
    }
    return key;
}

}  // namespace

std::string canonical_shortcut(std::string_view text) {
    const std::string_view trimmed = trim(text);
    if (trimmed == ".") {
        return ".";
    }
    const std::vector<std::string_view> pieces = non_empty_pieces(trimmed);
    if (pieces.empty()) {
        throw ShortcutError("Empty shortcut");
    }
    Modifiers modifiers;
    // The last piece is left out because it is the key. "Ctrl" alone is therefore read as a key
    // and reported as unknown.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::string modifier = ascii_lower(pieces[i]);
        if (modifier == "ctrl" || modifier == "control") {
            modifiers.ctrl = true;
        } else if (modifier == "alt") {
            modifiers.alt = true;
        } else if (modifier == "shift") {
            modifiers.shift = true;
        } else {
            throw ShortcutError("Unknown modifier: " + std::string(pieces[i]));
        }
    }
    return join_shortcut(modifiers, canonical_key(pieces.back()));
}

}  // namespace brevino
