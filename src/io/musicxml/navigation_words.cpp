#include "io/musicxml/navigation_words.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace brevino {
namespace {

using Words = std::vector<std::string>;

// Lower-cased words of the text with full stops removed, so that "D.S." is
// the word "ds". Any byte that is not an ASCII letter or digit separates
// words, except bytes of multi-byte UTF-8 characters, which belong to the
// word they are in ("odchod" and "dcéra" stay whole words).
Words words_of(std::string_view text) {
    Words words;
    std::string current;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '.') {
            continue;
        }
        if (std::isalnum(byte) != 0 || byte >= 0x80) {
            current += static_cast<char>(std::tolower(byte));
        } else if (!current.empty()) {
            words.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) {
        words.push_back(std::move(current));
    }
    return words;
}

bool has_phrase(const Words& words, std::initializer_list<std::string_view> phrase) {
    const auto found =
        std::search(words.begin(), words.end(), phrase.begin(), phrase.end(),
                    [](const std::string& word, std::string_view part) { return word == part; });
    return found != words.end();
}

}  // namespace

std::string navigation_marker_from_words(std::string_view text) {
    const Words words = words_of(text);
    if (has_phrase(words, {"segno"})) {
        return "segno";
    }
    if (has_phrase(words, {"coda"}) && !has_phrase(words, {"to", "coda"}) &&
        !has_phrase(words, {"al", "coda"})) {
        return "coda";
    }
    if (has_phrase(words, {"fine"}) && !has_phrase(words, {"al", "fine"})) {
        return "fine";
    }
    return "";
}

std::string navigation_jump_from_words(std::string_view text) {
    const Words words = words_of(text);
    if (has_phrase(words, {"to", "coda"})) {
        return "to_coda";
    }
    std::string prefix;
    if (has_phrase(words, {"ds"}) || has_phrase(words, {"dal", "segno"})) {
        prefix = "ds";
    } else if (has_phrase(words, {"dc"}) || has_phrase(words, {"da", "capo"})) {
        prefix = "dc";
    } else {
        return "";
    }
    if (has_phrase(words, {"al", "coda"})) {
        return prefix + "_al_coda";
    }
    if (has_phrase(words, {"al", "fine"})) {
        return prefix + "_al_fine";
    }
    return prefix;
}

}  // namespace brevino
