#include "core/braille/braille_document_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/braille/braille_cells.h"
#include "core/braille/music_signs.h"
#include "core/braille/unicode_text.h"
#include "core/model/score_bounds.h"

namespace brevino {
namespace {

constexpr char32_t kBlank = U'\u2800';

struct Line {
    std::u32string cells{};
    int number = 0;  // from 1
};

std::optional<int> digit_in(const std::u32string& table, char32_t cell) {
    const std::size_t at = table.find(cell);
    return at == std::u32string::npos || at > 9 ? std::nullopt
                                                : std::optional<int>(static_cast<int>(at));
}

const std::u32string& upper_table() {
    static const std::u32string table = [] {
        std::u32string out;
        for (int d = 0; d <= 9; ++d) {
            out += upper_digits(d);
        }
        return out;
    }();
    return table;
}

const std::u32string& lower_table() {
    static const std::u32string table = [] {
        std::u32string out;
        for (int d = 0; d <= 9; ++d) {
            out += lower_digits(d);
        }
        return out;
    }();
    return table;
}

// Digits from `at` in a digit table; moves `at` past them.
std::optional<int> number_at(std::u32string_view cells, std::size_t& at,
                             const std::u32string& table) {
    std::optional<int> value;
    while (at < cells.size()) {
        const auto digit = digit_in(table, cells[at]);
        if (!digit) {
            break;
        }
        // Held below a bound: longer numbers are no music.
        value = std::min(value.value_or(0) * 10 + *digit, 1'000'000);
        ++at;
    }
    return value;
}

std::vector<Line> lines_of(const std::u32string& text) {
    std::vector<Line> out;
    Line current{{}, 1};
    int number = 1;
    for (char32_t c : text) {
        if (c == U'\n') {
            out.push_back(std::move(current));
            current = Line{{}, ++number};
            continue;
        }
        if (c == U'\f' || c == U'\r' || c == U'\uFEFF') {
            continue;
        }
        if (c == U' ' || c == U'\t') {
            c = kBlank;
        }
        if (c >= 0x2840 && c <= 0x28FF) {
            c = kBlank + ((c - kBlank) & 0x3F);
        }
        if (c < kBlank || c > 0x283F) {
            std::string shown;
            append_utf8(shown, c);
            throw BrailleReadError("braille_standard_unknown_sign",
                                   {number, static_cast<int>(current.cells.size()) + 1}, shown);
        }
        current.cells.push_back(c);
    }
    out.push_back(std::move(current));
    for (Line& line : out) {
        while (!line.cells.empty() && line.cells.back() == kBlank) {
            line.cells.pop_back();
        }
    }
    return out;
}

std::size_t leading_blanks(const std::u32string& cells) {
    const std::size_t at = cells.find_first_not_of(kBlank);
    return at == std::u32string::npos ? cells.size() : at;
}

std::vector<std::u32string> words_of(std::u32string_view cells) {
    std::vector<std::u32string> out;
    std::size_t at = 0;
    while (at < cells.size()) {
        const std::size_t start = cells.find_first_not_of(kBlank, at);
        if (start == std::u32string_view::npos) {
            break;
        }
        std::size_t end = cells.find(kBlank, start);
        end = end == std::u32string_view::npos ? cells.size() : end;
        out.emplace_back(cells.substr(start, end - start));
        at = end;
    }
    return out;
}

// A page number: a number alone at the right of a line.
bool is_page_number(const std::u32string& cells) {
    const std::size_t lead = leading_blanks(cells);
    if (lead < 10 || lead >= cells.size() || cells[lead] != sign_cells(MusicSign::NUMBER)[0]) {
        return false;
    }
    std::size_t at = lead + 1;
    return number_at(cells, at, upper_table()) && at == cells.size();
}

enum class Hand { NONE, RIGHT, LEFT };

// What opens a line of music: a measure number (with or without the number
// sign), a range of measures in lower digits, a hand sign.
struct Opening {
    std::size_t music = 0;  // where the music starts
    Hand hand = Hand::NONE;
    bool numbered = false;
    bool continued = false;
    int number = -1;  // the measure number, when given
};

Opening opening_of(const std::u32string& cells) {
    Opening out;
    std::size_t at = leading_blanks(cells);
    const char32_t number_sign = sign_cells(MusicSign::NUMBER)[0];
    const auto blank_after = [&](std::size_t position) {
        return position < cells.size() && cells[position] == kBlank;
    };
    std::size_t probe = at;
    if (probe < cells.size() && cells[probe] == number_sign) {
        std::size_t digits = probe + 1;
        if (const auto number = number_at(cells, digits, upper_table())) {
            out.number = *number;
            // A number followed by dot 3: the measure goes on from before.
            if (digits < cells.size() && cells[digits] == sign_cells(MusicSign::DOT)[0] &&
                blank_after(digits + 1)) {
                out.continued = true;
                ++digits;
            }
            if (blank_after(digits)) {
                out.numbered = true;
                at = leading_blanks(cells.substr(digits)) + digits;
            }
        }
    }
    // The measures of the parallel in lower digits ("1-4", with an ending
    // number where the range runs into one).
    probe = at;
    if (out.numbered && probe + 1 < cells.size() && cells[probe] == number_sign &&
        digit_in(lower_table(), cells[probe + 1])) {
        std::size_t end = probe;
        while (end < cells.size() && (cells[end] == number_sign || cells[end] == U'\u2824' ||
                                      digit_in(lower_table(), cells[end]))) {
            ++end;
        }
        if (blank_after(end)) {
            at = leading_blanks(cells.substr(end)) + end;
        }
    }
    // A bar-over-bar measure number without the number sign, before a hand.
    probe = at;
    std::size_t digits = probe;
    const auto plain_number = number_at(cells, digits, upper_table());
    if (!out.numbered && plain_number && blank_after(digits)) {
        const std::size_t after = leading_blanks(cells.substr(digits)) + digits;
        const std::u32string_view rest = std::u32string_view(cells).substr(after);
        if (rest.starts_with(sign_cells(MusicSign::RIGHT_HAND)) ||
            rest.starts_with(sign_cells(MusicSign::LEFT_HAND))) {
            out.numbered = true;
            out.number = *plain_number;
            at = after;
        }
    }
    const std::u32string_view rest = std::u32string_view(cells).substr(at);
    if (rest.starts_with(sign_cells(MusicSign::RIGHT_HAND))) {
        out.hand = Hand::RIGHT;
    } else if (rest.starts_with(sign_cells(MusicSign::LEFT_HAND))) {
        out.hand = Hand::LEFT;
    }
    if (out.hand != Hand::NONE) {
        at += 2;
        if (at < cells.size() && cells[at] == sign_cells(MusicSign::SEPARATOR)[0]) {
            ++at;
        }
    }
    out.music = at;
    return out;
}

// A line that begins a part's music: with a measure number, a hand sign,
// or at the margin. Runover lines of a paragraph are indented instead.
bool opens_music(const Line& line) {
    const Opening opening = opening_of(line.cells);
    return opening.numbered || opening.hand != Hand::NONE || leading_blanks(line.cells) == 0;
}

// A line ending with a key or time signature that is no music.
bool ends_with_signature(const Line& line) {
    const std::vector<std::u32string> words = words_of(line.cells);
    return !words.empty() && signature_of(words.back()) &&
           opening_of(line.cells).hand == Hand::NONE;
}

// The heading of a part: tempo words, the metronome mark and the
// signatures, centred over the music that it opens. A long heading stands
// only a cell or two from the margin, like a runover line; what follows it
// tells them apart, since a runover line is followed by more runover or by
// the next part's name, never by a line that opens music.
bool is_heading(const std::vector<Line>& lines, std::size_t index) {
    const Line& line = lines[index];
    if (!ends_with_signature(line)) {
        return false;
    }
    const std::size_t lead = leading_blanks(line.cells);
    if (lead >= 3 || words_of(line.cells).size() == 1) {
        return true;
    }
    if (lead == 0) {
        return false;
    }
    std::size_t next = index + 1;
    while (next < lines.size() && lines[next].cells.empty()) {
        ++next;
    }
    return next < lines.size() && opens_music(lines[next]);
}

// The first heading of the text: a centred line before the music. Credit
// lines above it are centred too and may end in what reads as a signature
// (a number, a period); the heading is the one the music follows.
bool is_first_heading(const std::vector<Line>& lines, std::size_t index) {
    if (!is_heading(lines, index)) {
        return false;
    }
    const auto next_after = [&](std::size_t at) {
        ++at;
        while (at < lines.size() && lines[at].cells.empty()) {
            ++at;
        }
        return at;
    };
    const std::size_t next = next_after(index);
    if (next >= lines.size() || words_of(lines[index].cells).size() == 1) {
        return true;
    }
    if (!opens_music(lines[next])) {
        return false;
    }
    // A line at the margin without a measure number or hand sign is music
    // only when no heading follows it: else it names the first part.
    const Opening opening = opening_of(lines[next].cells);
    const std::size_t after = next_after(next);
    return opening.numbered || opening.hand != Hand::NONE || after >= lines.size() ||
           !is_heading(lines, after);
}

class DocumentReader {
  public:
    explicit DocumentReader(const std::u32string& text) : lines_(lines_of(text)) {}

