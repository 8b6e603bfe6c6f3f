/*
 * Places the signs of measures on braille lines, within the line width where it can, and records
 * the line and columns on which events and measure ends land. One staff goes through
 * ParagraphWriter; two keyboard staves go through ParallelWriter, or become alternating paragraphs
 * per section. Both writers fill a LineBuilder, which holds one line and its places until finish()
 * moves them into a BrailleLines, so content goes between start() and finish(). Blocks laid out
 * separately are joined by append, which shifts their line numbers.
 */
#include "core/braille/braille_layout.h"

#include <algorithm>

#include "core/braille/music_signs.h"

namespace brevino {
namespace {

// Blanks are written as this cell, not as U+0020, and finish() strips only this one from line
// ends.
constexpr char32_t kBlank = U'\u2800';

// One line being filled, with the places recorded on it.
class LineBuilder {
  public:
    // `out` is kept by reference and must outlive the builder. Nothing here breaks a line: put and
    // put_sign add cells past the width too, so callers check the fit first.
    LineBuilder(BrailleLines& out, std::size_t width) : out_(out), width_(width) {}

    std::size_t used() const { return current_.size(); }
    std::size_t room() const { return width_ > current_.size() ? width_ - current_.size() : 0; }
    bool at_line_start() const { return current_.size() <= indent_; }

    // Replaces whatever the current line holds, so an earlier line must be finished first or its
    // cells are lost.
    void start(std::u32string opening) {
        current_ = std::move(opening);
        indent_ = current_.size();
    }
    void put(const std::u32string& cells) { current_ += cells; }
    // Every id of the sign gets the same range, with the end exclusive: three cells put at column
    // 5 are recorded as 5 to 8.
    void put_sign(const BrailleSign& sign, bool line_start) {
        const std::u32string& cells = line_start ? sign.at_line_start() : sign.cells;
        const std::size_t start = current_.size();
        current_ += cells;
        if (!sign.event_id.empty()) {
            pending_.push_back({sign.event_id, start, current_.size()});
        }
        for (const std::string& id : sign.more_events) {
            pending_.push_back({id, start, current_.size()});
        }
    }
    // Takes the column as it stands, so it must be called right after the measure's last cell,
    // before a blank or following words are put.
    void mark_measure_end(int index) { pending_measures_.push_back({index, current_.size()}); }
    void pad_to(std::size_t column) {
        if (current_.size() < column) {
            current_.append(column - current_.size(), kBlank);
        }
    }
    void finish() {
        // Only the cells are trimmed; the recorded columns stay as they were. A line of blanks
        // alone still becomes an empty line.
        while (!current_.empty() && current_.back() == kBlank) {
            current_.pop_back();
        }
        // Read before the push below, so this is the index the line is about to get.
        const std::size_t line = out_.lines.size();
        for (const Pending& place : pending_) {
            // Assignment lets a later line replace the place of a repeated id, while measure ends
            // below keep the first place found.
            out_.events[place.id] = CellPlace{line, place.start, place.end};
        }
        for (const auto& [index, column] : pending_measures_) {
            out_.measure_ends.try_emplace(index, CellPlace{line, column, column});
        }
        out_.lines.push_back(std::move(current_));
        // A moved-from string has no guaranteed content, so it is cleared before reuse. Places
        // left pending would be recorded again on the next line.
        current_.clear();
        pending_.clear();
        pending_measures_.clear();
        indent_ = 0;
    }

  private:
    struct Pending {
        std::string id;
        std::size_t start;
        std::size_t end;
    };
    BrailleLines& out_;
    std::size_t width_;
    std::u32string current_{};
    std::size_t indent_ = 0;
    std::vector<Pending> pending_{};
    std::vector<std::pair<int, std::size_t>> pending_measures_{};
};

// Only the first sign can take its line-start form. `before` and `after` are not counted, so
// callers add them where they matter.
std::size_t measure_length(const BrailleMeasure& measure, bool line_start) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < measure.signs.size(); ++i) {
        length += (i == 0 && line_start ? measure.signs[i].at_line_start() : measure.signs[i].cells)
                      .size();
    }
    return length;
}

