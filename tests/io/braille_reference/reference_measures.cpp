/*
 * Cuts braille text into measures so that two transcriptions can be compared one by one. Text is
 * first split into trimmed, non-empty lines; then either all lines are joined into one running
 * text, or only the lines with a hand sign are kept. Both ways end in a split at the blank braille
 * cell, which is what separates measures here. The resulting lists are compared purely by
 * position, so both sides must be cut by the same function.
 */
#include "braille_reference/reference_measures.h"

#include <algorithm>

namespace brevino::testing {
namespace {

constexpr char32_t kBlank = U'\u2800';
constexpr char32_t kNumberSign = U'\u283C';
constexpr char32_t kHyphen = U'\u2810';

std::vector<std::u32string> lines_of(const std::u32string& text) {
    std::vector<std::u32string> lines;
    std::u32string current;
    for (const char32_t c : text) {
        if (c == U'\n') {
            lines.push_back(current);
            current.clear();
        } else if (c != U'\r') {
            current.push_back(c);
        }
    }
    if (!current.empty()) {
        lines.push_back(current);
    }
    // Trimming comes before the removal of empty lines, so a line of nothing but blanks disappears
    // too. Callers may therefore read the first cell of any line. Leading blanks stay, because
    // paragraph_measures looks at them.
    for (auto& line : lines) {
        while (!line.empty() && (line.back() == kBlank || line.back() == U' ')) {
            line.pop_back();
        }
    }
    std::erase_if(lines, [](const std::u32string& line) { return line.empty(); });
    return lines;
}

bool upper_digit(char32_t c) {
    static const std::u32string digits =
        U"\u281A\u2801\u2803\u2809\u2819\u2811\u280B\u281B\u2813\u280A";
    return digits.find(c) != std::u32string::npos;
}

}  // namespace

std::vector<std::u32string> split_at_blanks(const std::u32string& text) {
    std::vector<std::u32string> out;
    std::u32string current;
    for (const char32_t c : text) {
        // Several blanks in a row, or blanks at either end, give no empty measures.
        if (c == kBlank) {
            if (!current.empty()) {
                out.push_back(current);
            }
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) {
        out.push_back(current);
    }
    return out;
}

namespace {

// Removes a leading measure number (number sign and upper digits, then a blank).
std::u32string without_number(std::u32string line) {
    if (!line.empty() && line[0] == kNumberSign) {
        std::size_t i = 1;
        while (i < line.size() && upper_digit(line[i])) {
            ++i;
        }
        // The number goes only if a blank follows its digits. A time signature such as 3/4, where
        // a lower digit follows the upper one, also opens with the number sign and must stay.
        if (i < line.size() && line[i] == kBlank) {
            return line.substr(i + 1);
        }
    }
    return line;
}

}  // namespace

std::vector<std::u32string> paragraph_measures(const std::u32string& text) {
    std::vector<std::u32string> lines = lines_of(text);
    // An indented first line is dropped whole. Later indented lines only lose their indent.
    if (!lines.empty() && lines[0][0] == kBlank) {
        lines.erase(lines.begin());
    }
    std::u32string joined;
    bool hyphen = false;
    for (std::u32string line : lines) {
        line = without_number(line);
        const std::size_t start = line.find_first_not_of(kBlank);
        line = start == std::u32string::npos ? std::u32string() : line.substr(start);
        if (!joined.empty() && !hyphen) {
            joined.push_back(kBlank);
        }
        // A hyphen at the end of a line joins the measure to the next line without a blank: "AB
        // C-" and "D E" give AB, CD and E. A hyphen standing alone after a blank is kept as a
        // measure of its own.
        hyphen = line.size() >= 2 && line.back() == kHyphen && line[line.size() - 2] != kBlank;
        if (hyphen) {
            line.pop_back();
        }
        joined += line;
    }
    return split_at_blanks(joined);
}

// Measures come out line by line, the right-hand line's before those of the left-hand line below
// it. The order thus depends on where the lines break, and lines without a hand sign are skipped.
std::vector<std::u32string> parallel_measures(const std::u32string& text) {
    static const std::u32string right = U"\u2828\u281C";
    static const std::u32string left = U"\u2838\u281C";
    std::vector<std::u32string> out;
    for (const std::u32string& line : lines_of(text)) {
        std::size_t hand = line.find(right);
        if (hand == std::u32string::npos) {
            hand = line.find(left);
        }
        if (hand == std::u32string::npos) {
            continue;
        }
        std::u32string music = line.substr(hand + 2);
        // A single dot 3 straight after the hand sign is dropped, so that it does not make the
        // first measure differ.
        if (!music.empty() && music[0] == U'\u2804') {
            music.erase(0, 1);
        }
        for (const std::u32string& measure : split_at_blanks(music)) {
            out.push_back(measure);
        }
    }
    return out;
}

std::size_t identical_measures(const std::vector<std::u32string>& expected,
                               const std::vector<std::u32string>& actual) {
    std::size_t same = 0;
    // Only the length both lists share is compared. A missing measure shifts all that follow: A B
    // C against A C gives 1, not 2.
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        same += expected[i] == actual[i] ? 1 : 0;
    }
    return same;
}

}  // namespace brevino::testing