    BrailleDocument run() {
        std::size_t first_heading = lines_.size();
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (is_first_heading(lines_, i)) {
                first_heading = i;
                break;
            }
        }
        std::size_t music_start = first_heading;
        if (first_heading == lines_.size()) {
            // No heading: the music starts at the first line that opens a
            // measure; the reader then needs a time signature in the music.
            music_start = 0;
        }
        std::vector<std::u32string> before;
        for (std::size_t i = 0; i < music_start; ++i) {
            if (!lines_[i].cells.empty() && !is_page_number(lines_[i].cells)) {
                before.push_back(lines_[i].cells);
            }
        }
        std::u32string first_name;
        if (!before.empty() && leading_blanks(before.back()) == 0) {
            first_name = before.back();
            before.pop_back();
        }
        for (const std::u32string& title : before) {
            out_.titles.push_back(title.substr(leading_blanks(title)));
        }
        start_part(first_name, music_start);
        for (std::size_t i = music_start; i < lines_.size(); ++i) {
            const Line& line = lines_[i];
            if (line.cells.empty() || is_page_number(line.cells)) {
                continue;
            }
            if (is_heading(lines_, i)) {
                // A part's own heading, or a new key or time inside its music.
                if (part_has_music()) {
                    heading_inside(i);
                } else {
                    heading(line, part());
                }
                continue;
            }
            if (next_is_new_part(i)) {
                start_part(line.cells, i + 1);
                continue;
            }
            music_line(line);
        }
        finish_units();
        std::erase_if(out_.parts, [](const BraillePart& p) {
            return std::all_of(p.streams.begin(), p.streams.end(),
                               [](const BrailleStream& s) { return s.units.empty(); });
        });
        if (out_.parts.empty()) {
            throw BrailleReadError("braille_standard_no_music", {1, 1});
        }
        return std::move(out_);
    }