std::u32string measure_number(int number) {
    return sign_cells(MusicSign::NUMBER) + upper_digits(std::max(number, 0));
}

// Fills a paragraph: units spaced by blanks, a measure broken with the music
// hyphen only when it is longer than a whole line.
class ParagraphWriter {
  public:
    ParagraphWriter(BrailleLines& out, const BrailleOptions& options, std::u32string prefix)
        : line_(out, static_cast<std::size_t>(braille_line_width(options))),
          width_(static_cast<std::size_t>(braille_line_width(options))),
          numbers_(options.show_measure_numbers),
          prefix_(std::move(prefix)) {}

    void write(const StaffBraille& staff) {
        for (const BrailleMeasure& measure : staff.measures) {
            // Done once, at the first measure, so a staff without measures writes no line at all.
            // The prefix touches the first unit because first_unit_ holds back the separating
            // blank.
            if (!started_) {
                std::u32string opening;
                if (numbers_) {
                    opening = measure_number(measure.number) + kBlank;
                }
                line_.start(opening + prefix_);
                started_ = true;
                first_unit_ = true;
            }
            unit(measure.before);
            // Marks the measure end before `after` is put, so those cells lie outside the
            // measure's recorded end.
            place(measure);
            unit(measure.after);
        }
        if (started_) {
            line_.finish();
        }
    }

  private:
    void new_line() {
        line_.finish();
        line_.start(std::u32string(2, kBlank));
        first_unit_ = true;
    }

    void separate() {
        if (!first_unit_) {
            line_.put(std::u32string(1, kBlank));
        }
    }

    void unit(const std::u32string& cells) {
        if (cells.empty()) {
            return;
        }
        // The separating blank counts towards the fit. A unit longer than a whole line is not cut;
        // it runs past the width on its new line.
        if (line_.used() + (first_unit_ ? 0 : 1) + cells.size() > width_) {
            new_line();
        }
        separate();
        line_.put(cells);
        first_unit_ = false;
    }

    void place(const BrailleMeasure& measure) {
        const std::size_t separator = first_unit_ ? 0 : 1;
        // At width 40 with 20 cells used, a measure of 30 needs 51 and moves down whole, since 2 +
        // 30 fits. A measure of 39 would need 41 even on a fresh line, so it starts here and is
        // broken between signs.
        if (line_.used() + separator + measure_length(measure, false) > width_) {
            if (!first_unit_ && 2 + measure_length(measure, true) <= width_) {
                new_line();
            }
        }
        separate();
        bool line_start = first_unit_;
        first_unit_ = false;
        for (std::size_t i = 0; i < measure.signs.size(); ++i) {
            const BrailleSign& sign = measure.signs[i];
            const std::size_t length = (line_start ? sign.at_line_start() : sign.cells).size();
            // A sign that is not the last must leave one cell for a hyphen: at width 40 with 36
            // used, a sign of 3 cells stays and one of 4 goes to the next line.
            const bool last = i + 1 == measure.signs.size();
            // Room for the sign, and for the hyphen unless the measure ends with it.
            if (!line_start && line_.used() + length + (last ? 0 : 1) > width_) {
                line_.put(sign_cells(MusicSign::MUSIC_HYPHEN));
                new_line();
                // new_line() set this to true; left so, the next measure would follow this one
                // without a blank.
                first_unit_ = false;
                // Selects the sign's line-start form, which is also written without a fit check,
                // so a sign wider than the line is still placed once.
                line_start = true;
            }
            line_.put_sign(sign, line_start);
            line_start = false;
        }
        line_.mark_measure_end(measure.index);
    }

    LineBuilder line_;
    std::size_t width_;
    bool numbers_;
    std::u32string prefix_;
    bool started_ = false;
    bool first_unit_ = true;
};

