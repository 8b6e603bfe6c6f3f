#include "io/braille_text/braille_import.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/braille/braille_ascii.h"
#include "core/braille/unicode_text.h"
#include "io/braille_text/braille_formats.h"
#include "io/braille_text/braille_interpretation.h"
#include "io/braille_text/braille_lexer.h"
#include "io/braille_text/braille_measure_signs.h"
#include "io/braille_text/braille_metadata.h"
#include "io/braille_text/braille_text_error.h"
#include "io/braille_text/braille_tuplet.h"
#include "io/braille_text/text_reading.h"

namespace brevino {
namespace {

constexpr std::string_view kHandSeparator = ",'";
// Readings are tried at this many blanks nearest the middle of a piece at
// most: two hands of one measure have few blanks, and a piece with hundreds
// must not cost hundreds of readings.
constexpr std::size_t kMaxSplitCandidates = 32;

bool is_blank(char c) {
    // The line feed is not among the blanks, because the lines are split and joined by blanks
    // before anything is trimmed or cut.
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Yields at least one line, empty for an empty text, and an empty last line after a closing line
// feed. The lines are views into the text.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool is_braille_digit(char c) {
    return c >= 'a' && c <= 'j';
}

// A measure number at the start of a line: "#" and braille digits ("#ad"
// for 14) standing alone, or "#", digits, a letter, blanks.
std::string_view without_measure_number(std::string_view line) {
    line = trim(line);
    if (!line.starts_with('#')) {
        return line;
    }
    const std::size_t token_end = std::min(line.find_first_of(" \t\f\v"), line.size());
    const std::string_view digits = line.substr(1, token_end - 1);
    // This test must come before the digits are checked: a tuplet sign or volta may look like a
    // measure number and would be dropped from the music.
    if (tuplet_sign_at(line, 0) || starts_with_volta(line)) {
        return line;  // the sign of the measure's first tuplet group or its volta
    }
    // "#ad yz" reaching this point leaves "yz".
    if (!digits.empty() && std::all_of(digits.begin(), digits.end(), is_braille_digit)) {
        return trim(line.substr(token_end));
    }
    // The other form: "#12a yz" reaching this point has "12a" as its token, which is not all
    // braille digits, so the digits and the one letter are skipped and "yz" is left.
    std::size_t pos = 1;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
        ++pos;
    }
    if (pos < line.size() && line[pos] >= 'a' && line[pos] <= 'z') {
        ++pos;
    }
    return trim(line.substr(pos));
}

struct Body {
    std::string music;  // the music lines joined by single blanks
    std::string with_trio_lines;  // empty when the text marks no trio
};

// The music after the time-signature line; throws when there is none. The
// heading of our own files is skipped: a title may hold any signs.
Body music_body(const std::string& lower) {
    const std::vector<std::string_view> lines =
        split_lines(std::string_view(lower).substr(written_heading_size(lower)));
    std::size_t first = 0;
    while (first < lines.size() && !find_time_signature(lines[first])) {
        ++first;
    }
    if (first == lines.size()) {
        throw BrailleTextError(ImportMessage{"braille_no_time_signature"});
    }
    Body body;
    // The copy with the trio lines is only needed where a trio is marked.
    const bool trio_marked = lower.find(",trio") != std::string::npos;
    for (std::size_t i = first + 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (trim(line).empty() || line.find("ze studentsk>ho") != std::string_view::npos) {
            continue;
        }
        if (line.find("[xxo[xxo") != std::string_view::npos) {
            break;
        }
        const std::string_view music = without_measure_number(line);
        const bool trio = music.starts_with(",trio");
        for (std::string* target : {&body.music, &body.with_trio_lines}) {
            if ((trio && target == &body.music) ||
                (!trio_marked && target == &body.with_trio_lines)) {
                continue;
            }
            if (!target->empty()) {
                target->push_back(' ');
            }
            target->append(music);
        }
    }
    return body;
}

// The body cut at every "l" that stands alone between blanks.
std::vector<std::string_view> measure_chunks(std::string_view body) {
    std::vector<std::string_view> chunks;
    std::size_t start = 0;
    // Starting at 1 keeps the look at the preceding character in range, also for an empty body. An
    // "l" at the very end leaves an empty last chunk, which hand_pairs skips because it has no
    // hand separator.
    for (std::size_t i = 1; i < body.size(); ++i) {
        if (body[i] == 'l' && is_blank(body[i - 1]) &&
            (i + 1 == body.size() || is_blank(body[i + 1]))) {
            chunks.push_back(body.substr(start, i - start));
            start = i + 1;
        }
    }
    chunks.push_back(body.substr(start));
    return chunks;
}

// One piece more than there are separators. A regular measure gives two; more mean that the "l"
// between measures is missing and a middle piece holds two hands.
std::vector<std::string_view> split_hands(std::string_view chunk) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = chunk.find(kHandSeparator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(chunk.substr(start));
            return pieces;
        }
        pieces.push_back(chunk.substr(start, at - start));
        start = at + kHandSeparator.size();
    }
}