  private:
    BraillePart& part() { return out_.parts.back(); }

    void start_part(const std::u32string& name, std::size_t line_index) {
        finish_units();
        BraillePart next;
        next.name = name;
        next.place = {line_index < lines_.size() ? lines_[line_index].number : 1, 1};
        next.streams.resize(1);
        out_.parts.push_back(std::move(next));
        hand_ = 0;
    }

    bool part_has_music() {
        return std::any_of(part().streams.begin(), part().streams.end(),
                           [](const BrailleStream& s) { return !s.units.empty(); }) ||
               !pending_.empty();
    }

    // A line at the margin that is no music, right before a heading, names
    // the next part.
    bool next_is_new_part(std::size_t i) {
        std::size_t next = i + 1;
        while (next < lines_.size() && lines_[next].cells.empty()) {
            ++next;
        }
        if (next >= lines_.size() || !is_heading(lines_, next)) {
            return false;
        }
        const Line& line = lines_[i];
        if (!part_has_music() || leading_blanks(line.cells) != 0 ||
            opening_of(line.cells).numbered || opening_of(line.cells).hand != Hand::NONE) {
            return false;
        }
        // A part begins its measures anew; a heading inside the music
        // (a new key or time) goes on counting.
        std::size_t music = next + 1;
        while (music < lines_.size() && lines_[music].cells.empty()) {
            ++music;
        }
        if (music >= lines_.size()) {
            return false;
        }
        // Without measure numbers, music at the margin after the heading
        // begins the part.
        const Opening opening = opening_of(lines_[music].cells);
        return opening.number == 0 || opening.number == 1 ||
               (!opening.numbered && leading_blanks(lines_[music].cells) == 0);
    }

