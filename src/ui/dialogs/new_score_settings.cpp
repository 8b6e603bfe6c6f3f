/*
 * Turns the text and values collected for a new score into a Score. build_new_score parses the
 * time signature first, so bad text throws before any staff is made, and then passes the same key,
 * numerator and denominator to staff_from_setup for each setup in turn. The parser relies on two
 * local helpers, one stripping blanks and one reading a number strictly.
 */
#include "ui/dialogs/new_score_settings.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace brevino {
namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<int> whole_number(std::string_view text) {
    text = trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the comparison of `end` refuses
    // text such as "4x". A number too large for int is refused through `error`. "-3" does parse
    // here; the caller's range check turns it down.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<TimeSignature> parse_time_signature(std::string_view text) {
    // Only the first slash splits the text: "3/4/4" leaves "4/4" as the denominator, which
    // whole_number refuses.
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> numerator = whole_number(text.substr(0, slash));
    const std::optional<int> denominator = whole_number(text.substr(slash + 1));
    constexpr int DENOMINATORS[] = {1, 2, 4, 8, 16, 32, 64};
    if (!numerator || !denominator || *numerator < 1 ||
        std::ranges::find(DENOMINATORS, *denominator) == std::end(DENOMINATORS)) {
        return std::nullopt;
    }
    return TimeSignature{*numerator, *denominator};
}

Score build_new_score(const NewScoreSettings& settings, std::string_view language) {
    const std::optional<TimeSignature> time = parse_time_signature(settings.time_signature);
    if (!time) {
        throw std::invalid_argument("Invalid time signature: " + settings.time_signature);
    }
    CowVector<Staff> staves;
    int number = 1;
    for (const StaffSetup& setup : settings.staves) {
        staves.push_back(staff_from_setup(setup, number++, settings.key_signature, time->numerator,
                                          time->denominator, language));
    }
    Score score;
    score.title = std::string(trimmed(settings.title));
    score.subtitle = std::string(trimmed(settings.subtitle));
    score.authors = std::string(trimmed(settings.author));
    score.staves = std::move(staves);
    score.tempo_bpm = settings.tempo;
    return score;
}

}  // namespace brevino