// Barline signs written at the edges of a hand; removed before reading the
// notes so that their flat-like first cell is not taken for an accidental.
std::string without_barline_signs(std::string_view hand) {
    std::string text(hand);
    for (const std::string_view sign : {"<k'", "<2", "<7"}) {
        // A blank takes the sign's place so that the characters around it do not join into a new
        // sign. The search goes on from that blank, which cannot begin a sign, so it always moves
        // forward.
        for (std::size_t at = text.find(sign); at != std::string::npos; at = text.find(sign, at)) {
            text.replace(at, sign.size(), " ");
        }
    }
    return text;
}

// The notes of a hand: its text without the signs that belong to the measure.
std::string hand_music(std::string_view hand) {
    return without_barline_signs(read_measure_signs(hand).music);
}

// Lexes the hand anew at each call, which is why callers limit how often they ask.
bool reads_exactly(std::string_view hand, const Fraction& capacity) {
    return exact_reading(lex_braille_hand(hand_music(hand)), capacity).has_value();
}

struct BlankRun {
    std::size_t start;
    std::size_t end;
};

// Splits a piece holding one measure's left hand and the next measure's
// right hand at the blank that gives two exact readings nearest the middle.
std::pair<std::string_view, std::string_view> split_middle_piece(std::string_view piece,
                                                                 const Fraction& capacity) {
    std::vector<BlankRun> runs;
    for (std::size_t i = 0; i < piece.size();) {
        if (!is_blank(piece[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < piece.size() && is_blank(piece[end])) {
            ++end;
        }
        // A run at the edge of the piece would leave one hand empty, so only blanks with text on
        // both sides are candidates.
        if (!trim(piece.substr(0, i)).empty() && !trim(piece.substr(end)).empty()) {
            runs.push_back({i, end});
        }
        i = end;
    }
    // With nowhere to cut, the whole piece is the left hand and the next right hand stays empty.
    if (runs.empty()) {
        return {piece, {}};
    }
    // Nearest the middle first, the earlier of two equally near.
    const auto distance = [&](const BlankRun& run) {
        // Doubling the position avoids halving an odd size, and the signed type lets the
        // difference go below zero. In a piece of 20 characters a run at 8 has distance 4 and one
        // at 13 has distance 6, so 8 is tried first.
        return std::llabs(static_cast<long long>(2 * run.start) -
                          static_cast<long long>(piece.size()));
    };
    std::stable_sort(runs.begin(), runs.end(), [&](const BlankRun& a, const BlankRun& b) {
        return distance(a) < distance(b);
    });
    // If no candidate gives two exact readings, the blank nearest the middle is used all the same,
    // so an irregular measure still yields two hands.
    const BlankRun* best = &runs.front();
    const std::size_t tried = std::min(runs.size(), kMaxSplitCandidates);
    for (std::size_t i = 0; i < tried; ++i) {
        if (reads_exactly(piece.substr(0, runs[i].start), capacity) &&
            reads_exactly(piece.substr(runs[i].end), capacity)) {
            best = &runs[i];
            break;
        }
    }
    return {piece.substr(0, best->start), piece.substr(best->end)};
}

struct HandPair {
    std::string_view right;
    std::string_view left;
};

std::vector<HandPair> hand_pairs(std::string_view body, const Fraction& capacity) {
    std::vector<HandPair> pairs;
    for (const std::string_view chunk : measure_chunks(body)) {
        const std::vector<std::string_view> pieces = split_hands(chunk);
        // A chunk without a separator has no pair of hands, such as a remark or the empty end of
        // the text.
        if (pieces.size() < 2) {
            continue;
        }
        std::string_view right = pieces.front();
        // Each middle piece closes one pair and opens the next. From A ,' B C ,' D come the pieces
        // A, "B C" and D, and, with the cut between B and C, the pairs (A, B) and (C, D).
        for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
            const auto [left, next_right] = split_middle_piece(pieces[i], capacity);
            pairs.push_back({right, left});
            right = next_right;
        }
        pairs.push_back({right, pieces.back()});
    }
    return pairs;
}

// Counts occurrences that do not overlap. The needle must not be empty, because the search
// advances by its length.
std::size_t count_of(std::string_view text, std::string_view needle) {
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string_view::npos;
         at = text.find(needle, at + needle.size())) {
        ++count;
    }
    return count;
}