    void heading(const Line& line, BraillePart& target) {
        std::vector<std::u32string> words = words_of(line.cells);
        target.signature = *signature_of(words.back());
        words.pop_back();
        // The key may stand apart from the time.
        if (!words.empty() && !target.signature.fifths) {
            if (const auto key = signature_of(words.back()); key && key->fifths && !key->time) {
                target.signature.fifths = key->fifths;
                words.pop_back();
            }
        }
        // The metronome mark stands between the words and the signatures.
        if (!words.empty()) {
            if (const auto bpm = metronome_of(words.back())) {
                target.metronome = bpm;
                words.pop_back();
            }
        }
        std::u32string tempo;
        for (const std::u32string& word : words) {
            if (!tempo.empty()) {
                tempo.push_back(kBlank);
            }
            tempo += word;
        }
        target.tempo = tempo;
    }

    // A heading inside the music (a new key or time for what follows):
    // read as a signature unit of the music.
    void heading_inside(std::size_t i) {
        const Line& line = lines_[i];
        const std::vector<std::u32string> words = words_of(line.cells);
        PlacedCells unit;
        const std::size_t start = line.cells.rfind(words.back());
        for (std::size_t k = 0; k < words.back().size(); ++k) {
            unit.append(words.back()[k], {line.number, static_cast<int>(start + k) + 1});
        }
        finish_units();
        for (BrailleStream& stream : part().streams) {
            stream.units.push_back(unit);
        }
    }

    void music_line(const Line& line) {
        Opening opening = opening_of(line.cells);
        if (opening.hand != Hand::NONE && !opening.numbered && leading_blanks(line.cells) == 0 &&
            gathering_ == Gathering::VOICE) {
            // A hand sign that opens a wrapped in-accord part: that part is
            // played by the other hand; the measure goes on.
            opening = Opening{};
        }
        if (opening.hand != Hand::NONE) {
            if (!part().keyboard) {
                part().keyboard = true;
                part().streams.resize(2);
            }
            finish_units();
            hand_ = opening.hand == Hand::RIGHT ? 0 : 1;
        } else if (opening.numbered && !part().keyboard && !opening.continued) {
            finish_units();
        }
        // Units of this line, each with the place of its cells.
        PlacedCells unit;
        const auto flush = [&] {
            if (!unit.cells.empty()) {
                add_unit(std::move(unit));
                unit = PlacedCells{};
            }
        };
        for (std::size_t k = opening.music; k < line.cells.size(); ++k) {
            const char32_t c = line.cells[k];
            if (c == kBlank) {
                flush();
                line_ended_ = false;
                continue;
            }
            unit.append(c, {line.number, static_cast<int>(k) + 1});
        }
        flush();
        line_ended_ = true;
        // A measure not continued by a hyphen ends with its line.
        if (!pending_.empty() && gathering_ != Gathering::HYPHEN &&
            gathering_ != Gathering::EXPRESSION && gathering_ != Gathering::VOICE) {
            flush_pending();
        }
    }

    static bool ends_with_hyphen(const PlacedCells& unit) {
        return !unit.cells.empty() && unit.cells.back() == sign_cells(MusicSign::MUSIC_HYPHEN)[0];
    }

    // An in-accord sign (or the measure division) at a line's end: the
    // measure goes on with its next part on the next line.
    static bool ends_with_voice_sign(const PlacedCells& unit) {
        const std::u32string_view cells(unit.cells);
        return cells.ends_with(sign_cells(MusicSign::FULL_IN_ACCORD)) ||
               cells.ends_with(sign_cells(MusicSign::PART_IN_ACCORD)) ||
               cells.ends_with(sign_cells(MusicSign::MEASURE_DIVISION));
    }

