/*
 * Rewrites one message in a single pass from left to right. At a percent sign the loop decides
 * between an escape and a numbered insert, whose length insert_length measures, and moves the
 * index past whatever it consumed. Trimming comes last, so it also removes spaces that the pass
 * itself produced.
 */
#include "core/process/system_message.h"

#include <cctype>

namespace brevino {
namespace {

// std::isdigit is undefined for a negative char, which a byte of UTF-8 text beyond ASCII can be.
bool digit(char character) {
    return std::isdigit(static_cast<unsigned char>(character)) != 0;
}

// The length of the insert "%N" or "%N!format!" at `at` (a '%'); 0 if none.
std::size_t insert_length(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && digit(text[end])) {
        ++end;
    }
    if (end == at + 1) {
        return 0;
    }
    // "%2!s!" gives 5; without a closing "!" only the digits count, so "%2!s" gives 2.
    if (end < text.size() && text[end] == '!') {
        const std::size_t close = text.find('!', end + 1);
        if (close != std::string_view::npos) {
            end = close + 1;
        }
    }
    return end - at;
}

}  // namespace

std::string message_with_inserts(std::string_view text, std::string_view subject) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (character != '%') {
            out += character;
        } else if (next == 'n') {
            out += ' ';
            ++at;
        } else if (next == '%') {
            out += '%';
            ++at;
        } else if (const std::size_t length = insert_length(text, at); length > 0) {
            if (subject.empty()) {
                // "%1 is not..." loses the insert and the space after it.
                if (at + length < text.size() && text[at + length] == ' ' &&
                    (out.empty() || out.back() == ' ')) {
                    // In "%1 is not" the index goes from 0 to 1 here and to 2 below, and the
                    // loop's own step lands on the "i" at 3.
                    ++at;
                }
            } else {
                out += subject;
            }
            at += length - 1;
        } else {
            out += character;
        }
    }
    while (!out.empty() &&
           (out.back() == '\n' || out.back() == '\r' || out.back() == '.' || out.back() == ' ')) {
        out.pop_back();
    }
    while (!out.empty() && out.front() == ' ') {
        out.erase(out.begin());
    }
    return out;
}

}  // namespace brevino
