#include "io/musicxml/navigation_words.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace brevino {
namespace {

using Words = std::vector<std::string>;

// The musical symbols for segno and coda (U+1D10B, U+1D10C) in UTF-8.
constexpr std::string_view SEGNO_SIGN = "\xF0\x9D\x84\x8B";
constexpr std::string_view CODA_SIGN = "\xF0\x9D\x84\x8C";

// Lower-cased words of the text. Full stops separate words like blanks, so
// that "D.S.al Coda", written without a blank, is "d s al coda" as well.
// Any byte that is not an ASCII letter or digit separates words, except
// bytes of multi-byte UTF-8 characters, which belong to the word they are in
// ("odchod" and "dcéra" stay whole words). The segno and coda symbols count
// as their names.
Words words_of(std::string_view text) {
    Words words;
    std::string current;
    const auto flush = [&] {
        if (current == SEGNO_SIGN) {
            current = "segno";
        } else if (current == CODA_SIGN) {
            current = "coda";
        }
        if (!current.empty()) {
            words.push_back(std::move(current));
            current.clear();
        }
    };
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || byte >= 0x80) {
            current += static_cast<char>(std::tolower(byte));
        } else {
            flush();
        }
    }
    flush();
    return words;
}

bool has_phrase(const Words& words, std::initializer_list<std::string_view> phrase) {
    const auto found =
        std::search(words.begin(), words.end(), phrase.begin(), phrase.end(),
                    [](const std::string& word, std::string_view part) { return word == part; });
    return found != words.end();
}

// "D.C." is written with and without its stops: "dc" or "d c".
bool has_abbreviation(const Words& words, std::string_view first, std::string_view second) {
    const std::string joined = std::string(first) + std::string(second);
    return has_phrase(words, {joined}) || has_phrase(words, {first, second});
}

// The words without the phrases that name a jump or its target ("al coda",
// "to coda", "al fine", "dal segno"), so that such a jump alone names no marker while a
// marker written beside it in the same measure still counts.
Words without_jump_phrases(const Words& words) {
    Words out;
    for (std::size_t at = 0; at < words.size(); ++at) {
        // "Dal Segno" names the jump, not a sign in this measure.
        const bool joined =
            at + 1 < words.size() &&
            ((words[at] == "al" && (words[at + 1] == "coda" || words[at + 1] == "fine")) ||
             (words[at] == "to" && words[at + 1] == "coda") ||
             (words[at] == "dal" && words[at + 1] == "segno"));
        if (joined) {
            ++at;
        } else {
            out.push_back(words[at]);
        }
    }
    return out;
}

}  // namespace

std::string navigation_marker_from_words(std::string_view text) {
    if (text.empty()) {
        return "";  // most measures have no words
    }
    const Words words = without_jump_phrases(words_of(text));
    if (has_phrase(words, {"segno"})) {
        return "segno";
    }
    if (has_phrase(words, {"coda"})) {
        return "coda";
    }
    if (has_phrase(words, {"fine"})) {
        return "fine";
    }
    return "";
}

std::string navigation_jump_from_words(std::string_view text) {
    if (text.empty()) {
        return "";
    }
    const Words words = words_of(text);
    if (has_phrase(words, {"to", "coda"})) {
        return "to_coda";
    }
    std::string prefix;
    if (has_abbreviation(words, "d", "s") || has_phrase(words, {"dal", "segno"})) {
        prefix = "ds";
    } else if (has_abbreviation(words, "d", "c") || has_phrase(words, {"da", "capo"})) {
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
