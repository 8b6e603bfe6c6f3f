/*
 * Builds JSON text by appending straight to one string, with no document tree. Separators are
 * decided in one place: names, scalars and opening brackets first go through the same helper,
 * which consults a stack of open containers and a flag set after a member name. Strings are
 * escaped and checked as UTF-8 while they are copied. Each end call must match an earlier begin
 * call, because the closing code reads and pops the stack without testing it.
 */
#include "io/native/json_writer.h"

#include <charconv>

#include "core/errors.h"

namespace brevino {
namespace {

// The length of the UTF-8 sequence starting at `text[at]`, or 0 when it is
// not a valid one (overlong forms, surrogates and values past U+10FFFF
// included).
std::size_t sequence_length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms, so
    // none of them is accepted as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte has a narrower range: E0 80 would be overlong, and ED A0 would
        // start the surrogates at U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test must come first, since it keeps byte(at + 1) inside the text when a sequence
    // is cut off at the end.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t index = at + 2; index < at + length; ++index) {
        if (byte(index) < 0x80 || byte(index) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

void JsonWriter::_newline() {
    out_ += '\n';
    out_.append(filled_.size() * 2, ' ');
}

// A value right after its name stays on that line and only clears the flag. Otherwise a comma is
// added if the container already has an element, then a new line; at the top level nothing is
// written.
void JsonWriter::_before_value() {
    if (after_field_) {
        after_field_ = false;
        return;
    }
    if (!filled_.empty()) {
        if (filled_.back()) {
            out_ += ',';
        }
        filled_.back() = true;
        _newline();
    }
}

JsonWriter& JsonWriter::field(std::string_view name) {
    _before_value();
    _quoted(name);
    out_ += ": ";
    after_field_ = true;
    return *this;
}

void JsonWriter::begin_object() {
    _before_value();
    out_ += '{';
    filled_.push_back(false);
}

void JsonWriter::end_object() {
    // Popping before the line break indents the closing bracket like its parent; an empty
    // container stays on one line as {}.
    const bool filled = filled_.back();
    filled_.pop_back();
    if (filled) {
        _newline();
    }
    out_ += '}';
}

void JsonWriter::begin_array() {
    _before_value();
    out_ += '[';
    filled_.push_back(false);
}

void JsonWriter::end_array() {
    const bool filled = filled_.back();
    filled_.pop_back();
    if (filled) {
        _newline();
    }
    out_ += ']';
}

void JsonWriter::value(std::string_view text) {
    _before_value();
    _quoted(text);
}

void JsonWriter::_quoted(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out_ += '"';
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            const std::size_t length = sequence_length(text, at);
            if (length == 0) {
                throw ValueError("Text is not valid UTF-8 at byte " + std::to_string(at) + ": " +
                                 std::string(text.substr(0, 40)));
            }
            // Stepping over the whole sequence keeps its continuation bytes from being tested as
            // leads.
            out_.append(text.substr(at, length));
            at += length;
            continue;
        }
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out_ += "\\u00";
                    out_ += HEX[c >> 4];
                    out_ += HEX[c & 0xF];
                } else {
                    out_ += static_cast<char>(c);
                }
        }
        ++at;
    }
    out_ += '"';
}

void JsonWriter::value(long long number) {
    _before_value();
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room. No terminator is written, hence the end pointer.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out_.append(buffer, result.ptr);
}

void JsonWriter::value(bool flag) {
    _before_value();
    out_ += flag ? "true" : "false";
}

void JsonWriter::null() {
    _before_value();
    out_ += "null";
}

void JsonWriter::value(const std::optional<std::string>& text) {
    if (text) {
        // The explicit view picks the overload; a plain std::string would convert equally well to
        // the optional one.
        value(std::string_view(*text));
    } else {
        null();
    }
}

void JsonWriter::value(const std::optional<int>& number) {
    if (number) {
        value(*number);
    } else {
        null();
    }
}

void JsonWriter::value(const std::vector<int>& numbers) {
    begin_array();
    for (const int number : numbers) {
        value(number);
    }
    end_array();
}

void JsonWriter::value(const std::vector<std::string>& texts) {
    begin_array();
    for (const std::string& text : texts) {
        value(std::string_view(text));
    }
    end_array();
}

}  // namespace brevino
