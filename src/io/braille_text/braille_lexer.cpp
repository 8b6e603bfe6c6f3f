/*
 * Splits one hand's text into note and rest tokens, reading from left to right. The text is first
 * lower-cased and cleared of written-out expressions, because letters in words would otherwise
 * read as notes. Octave, accidental and grace signs stand before their note, so lex_braille_hand
 * holds them as pending state until a note takes them; dots, fingerings, intervals and a tie
 * follow the note and are read at once, in that order. A tuplet sign sets a counter that the
 * following tokens use up.
 */
#include "io/braille_text/braille_lexer.h"

#include <string>
#include <utility>

#include "core/model/events.h"
#include "io/braille_text/braille_tuplet.h"

namespace brevino {
namespace {

// The position in a cell table gives the step, so the four tables below must keep the order of
// kSteps: `n` is first in kHalfCells and means a c of the half family.
constexpr std::string_view kSteps = "cdefgab";
constexpr std::string_view kWholeCells = "yz&=(!)";
constexpr std::string_view kHalfCells = "nopqrst";
constexpr std::string_view kQuarterCells = "?:$]\\[w";
constexpr std::string_view kEighthCells = "defghij";
// Position plus one is the size in steps: `/` is 1, `+` is 2, `-` is 7.
constexpr std::string_view kIntervals = "/+#903-";
constexpr std::string_view kFingerings = "abl1k";

bool is_letter(char c) {
    return c >= 'a' && c <= 'z';
}

std::optional<std::pair<char, BrailleFamily>> note_cell(char c) {
    constexpr std::pair<std::string_view, BrailleFamily> kFamilies[] = {
        {kWholeCells, BrailleFamily::WHOLE},
        {kHalfCells, BrailleFamily::HALF},
        {kQuarterCells, BrailleFamily::QUARTER},
        {kEighthCells, BrailleFamily::EIGHTH}};
    for (const auto& [cells, family] : kFamilies) {
        const std::size_t index = cells.find(c);
        if (index != std::string_view::npos) {
            return std::make_pair(kSteps[index], family);
        }
    }
    return std::nullopt;
}

std::optional<int> accidental_of(char c) {
    switch (c) {
        case '*':
            return 0;
        case '<':
            return -1;
        case '%':
            return 1;
        default:
            return std::nullopt;
    }
}

// The octave sign at `pos` and its length in characters, or nothing.
std::optional<std::pair<int, std::size_t>> octave_at(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) {
        return std::nullopt;
    }
    // The double sign must be tried before the single one, or `@@` would read as octave 2 twice.
    if (text.substr(pos, 2) == "@@") {
        return std::make_pair(1, std::size_t{2});
    }
    switch (text[pos]) {
        case '@':
            return std::make_pair(2, std::size_t{1});
        case '^':
            return std::make_pair(3, std::size_t{1});
        case '_':
            return std::make_pair(4, std::size_t{1});
        case '"':
            return std::make_pair(5, std::size_t{1});
        case 'v':
            return std::make_pair(6, std::size_t{1});
        case ';':
            return std::make_pair(7, std::size_t{1});
        case ',':
            return std::make_pair(8, std::size_t{1});
        default:
            return std::nullopt;
    }
}

// The grace sign at `pos` (it stands before the note's octave sign): the
// kind and its length in characters, or nothing. The leaning grace sign
// starts with the cell of an octave sign, so it is looked for first.
std::optional<std::pair<std::string_view, std::size_t>> grace_at(std::string_view text,
                                                                  std::size_t pos) {
    if (text.substr(pos, 2) == "\"5") {
        return std::make_pair(APPOGGIATURA, std::size_t{2});
    }
    if (pos < text.size() && text[pos] == '5') {
        return std::make_pair(ACCIACCATURA, std::size_t{1});
    }
    return std::nullopt;
}

// The augmentation dots after a value at `pos`: how many (0 to 2).
int dots_at(std::string_view text, std::size_t pos) {
    int dots = 0;
    while (dots < 2 && pos + static_cast<std::size_t>(dots) < text.size() &&
           text[pos + static_cast<std::size_t>(dots)] == '\'') {
        ++dots;
    }
    return dots;
}

void set_dots(BrailleToken& token, int dots) {
    token.dotted = dots > 0;
    token.double_dotted = dots > 1;
}

// Expressions written out in letters (">allegro0", ">rit.") mean nothing to
// the reader here; each becomes one blank.
std::string remove_expressions(std::string_view text) {
    // The first pass removes `>` phrases closed by `0`, which may hold several words. It has to
    // come before the single-word pass: that one would cut `>da` out of `>da capo0` and leave
    // `capo0` to be read as cells.
    std::string first;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '>') {
            std::size_t end = pos + 1;
            if (end < text.size() && text[end] == '8') {
                ++end;
            }
            bool words = false;
            while (end < text.size() && is_letter(text[end])) {
                while (end < text.size() && is_letter(text[end])) {
                    ++end;
                }
                words = true;
                std::size_t next = end;
                while (next < text.size() && text[next] == ' ') {
                    ++next;
                }
                // Blanks join two words when another letter follows them; otherwise `end` stays
                // right behind the last word, where the closing `0` is looked for.
                if (next > end && next < text.size() && is_letter(text[next])) {
                    end = next;
                } else {
                    break;
                }
            }
            if (words && end < text.size() && text[end] == '0') {
                first.push_back(' ');
                pos = end + 1;
                continue;
            }
        }
        first.push_back(text[pos++]);
    }
    // The second pass takes a single word after `>` with an optional closing `'` or `.`, so `>rit.
    // d` keeps its `d`.
    std::string second;
    pos = 0;
    while (pos < first.size()) {
        if (first[pos] == '>' && pos + 1 < first.size() && is_letter(first[pos + 1])) {
            std::size_t end = pos + 1;
            while (end < first.size() && is_letter(first[end])) {
                ++end;
            }
            if (end < first.size() && (first[end] == '\'' || first[end] == '.')) {
                ++end;
            }
            // The blank keeps the characters on either side from joining into a two-character sign
            // such as `@c`.
            second.push_back(' ');
            pos = end;
            continue;
        }
        second.push_back(first[pos++]);
    }
    return second;
}