    // Letters, with the period and the comma between words, and numbers
    // (the number sign and the letters a to j). The bass clef, the word
    // sign, the number sign and the letter l, is no word.
    static bool letters_only(std::u32string_view cells) {
        const char32_t number_sign = sign_cells(MusicSign::NUMBER)[0];
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const char32_t c = cells[i];
            if (c == number_sign) {
                const auto digit =
                    i + 1 < cells.size() ? letters_of(cells.substr(i + 1, 1)) : std::nullopt;
                if (!digit || (*digit)[0] > 'j') {
                    return false;
                }
                continue;
            }
            if (c != sign_cells(MusicSign::DOT)[0] && c != braille_char(dots("2")) &&
                !letters_of(std::u32string_view(&c, 1))) {
                return false;
            }
        }
        return true;
    }

    // A word sign followed by letters only: perhaps the first word of an
    // expression of several, closed by a second word sign further on.
    static bool opens_expression(const PlacedCells& unit) {
        const char32_t word = sign_cells(MusicSign::WORD)[0];
        const std::size_t first = unit.cells.rfind(word);
        return first != std::u32string::npos && first + 1 < unit.cells.size() &&
               letters_only(std::u32string_view(unit.cells).substr(first + 1));
    }

    // How the unit being gathered goes on.
    enum class Gathering { NONE, HYPHEN, VOICE, EXPRESSION, CLOSED };

    Gathering state_of(const PlacedCells& unit, bool in_expression) const {
        if (in_expression) {
            const char32_t word = sign_cells(MusicSign::WORD)[0];
            return unit.cells.back() == word ? Gathering::CLOSED : Gathering::EXPRESSION;
        }
        if (ends_with_hyphen(unit)) {
            return Gathering::HYPHEN;
        }
        if (ends_with_voice_sign(unit)) {
            return Gathering::VOICE;
        }
        return opens_expression(unit) ? Gathering::EXPRESSION : Gathering::NONE;
    }

    void add_unit(PlacedCells unit) {
        if (!pending_.empty()) {
            bool joins = gathering_ == Gathering::HYPHEN || gathering_ == Gathering::CLOSED ||
                         gathering_ == Gathering::VOICE;
            if (gathering_ == Gathering::EXPRESSION) {
                const std::u32string_view body =
                    std::u32string_view(unit.cells)
                        .substr(0, unit.cells.back() == sign_cells(MusicSign::WORD)[0]
                                       ? unit.cells.size() - 1
                                       : unit.cells.size());
                joins = !body.empty() && letters_only(body);
            }
            if (joins) {
                const bool in_expression = gathering_ == Gathering::EXPRESSION;
                if (gathering_ == Gathering::HYPHEN && line_ended_) {
                    pending_.cells.pop_back();
                    pending_.places.pop_back();
                } else if (gathering_ != Gathering::VOICE) {
                    pending_.append(kBlank, unit.place_at(0));
                }
                pending_.append(unit);
                const bool hyphen = gathering_ == Gathering::HYPHEN;
                gathering_ = gathering_ == Gathering::CLOSED ? state_of(unit, false)
                                                             : state_of(unit, in_expression);
                // A signature set off inside a measure: the measure goes on.
                if (hyphen && signature_of(unit.cells)) {
                    gathering_ = Gathering::HYPHEN;
                }
                if (gathering_ == Gathering::NONE) {
                    flush_pending();
                }
                return;
            }
            flush_pending();
        }
        pending_ = std::move(unit);
        gathering_ = state_of(pending_, false);
        if (gathering_ == Gathering::NONE) {
            flush_pending();
        }
    }

    void flush_pending() {
        if (!pending_.empty()) {
            part().streams[hand_].units.push_back(std::move(pending_));
            pending_ = PlacedCells{};
            gathering_ = Gathering::NONE;
        }
    }

    void finish_units() {
        if (!out_.parts.empty()) {
            flush_pending();
        }
    }

    std::vector<Line> lines_;
    BrailleDocument out_{};
    PlacedCells pending_{};
    std::size_t hand_ = 0;
    Gathering gathering_ = Gathering::NONE;
    bool line_ended_ = false;  // the gathered unit ended its line
};

}  // namespace