// The length of a pickup: when the first measure of several fills no whole
// measure, the longest shorter length (in 32nds of the beat unit) both
// hands fill exactly.
std::optional<Fraction> pickup_length(const std::vector<HandPair>& pairs,
                                      const BrailleTimeSignature& time) {
    const Fraction capacity(time.numerator, time.denominator);
    // A single measure is never taken for a pickup, and neither is a first measure that both hands
    // fill.
    if (pairs.size() < 2 ||
        (reads_exactly(pairs[0].right, capacity) && reads_exactly(pairs[0].left, capacity))) {
        return std::nullopt;
    }
    const Fraction unit(1, static_cast<std::int64_t>(time.denominator) * 8);
    // Lengths are tried from the longest down, so the first that fits is the answer. In 4/4 the
    // unit is 1/32: the trials begin at 31/32, and an upbeat of one quarter is met at 8/32 unless
    // both hands also fit a longer length. When none fits, the first measure is read with the full
    // capacity.
    for (Fraction length = capacity - unit; length > 0; length -= unit) {
        if (reads_exactly(pairs[0].right, length) && reads_exactly(pairs[0].left, length)) {
            return length;
        }
    }
    return std::nullopt;
}

Measure hand_measure(std::string_view hand, std::size_t index, const BrailleTimeSignature& time,
                     BrailleHand side, const std::optional<Fraction>& pickup) {
    Measure measure;
    measure.number = static_cast<int>(index) + 1;
    measure.numerator = time.numerator;
    measure.denominator = time.denominator;
    measure.time_signature_explicit = index == 0;
    // Must be set before the events are read, since read_hand is given the capacity of this very
    // measure.
    if (index == 0 && pickup) {
        measure.capacity_override_numerator = static_cast<int>(pickup->numerator());
        measure.capacity_override_denominator = static_cast<int>(pickup->denominator());
    }
    measure.events = read_hand(lex_braille_hand(hand_music(hand)), measure.capacity(), side);
    return measure;
}

// Voltas and navigation marks written in either hand (the right hand's win)
// belong to the measure of both.
void mark_measure(const HandPair& pair, Measure& upper, Measure& lower) {
    // Taken from the raw text of the hands, because hand_music has these signs removed.
    const BrailleMeasureSigns right = read_measure_signs(pair.right);
    const BrailleMeasureSigns left = read_measure_signs(pair.left);
    // The choice is made for each field separately, so a volta from the right hand can stand with
    // a jump from the left.
    const auto either = [](const auto& first, const auto& second) {
        return first.empty() ? second : first;
    };
    for (Measure* measure : {&upper, &lower}) {
        measure->volta_numbers = either(right.volta_numbers, left.volta_numbers);
        measure->navigation_marker = either(right.navigation_marker, left.navigation_marker);
        measure->navigation_jump = either(right.navigation_jump, left.navigation_jump);
    }
}