// Fingerings after a note or interval; "c" joins two of them (a change of finger).
std::size_t skip_fingerings(std::string_view text, std::size_t pos) {
    // A `c` is skipped between two fingerings, so `acb` goes as a whole, while the `c` of the tie
    // sign `@c` is left because `@` ends the run.
    while (pos < text.size()) {
        if (kFingerings.find(text[pos]) != std::string_view::npos) {
            ++pos;
        } else if (text[pos] == 'c' && pos > 0 &&
                   kFingerings.find(text[pos - 1]) != std::string_view::npos &&
                   pos + 1 < text.size() &&
                   kFingerings.find(text[pos + 1]) != std::string_view::npos) {
            ++pos;
        } else {
            break;
        }
    }
    return pos;
}

// Reads the intervals after a note; a sign not followed by an interval sign
// is left for the next note.
std::size_t read_intervals(std::string_view text, std::size_t pos, BrailleToken& token) {
    // `pos` moves on once a complete interval has been read. `%+` adds an interval of 2 steps with
    // accidental 1; at `%d` the function returns the position of the `%`, so the accidental goes
    // to the next note.
    while (pos < text.size()) {
        std::size_t next = pos;
        BrailleInterval interval;
        if (const auto accidental = accidental_of(text[next])) {
            interval.accidental = *accidental;
            ++next;
        }
        if (const auto octave = octave_at(text, next)) {
            interval.octave = octave->first;
            next += octave->second;
        }
        // Tuplet signs win where an interval sign could match too, so a group that starts right
        // after a note is not swallowed as an interval.
        if (next >= text.size() || kIntervals.find(text[next]) == std::string_view::npos ||
            tuplet_sign_at(text, next) || tuplet_end_at(text, next)) {
            return pos;
        }
        interval.steps = static_cast<int>(kIntervals.find(text[next])) + 1;
        token.intervals.push_back(interval);
        pos = skip_fingerings(text, next + 1);
    }
    return pos;
}

}  // namespace

