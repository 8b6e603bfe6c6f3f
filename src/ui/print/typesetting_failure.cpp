/*
 * Condenses a typesetting log into one sentence in Czech or English. The log is split into lines,
 * and the first line with an error mark supplies both the message after the mark and the source
 * line number before it. Without such a line, the log's first line is used if it reads like a
 * sentence, and otherwise the general failure text stands alone. The helpers pass views into the
 * caller's text, which must outlive them.
 */
#include "ui/print/typesetting_failure.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace brevino {
namespace {

// A first line longer than this is a log, not a sentence.
constexpr std::size_t SENTENCE_LIMIT = 120;

// A final newline adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives "a",
// "" and "b".
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    // Full stops go too, because the finished sentence adds its own.
    while (!text.empty() && (blank(text.back()) || text.back() == '.')) {
        text.remove_suffix(1);
    }
    return text;
}

bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// The line of "path:12:3" (or "path:12"), the path dropped.
std::optional<std::string> source_line(std::string_view place) {
    // The text before the mark still ends in the colon that separates it from the message; left in
    // place, it would make the last field empty and hide the numbers.
    if (place.ends_with(':')) {
        place.remove_suffix(1);
    }
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t colon = place.find(':'); colon != std::string_view::npos;
         colon = place.find(':', start)) {
        fields.push_back(place.substr(start, colon - start));
        start = colon + 1;
    }
    // "C:\x.ly:12:3" splits into "C", "\x.ly", "12" and "3". The last two are digits, so the line
    // is 12; "x.ly:12" has only one number at the end and takes the branch below.
    fields.push_back(place.substr(start));
    // From the end: the column, then the line (a Windows drive letter adds
    // a field at the front, never at the end).
    if (fields.size() >= 3 && all_digits(fields[fields.size() - 1]) &&
        all_digits(fields[fields.size() - 2])) {
        return std::string(fields[fields.size() - 2]);
    }
    if (fields.size() >= 2 && all_digits(fields.back())) {
        return std::string(fields.back());
    }
    return std::nullopt;
}

bool has_path(std::string_view line) {
    return line.find('/') != std::string_view::npos || line.find('\\') != std::string_view::npos;
}

}  // namespace

std::string typesetting_failure_sentence(std::string_view details, std::string_view language) {
    const bool czech = language == "cs";
    const std::string failed = czech ? "Sazba se nezdařila" : "Typesetting failed";
    const std::string more = czech ? " Podrobnosti: F6." : " Details: F6.";
    const std::vector<std::string_view> lines = lines_of(details);
    // The marks are looked for in Czech as well as English, whatever `language` is, since the
    // log's language need not be the window's.
    for (const std::string_view line : lines) {
        for (const std::string_view mark : {std::string_view("error:"), std::string_view("chyba:")}) {
            const std::size_t at = line.find(mark);
            if (at == std::string_view::npos) {
                continue;
            }
            const std::string_view what = trimmed(line.substr(at + mark.size()));
            const std::optional<std::string> number = source_line(trimmed(line.substr(0, at)));
            std::string sentence = failed + (what.empty() ? "" : ": " + std::string(what));
            if (number) {
                sentence += (czech ? ", řádek " : ", line ") + *number +
                            (czech ? " zdroje sazby" : " of the typesetting source");
            }
            return sentence + "." + more;
        }
    }
    const std::string_view first = lines.empty() ? std::string_view() : trimmed(lines.front());
    // The limit counts bytes, so accented letters in UTF-8 use it up faster; exactly 120 still
    // passes.
    if (!first.empty() && first.size() <= SENTENCE_LIMIT && !has_path(first)) {
        return failed + ": " + std::string(first) + "." + more;
    }
    return failed + "." + more;
}

}  // namespace brevino
