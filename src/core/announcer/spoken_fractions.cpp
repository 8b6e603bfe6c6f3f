/*
 * Rewrites beat positions after "plus " into words and copies all other text through untouched.
 * spoken_fractions scans for the marker, reads both numbers with number_at and gives them to
 * in_words. That splits off the whole part and leaves the remainder to english_part or czech_part,
 * which share one table of ordinals. A marker without a readable fraction after it is passed over,
 * and its text is picked up by a later copy.
 */
#include "core/announcer/spoken_fractions.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>

namespace brevino {
namespace {

struct FractionWords {
    int denominator;
    std::string_view english;  // singular ordinal
    std::string_view czech;    // stem: + "a", "y" or nothing
};

// 2 and 4 are missing because both languages have special words for them and test for them before
// coming here.
constexpr std::array<FractionWords, 13> ORDINALS = {{{3, "third", "třetin"},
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

// The pointer leads into the constant table, so it stays valid; null means the denominator has no
// ordinal here.
const FractionWords* ordinal(int denominator) {
    for (const FractionWords& words : ORDINALS) {
        if (words.denominator == denominator) {
            return &words;
        }
    }
    return nullptr;
}

// A proper fraction in English words.
std::string english_part(int numerator, int denominator) {
    // A proper fraction over 2 can only be one half, so the numerator is not looked at.
    if (denominator == 2) {
        return "a half";
    }
    if (denominator == 4) {
        return numerator == 1 ? "a quarter" : std::to_string(numerator) + " quarters";
    }
    if (const FractionWords* words = ordinal(denominator)) {
        // 1/3 gives "one third" and 5/8 gives "5 eighths".
        return (numerator == 1 ? std::string("one") : std::to_string(numerator)) + " " +
               std::string(words->english) + (numerator == 1 ? "" : "s");
    }
    // Denominators without an ordinal are read out as two numbers: 2/11 becomes "2 over 11".
    return std::to_string(numerator) + " over " + std::to_string(denominator);
}

// Feminine counting words, as fractions take them in Czech.
std::string czech_count(int number) {
    // The empty first entry keeps each index equal to its number; a zero remainder never gets this
    // far.
    static constexpr std::array<std::string_view, 5> WORDS = {"", "jedna", "dvě", "tři", "čtyři"};
    return number < 5 ? std::string(WORDS[static_cast<std::size_t>(number)])
                      : std::to_string(number);
}

std::string czech_part(int numerator, int denominator) {
    if (denominator == 2) {
        return "půl";
    }
    if (denominator == 4 && numerator == 1) {
        return "čtvrt";
    }
    // One quarter has already returned, so this serves 3/4 as "tři čtvrtě".
    if (denominator == 4) {
        return czech_count(numerator) + " čtvrtě";
    }
    if (const FractionWords* words = ordinal(denominator)) {
        // jedna třetina, dvě třetiny, pět třetin
        const std::string_view ending = numerator == 1 ? "a" : numerator < 5 ? "y" : "";
        return czech_count(numerator) + " " + std::string(words->czech) + std::string(ending);
    }
    return std::to_string(numerator) + " lomeno " + std::to_string(denominator);
}

// The denominator must be positive, which the caller checks. 7/2 splits into 3 and 1, giving "3
// and a half"; 4/2 leaves no remainder and gives "2"; 1/2 has no whole part and gives just "a
// half".
std::string in_words(int numerator, int denominator, bool czech) {
    const int whole = numerator / denominator;
    const int rest = numerator % denominator;
    if (rest == 0) {
        return std::to_string(whole);
    }
    const std::string part =
        czech ? czech_part(rest, denominator) : english_part(rest, denominator);
    if (whole == 0) {
        return part;
    }
    return std::to_string(whole) + (czech ? " a " : " and ") + part;
}

// The number written at `text[at]`, and where it ends.
std::optional<std::pair<int, std::size_t>> number_at(std::string_view text, std::size_t at) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // Fails on a missing number, on the end of the text and on a value too large for int, and the
    // caller then leaves the figure as written.
    if (error != std::errc() || end == text.data() + at) {
        return std::nullopt;
    }
    return std::pair{value, static_cast<std::size_t>(end - text.data())};
}

}  // namespace

std::string spoken_fractions(std::string_view text, std::string_view language) {
    constexpr std::string_view PLUS = "plus ";
    const bool czech = language == "cs";
    std::string spoken;
    std::size_t copied = 0;
    // The search resumes one character after the last marker, so a rejected one cannot stop the
    // loop.
    for (std::size_t at = text.find(PLUS); at != std::string_view::npos;
         at = text.find(PLUS, at + 1)) {
        const std::size_t start = at + PLUS.size();
        const auto numerator = number_at(text, start);
        // The length test must come before the index, since the numerator may be the last thing in
        // the text.
        if (!numerator || numerator->second >= text.size() || text[numerator->second] != '/') {
            continue;
        }
        const auto denominator = number_at(text, numerator->second + 1);
        // Turning down zero here prevents a division by zero in in_words.
        if (!denominator || denominator->first <= 0) {
            continue;
        }
        // Copies everything since the last replacement, including "plus " itself, so only the
        // figure is exchanged.
        spoken.append(text.substr(copied, start - copied));
        spoken += in_words(numerator->first, denominator->first, czech);
        copied = denominator->second;
    }
    // Adds the tail after the last fraction, or the whole text when none was replaced.
    spoken.append(text.substr(copied));
    return spoken;
}

}  // namespace brevino