std::vector<BrailleToken> lex_braille_hand(std::string_view raw) {
    std::string lowered(raw);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    const std::string text = remove_expressions(lowered);
    std::vector<BrailleToken> tokens;
    // Pending signs for the next note. A second sign of the same kind replaces the first, and
    // skipped characters do not clear them.
    std::optional<int> octave;
    std::optional<int> accidental;
    std::string grace;
    // The tuplet sign stands before each group; it covers that many events
    // unless the group-end sign closes it earlier.
    std::pair<int, int> tuplet{1, 1};
    int tuplet_left = 0;
    const auto take_tuplet = [&](BrailleToken& token) {
        // After a sign with actual 3 and normal 2, the next three counted tokens get 3:2 and the
        // fourth stays 1:1 unless a new sign comes first.
        if (tuplet_left > 0) {
            token.tuplet_actual = tuplet.first;
            token.tuplet_normal = tuplet.second;
            --tuplet_left;
        }
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (tuplet_end_at(text, pos)) {
            tuplet_left = 0;
            pos += kEverestTupletEnd.size();
        } else if (const auto sign = tuplet_sign_at(text, pos)) {
            tuplet = {sign->actual, sign->normal};
            tuplet_left = sign->actual;
            pos += sign->length;
        } else if (const auto sign = grace_at(text, pos)) {
            grace = sign->first;
            pos += sign->second;
        } else if (const auto sign = octave_at(text, pos)) {
            octave = sign->first;
            pos += sign->second;
        } else if (const auto mark = accidental_of(c)) {
            accidental = mark;
            ++pos;
        } else if (c == '8' || c == 'm' || c == 'u' || c == 'x') {
            BrailleToken rest;
            rest.optional = c == '8';
            rest.family = c == 'm'   ? BrailleFamily::WHOLE
                          : c == 'u' ? BrailleFamily::HALF
                          : c == 'x' ? BrailleFamily::EIGHTH
                                     : BrailleFamily::QUARTER;
            ++pos;
            // Dots after a rest lengthen it as they do a note.
            const int dots = dots_at(text, pos);
            set_dots(rest, dots);
            pos += static_cast<std::size_t>(dots);
            // An `8` may be left out of the reading, so it lets pending signs pass through to the
            // next note; the other rests discard them.
            if (c != '8') {
                octave.reset();
                accidental.reset();
                grace.clear();
            }
            // An optional rest uses up a place in the group as well, whether or not it is later
            // left out.
            take_tuplet(rest);
            tokens.push_back(std::move(rest));
        } else if (const auto cell = note_cell(c)) {
            BrailleToken note;
            note.step = cell->first;
            note.family = cell->second;
            // Taking a sign also clears it, so it acts on one note and a later note must bring its
            // own.
            note.octave = std::exchange(octave, std::nullopt);
            note.accidental = std::exchange(accidental, std::nullopt);
            note.grace = std::exchange(grace, {});
            ++pos;
            const int dots = dots_at(text, pos);
            set_dots(note, dots);
            pos += static_cast<std::size_t>(dots);
            pos = read_intervals(text, skip_fingerings(text, pos), note);
            // The tie sign is still unread here: read_intervals takes its `@` for an octave sign,
            // finds no interval after it and returns the position before it.
            if (text.substr(pos, 2) == "@c") {
                note.tie_start = true;
                pos += 2;
            }
            // A grace note takes no place in a tuplet group.
            if (note.grace.empty()) {
                take_tuplet(note);
            }
            tokens.push_back(std::move(note));
        } else {
            ++pos;
        }
    }
    return tokens;
}

}  // namespace brevino