// The hand sign, with the dot-3 separator when the next cell could join it.
std::u32string hand_sign(MusicSign hand, const BrailleMeasure* first) {
    std::u32string out = sign_cells(hand);
    // The emptiness checks must come before the [0] access. With no measure or no signs, the hand
    // sign stands alone.
    if (first != nullptr && !first->signs.empty() && !first->signs[0].at_line_start().empty() &&
        has_lower_left_dots(first->signs[0].at_line_start()[0])) {
        out += sign_cells(MusicSign::SEPARATOR);
    }
    return out;
}

int digits_of(int number) {
    return static_cast<int>(std::to_string(std::max(number, 0)).size());
}

class ParallelWriter {
  public:
    ParallelWriter(BrailleLines& out, const BrailleOptions& options, const StaffBraille& right,
                   const StaffBraille& left)
        : out_(out),
          width_(static_cast<std::size_t>(braille_line_width(options))),
          numbers_(options.show_measure_numbers),
          right_(right),
          left_(left) {
        // Only the right hand's numbers set the column width, with at least one cell.
        for (const BrailleMeasure& measure : right.measures) {
            number_width_ = std::max(number_width_, digits_of(measure.number));
        }
    }

    void write() {
        const std::size_t count = std::max(right_.measures.size(), left_.measures.size());
        std::size_t next = 0;
        while (next < count) {
            // parallel() always takes in at least one measure, so this loop ends even when a
            // measure is wider than the line.
            next = parallel(next, count);
        }
    }

  private:
    const BrailleMeasure* at(const StaffBraille& staff, std::size_t index) const {
        return index < staff.measures.size() ? &staff.measures[index] : nullptr;
    }

    std::u32string number_column(const BrailleMeasure* measure) const {
        if (!numbers_) {
            return {};
        }
        std::u32string digits =
            measure != nullptr ? upper_digits(std::max(measure->number, 0)) : std::u32string();
        // Numbers are aligned right: with a width of 2, a one-cell number gets a blank before it
        // and one after. The min keeps the unsigned subtraction from wrapping when the digits are
        // wider than the column.
        std::u32string out(static_cast<std::size_t>(number_width_) -
                               std::min(digits.size(), static_cast<std::size_t>(number_width_)),
                           kBlank);
        return out + digits + kBlank;
    }

    // A key or time that changes at the measure stands before it, spaced.
    static std::size_t length_of(const BrailleMeasure* measure) {
        if (measure == nullptr) {
            return 0;
        }
        const std::size_t before = measure->before.empty() ? 0 : measure->before.size() + 1;
        // Uses the line-start form of the first sign, as write_hand does for every measure; the
        // two must agree or the columns will not match.
        return before + measure_length(measure[0], true);
    }

    // Writes the parallel that starts at `first`; returns the next measure.
    // Each hand's first measure follows its own hand sign; later measures
    // of both hands start in one column.
    std::size_t parallel(std::size_t first, std::size_t count) {
        const BrailleMeasure* right_first = at(right_, first);
        const BrailleMeasure* left_first = at(left_, first);
        // When the right hand has run out of measures, the number comes from the left hand's
        // measure.
        const std::u32string right_opening = number_column(right_first ? right_first : left_first) +
                                             hand_sign(MusicSign::RIGHT_HAND, right_first);
        // Blanks as wide as the number column keep the two hand signs under each other.
        std::u32string left_opening(number_column(nullptr).size(), kBlank);
        left_opening += hand_sign(MusicSign::LEFT_HAND, left_first);
        std::vector<std::size_t> columns;  // where each measure after the first starts
        std::size_t right_end = right_opening.size() + length_of(right_first);
        std::size_t left_end = left_opening.size() + length_of(left_first);
        std::size_t last = first + 1;
        while (last < count) {
            // The longer hand decides: ends at 12 and 15 give column 16, and lengths of 10 and 8
            // then give ends at 26 and 24, so the next column is 27.
            const std::size_t column = std::max(right_end, left_end) + 1;
            const std::size_t right_next = column + length_of(at(right_, last));
            const std::size_t left_next = column + length_of(at(left_, last));
            if (std::max(right_next, left_next) > width_) {
                break;
            }
            columns.push_back(column);
            right_end = right_next;
            left_end = left_next;
            ++last;
        }
        // The right hand is written first, so its place is the one kept when both hands mark the
        // same measure index.
        write_hand(right_, right_opening, columns, first, last);
        write_hand(left_, left_opening, columns, first, last);
        return last;
    }

