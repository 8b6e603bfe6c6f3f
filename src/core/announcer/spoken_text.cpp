#include "core/announcer/spoken_text.h"

#include <array>
#include <charconv>
#include <optional>
#include <regex>

namespace brevino {
namespace {

struct FractionWords {
    int denominator;
    std::string_view english;  // singular ordinal
    std::string_view czech;    // stem: + "a", "y" or nothing
};

// Halves and quarters have words of their own in a position ("a half",
// "půl"); as quantities they take these like every other part.
constexpr std::array<FractionWords, 15> ORDINALS = {{{2, "half", "polovin"},
                                                     {3, "third", "třetin"},
                                                     {4, "quarter", "čtvrtin"},
                                                     {5, "fifth", "pětin"},
                                                     {6, "sixth", "šestin"},
                                                     {7, "seventh", "sedmin"},
                                                     {8, "eighth", "osmin"},
                                                     {9, "ninth", "devítin"},
                                                     {10, "tenth", "desetin"},
                                                     {12, "twelfth", "dvanáctin"},
                                                     {16, "sixteenth", "šestnáctin"},
                                                     {24, "twenty-fourth", "čtyřiadvacetin"},
                                                     {32, "thirty-second", "dvaatřicetin"},
                                                     {48, "forty-eighth", "osmačtyřicetin"},
                                                     {64, "sixty-fourth", "čtyřiašedesátin"}}};

const FractionWords* ordinal(int denominator) {
    for (const FractionWords& words : ORDINALS) {
        if (words.denominator == denominator) {
            return &words;
        }
    }
    return nullptr;
}

// Feminine counting words, as fractions take them in Czech.
std::string czech_count(int number) {
    static constexpr std::array<std::string_view, 5> WORDS = {"", "jedna", "dvě", "tři", "čtyři"};
    return number < 5 ? std::string(WORDS[static_cast<std::size_t>(number)])
                      : std::to_string(number);
}

// A proper fraction as a quantity: "one quarter", "3 eighths"; "jedna
// čtvrtina", "tři osminy", "pět osmin".
std::string quantity_part(int numerator, int denominator, bool czech) {
    const FractionWords* words = ordinal(denominator);
    if (words == nullptr) {
        return std::to_string(numerator) + (czech ? " lomeno " : " over ") +
               std::to_string(denominator);
    }
    if (czech) {
        const std::string_view ending = numerator == 1 ? "a" : numerator < 5 ? "y" : "";
        return czech_count(numerator) + " " + std::string(words->czech) + std::string(ending);
    }
    return (numerator == 1 ? std::string("one") : std::to_string(numerator)) + " " +
           std::string(words->english) + (numerator == 1 ? "" : "s");
}

// A proper fraction of a beat in a position: "a half", "půl", "tři čtvrtě".
std::string position_part(int numerator, int denominator, bool czech) {
    if (denominator == 2) {
        return czech ? "půl" : "a half";
    }
    if (denominator == 4) {
        if (czech) {
            return numerator == 1 ? "čtvrt" : czech_count(numerator) + " čtvrtě";
        }
        return numerator == 1 ? "a quarter" : std::to_string(numerator) + " quarters";
    }
    return quantity_part(numerator, denominator, czech);
}

enum class FractionUse { position, quantity };

std::string fraction_words(int numerator, int denominator, bool czech, FractionUse use) {
    const int whole = numerator / denominator;
    const int rest = numerator % denominator;
    if (rest == 0) {
        return std::to_string(whole);
    }
    const std::string part = use == FractionUse::position ? position_part(rest, denominator, czech)
                                                          : quantity_part(rest, denominator, czech);
    if (whole == 0) {
        return part;
    }
    return std::to_string(whole) + (czech ? " a " : " and ") + part;
}

std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The note name the language gives the model's step letter and accidental
// suffix ("is", "isis", "es", "eses" or none).
std::string note_name(char step, std::string_view suffix, bool czech) {
    if (!czech) {
        std::string name(1, step);
        if (suffix == "is") {
            name += " sharp";
        } else if (suffix == "isis") {
            name += " double sharp";
        } else if (suffix == "es") {
            name += " flat";
        } else if (suffix == "eses") {
            name += " double flat";
        }
        return name;
    }
    // Czech calls B "h" and B flat "b"; E and A take a flat as a bare "s".
    if (step == 'b') {
        return suffix == "es" ? "b" : "h" + std::string(suffix);
    }
    if (step == 'e' && suffix.starts_with("es")) {
        return "e" + std::string(suffix.substr(1));  // es, eses
    }
    if (step == 'a' && suffix.starts_with("es")) {
        return suffix == "es" ? "as" : "asas";
    }
    return std::string(1, step) + std::string(suffix);
}

std::string dots_words(std::size_t dots, bool czech) {
    if (dots == 2) {
        return czech ? " se dvěma tečkami" : " double dotted";
    }
    if (dots == 1) {
        return czech ? " s tečkou" : " dotted";
    }
    return "";
}

bool is_time_signature_word(std::string_view word) {
    return word == "takt" || word == "Takt" || word == "signature";
}

// One word as speech should have it, given the word before it; nothing when
// it is said as written.
std::optional<std::string> spoken_word(const std::string& word, std::string_view previous,
                                       bool ends_sentence, bool czech) {
    static const std::regex COMPACT_NOTE(
        "([0-9])([a-g])(isis|is|eses|es)?(64|32|16|8|4|2|1|breve|longa)(\\.{0,2})");
    static const std::regex VERBOSE_PITCH("([a-g])(isis|is|eses|es)?([0-9])");
    static const std::regex FRACTION("([0-9]+)/([0-9]+)([.:;!?]*)");
    static const std::regex SIGNED("([+-])([0-9]+)([.:;!?]*)");
    static const std::regex RATIO("([0-9]+):([0-9]+)([.;!?]*)");
    std::smatch match;
    if (std::regex_match(word, match, COMPACT_NOTE)) {
        // The last full stop of a name that ends a sentence closes it.
        const std::size_t dots = static_cast<std::size_t>(match.length(5));
        const bool full_stop = ends_sentence && dots > 0;
        return match.str(1) + " " + note_name(match.str(2)[0], match.str(3), czech) + " " +
               match.str(4) + dots_words(full_stop ? dots - 1 : dots, czech) +
               (full_stop ? "." : "");
    }
    if (std::regex_match(word, match, VERBOSE_PITCH)) {
        return note_name(match.str(1)[0], match.str(2), czech) + " " + match.str(3);
    }
    if (std::regex_match(word, match, FRACTION)) {
        const auto numerator = number(match.str(1));
        const auto denominator = number(match.str(2));
        if (!numerator || !denominator || *denominator <= 0 || is_time_signature_word(previous)) {
            return std::nullopt;
        }
        const FractionUse use = previous == "plus" ? FractionUse::position : FractionUse::quantity;
        return fraction_words(*numerator, *denominator, czech, use) + match.str(3);
    }
    if (std::regex_match(word, match, SIGNED)) {
        return std::string(match.str(1) == "+" ? "plus " : "minus ") + match.str(2) + match.str(3);
    }
    if (std::regex_match(word, match, RATIO)) {
        return match.str(1) + (czech ? " ku " : " in ") + match.str(2) + match.str(3);
    }
    return std::nullopt;
}

// Whether `text` begins with a capital letter (ASCII or Czech), as a new
// sentence does.
bool starts_with_capital(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    if (text[0] >= 'A' && text[0] <= 'Z') {
        return true;
    }
    static constexpr std::array<std::string_view, 15> CZECH_CAPITALS = {
        "Á", "Č", "Ď", "É", "Ě", "Í", "Ň", "Ó", "Ř", "Š", "Ť", "Ú", "Ů", "Ý", "Ž"};
    for (const std::string_view capital : CZECH_CAPITALS) {
        if (text.starts_with(capital)) {
            return true;
        }
    }
    return false;
}

bool is_delimiter(char c) {
    return c == ' ' || c == ',' || c == ';' || c == '(' || c == ')' || c == '\n' || c == '\t';
}

}  // namespace

std::string spoken_text(std::string_view text, std::string_view language) {
    const bool czech = language == "cs";
    std::string spoken;
    spoken.reserve(text.size() + 16);
    std::string_view previous;
    std::size_t at = 0;
    while (at < text.size()) {
        if (is_delimiter(text[at])) {
            spoken += text[at++];
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !is_delimiter(text[end])) {
            ++end;
        }
        const std::string_view word = text.substr(at, end - at);
        // A word ends a sentence when the text ends with it or a new
        // sentence follows: "insert 4c4. Measure 1" closes with a full stop,
        // "4c4., measure 1" is dotted.
        const bool ends_sentence =
            end == text.size() || (text[end] == ' ' && starts_with_capital(text.substr(end + 1)));
        const std::optional<std::string> said =
            spoken_word(std::string(word), previous, ends_sentence, czech);
        spoken += said ? *said : std::string(word);
        previous = word;
        at = end;
    }
    return spoken;
}

}  // namespace brevino