// Each staff gets one voice holding all its measures, which is the voice the exporter takes for a
// hand.
Staff piano_staff(int number, std::string name, std::string clef, int pan,
                  CowVector<Measure> measures) {
    StaffFields fields;
    fields.number = number;
    fields.name = std::move(name);
    fields.clef = std::move(clef);
    fields.key_signature = 0;
    fields.voices = {Voice(1, std::move(measures))};
    fields.midi_program = 0;
    fields.pan = pan;
    return Staff(std::move(fields));
}

}  // namespace

Score parse_braille_score(std::string_view canonical, const std::filesystem::path& path) {
    const BrailleMetadata metadata = read_braille_metadata(canonical, path);
    const std::string lower = to_lower(canonical);
    const Body body = music_body(lower);
    const BrailleTimeSignature time = metadata.time_signature;
    const Fraction capacity(time.numerator, time.denominator);
    const std::vector<HandPair> pairs = hand_pairs(body.music, capacity);
    if (pairs.empty()) {
        throw BrailleTextError(ImportMessage{"braille_no_hands"});
    }

    const std::optional<Fraction> pickup = pickup_length(pairs, time);
    CowVector<Measure> right;
    CowVector<Measure> left;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        Measure upper = hand_measure(pairs[i].right, i, time, BrailleHand::RIGHT, pickup);
        Measure lower_measure = hand_measure(pairs[i].left, i, time, BrailleHand::LEFT, pickup);
        mark_measure(pairs[i], upper, lower_measure);
        const auto either = [&](std::string_view sign) {
            return pairs[i].right.find(sign) != std::string_view::npos ||
                   pairs[i].left.find(sign) != std::string_view::npos;
        };
        if (either("<2")) {
            upper.end_barline = lower_measure.end_barline = "repeat_end";
        } else if (either("<k'")) {
            upper.end_barline = lower_measure.end_barline = "double";
        }
        // The repeat-start sign opens the measure the repeat begins with; the
        // model keeps it on the barline before it.
        if (i > 0 && pairs[i].right.find("<7") != std::string_view::npos) {
            const bool also_ends = right[i - 1].end_barline == "repeat_end";
            right[i - 1].end_barline = left[i - 1].end_barline =
                also_ends ? "repeat_both" : "repeat_start";
        }
        right.push_back(std::move(upper));
        left.push_back(std::move(lower_measure));
    }
    right.back().end_barline = left.back().end_barline = "final";

    const std::size_t trio = body.with_trio_lines.find(",trio");
    if (trio != std::string::npos) {
        const std::size_t index =
            count_of(std::string_view(body.with_trio_lines).substr(0, trio), kHandSeparator);
        if (index < right.size()) {
            right[index].key_signature_change = -1;
            left[index].key_signature_change = -1;
        }
    }

    Score score;
    score.title = metadata.title;
    score.authors = metadata.author;
    score.tempo_bpm = metadata.tempo_bpm;
    score.staves = {piano_staff(1, "Klavír – pravá ruka", "treble", 72, std::move(right)),
                    piano_staff(2, "Klavír – levá ruka", "bass", 56, std::move(left))};
    score.braille_source_everest = std::string(canonical);
    return score;
}

Score braille_text_to_score(std::string_view text, const std::filesystem::path& path) {
    const std::string format = detect_braille_text_format(text);
    std::string canonical;
    if (format == "alva") {
        canonical = alva_to_everest(text);
    } else if (format == "unicode") {
        canonical = to_lower(unicode_braille_to_everest(text));
    } else {
        canonical = std::string(text);
    }
    Score score = parse_braille_score(canonical, path);
    score.braille_source_format = format;
    return score;
}

Score load_braille_text(const std::filesystem::path& path) {
    return braille_text_to_score(_read_text(path), path);
}

}  // namespace brevino