std::optional<int> metronome_of(std::u32string_view unit) {
    const std::u32string& equals = sign_cells(MusicSign::METRONOME_EQUALS);
    if (unit.size() < 3 + equals.size() || !unit.substr(1).starts_with(equals) ||
        unit[1 + equals.size()] != sign_cells(MusicSign::NUMBER)[0]) {
        return std::nullopt;
    }
    // The note the number counts, written as a C of its value.
    static constexpr std::array<std::pair<Duration, int>, 4> kEighths = {
        {{Duration::EIGHTH, 1}, {Duration::QUARTER, 2}, {Duration::HALF, 4}, {Duration::WHOLE, 8}}};
    std::optional<int> eighths;
    for (const auto& [value, count] : kEighths) {
        if (note_cell('c', value) == unit[0]) {
            eighths = count;
        }
    }
    std::size_t end = 2 + equals.size();
    const auto number = number_at(unit, end, upper_table());
    if (!eighths || !number || end != unit.size() || *number <= 0) {
        return std::nullopt;
    }
    return *number * *eighths / 2;
}

std::optional<ReadSignature> signature_of(std::u32string_view unit) {
    ReadSignature out;
    std::size_t at = 0;
    const auto starts = [&](MusicSign sign) {
        return unit.substr(at).starts_with(sign_cells(sign));
    };
    while (starts(MusicSign::NATURAL)) {
        ++out.naturals;
        ++at;
    }
    const char32_t number_sign = sign_cells(MusicSign::NUMBER)[0];
    // Four or more accidentals as a number; cancellations in number form too.
    if (at < unit.size() && unit[at] == number_sign) {
        std::size_t digits = at + 1;
        const auto count = number_at(unit, digits, upper_table());
        if (count && digits < unit.size()) {
            const std::u32string_view after = unit.substr(digits);
            if (after.starts_with(sign_cells(MusicSign::SHARP))) {
                out.fifths = *count;
                at = digits + 1;
            } else if (after.starts_with(sign_cells(MusicSign::FLAT))) {
                out.fifths = -*count;
                at = digits + 1;
            } else if (after.starts_with(sign_cells(MusicSign::NATURAL))) {
                out.naturals = *count;
                at = digits + 1;
                if (at < unit.size() && unit[at] == number_sign) {
                    std::size_t more = at + 1;
                    const auto again = number_at(unit, more, upper_table());
                    if (again && more < unit.size() &&
                        (unit.substr(more).starts_with(sign_cells(MusicSign::SHARP)) ||
                         unit.substr(more).starts_with(sign_cells(MusicSign::FLAT)))) {
                        out.fifths = unit.substr(more).starts_with(sign_cells(MusicSign::SHARP))
                                         ? *again
                                         : -*again;
                        at = more + 1;
                    }
                }
            }
        }
    }
    if (!out.fifths) {
        int sharps = 0;
        while (starts(MusicSign::SHARP)) {
            ++sharps;
            ++at;
        }
        int flats = 0;
        while (sharps == 0 && starts(MusicSign::FLAT)) {
            ++flats;
            ++at;
        }
        if (sharps > 0 || flats > 0) {
            out.fifths = sharps > 0 ? sharps : -flats;
        } else if (out.naturals > 0) {
            out.fifths = 0;
        }
    }
    const std::u32string_view rest = unit.substr(at);
    if (rest == sign_cells(MusicSign::COMMON_TIME)) {
        out.time = std::pair{4, 4};
        out.time_symbol = "common";
        at = unit.size();
    } else if (rest == sign_cells(MusicSign::CUT_TIME)) {
        out.time = std::pair{2, 2};
        out.time_symbol = "cut";
        at = unit.size();
    } else if (!rest.empty() && rest[0] == number_sign) {
        std::size_t digits = at + 1;
        const auto upper = number_at(unit, digits, upper_table());
        const auto lower = number_at(unit, digits, lower_table());
        if (upper && lower && digits == unit.size() && *upper > 0 && *lower > 0 &&
            *upper <= MAX_TIME_NUMBER && *lower <= MAX_TIME_NUMBER) {
            out.time = std::pair{*upper, *lower};
            at = digits;
        }
    }
    if (at != unit.size() || (!out.time && !out.fifths) ||
        (out.fifths && std::abs(*out.fifths) > 7)) {
        return std::nullopt;
    }
    return out;
}

BrailleDocument read_braille_document(const std::u32string& text) {
    return DocumentReader(text).run();
}

}  // namespace brevino