    void write_hand(const StaffBraille& hand, const std::u32string& opening,
                    const std::vector<std::size_t>& columns, std::size_t first, std::size_t last) {
        LineBuilder line(out_, width_ * 4);
        line.start(opening);
        for (std::size_t index = first; index < last; ++index) {
            if (index > first) {
                // The first measure has no entry in `columns`, hence the extra 1 subtracted: the
                // second measure uses entry 0.
                line.pad_to(columns[index - first - 1]);
            }
            // A hand without this measure leaves its space blank, and its line is still written,
            // so the parallel stays two lines.
            if (const BrailleMeasure* measure = at(hand, index)) {
                if (!measure->before.empty()) {
                    line.put(measure->before);
                    line.put(std::u32string(1, kBlank));
                }
                for (std::size_t i = 0; i < measure->signs.size(); ++i) {
                    line.put_sign(measure->signs[i], i == 0);
                }
                line.mark_measure_end(measure->index);
            }
        }
        line.finish();
    }

    BrailleLines& out_;
    std::size_t width_;
    bool numbers_;
    const StaffBraille& right_;
    const StaffBraille& left_;
    int number_width_ = 1;
};

// Sections of eight measures, the right hand's paragraph, then the left's.
void section_layout(BrailleLines& out, const StaffBraille& right, const StaffBraille& left,
                    const BrailleOptions& options) {
    constexpr std::size_t kSection = 8;
    const std::size_t count = std::max(right.measures.size(), left.measures.size());
    for (std::size_t first = 0; first < count; first += kSection) {
        for (const auto& [staff, hand] :
             {std::pair{&right, MusicSign::RIGHT_HAND}, std::pair{&left, MusicSign::LEFT_HAND}}) {
            StaffBraille section;
            // Twenty measures make sections of 8, 8 and 4.
            for (std::size_t i = first; i < std::min(count, first + kSection); ++i) {
                if (i < staff->measures.size()) {
                    section.measures.push_back(staff->measures[i]);
                }
            }
            // A hand with no measures in this section adds no lines, not even its hand sign.
            if (!section.measures.empty()) {
                // Each section is laid out as a paragraph of its own, so the measure number and
                // hand sign are written afresh at its start.
                out.append(
                    paragraph_layout(section, options, hand_sign(hand, &section.measures.front())));
            }
        }
    }
}

}  // namespace

void BrailleLines::append(BrailleLines other) {
    const std::size_t offset = lines.size();
    for (auto& line : other.lines) {
        lines.push_back(std::move(line));
    }
    for (auto& [id, place] : other.events) {
        place.line += offset;
        // An id already present keeps its earlier place, so the order of appending matters.
        events.try_emplace(id, place);
    }
    for (auto& [index, place] : other.measure_ends) {
        place.line += offset;
        measure_ends.try_emplace(index, place);
    }
}

void BrailleLines::add_line(std::u32string line) {
    lines.push_back(std::move(line));
}

std::u32string centred(const std::u32string& text, int width) {
    const std::size_t size = static_cast<std::size_t>(std::max(width, 1));
    if (text.size() >= size) {
        return text;
    }
    // An odd remainder leaves the smaller half on the left: 5 cells in a width of 20 get 7 blanks.
    return std::u32string((size - text.size()) / 2, kBlank) + text;
}

BrailleLines paragraph_layout(const StaffBraille& staff, const BrailleOptions& options,
                              const std::u32string& prefix) {
    BrailleLines out;
    ParagraphWriter(out, options, prefix).write(staff);
    return out;
}

BrailleLines keyboard_layout(const StaffBraille& right, const StaffBraille& left,
                             const BrailleOptions& options) {
    BrailleLines out;
    if (options.keyboard_format == "section_by_section") {
        section_layout(out, right, left, options);
    } else {
        ParallelWriter(out, options, right, left).write();
    }
    return out;
}

}  // namespace brevino
