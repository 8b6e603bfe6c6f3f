/*
 * Joins the transcription steps into finished braille lines: each staff goes through
 * transcribe_staff, and the signs then go to keyboard_layout for a pair of staves or to
 * paragraph_layout for a single one. part_lines does this for one part, puts the heading in front
 * and reports through `next` where the following part starts. score_braille_lines walks the score
 * by that index and adds titles and part names, while part_braille_lines wants one part and
 * ignores it. The two text functions take finished lines and only join or paginate them.
 */
#include "core/braille/standard_braille.h"

#include <stdexcept>

#include "core/braille/braille_words.h"
#include "core/braille/music_signs.h"
#include "core/braille/staff_signs.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

constexpr char32_t kBlank = U'\u2800';

// The first staff of the keyboard part holding `index`, when the staff is
// one of exactly two neighbours that share a part group.
std::optional<std::size_t> keyboard_pair(const Score& score, std::size_t index) {
    const auto group_of = [&](std::size_t i) -> const std::string& {
        return score.staves[i].part_group;
    };
    const std::string& group = group_of(index);
    // An empty group means no group, so neighbours that both lack one must not be taken for a
    // pair.
    if (group.empty()) {
        return std::nullopt;
    }
    // Walks outwards from `index` both ways, so either staff of a pair gives the same answer. With
    // the groups "", "p", "p" both index 1 and index 2 return 1; a third neighbour in "p" makes
    // the run too long, and each staff is then set as a single part.
    std::size_t first = index;
    while (first > 0 && group_of(first - 1) == group) {
        --first;
    }
    std::size_t last = index;
    while (last + 1 < score.staves.size() && group_of(last + 1) == group) {
        ++last;
    }
    if (last != first + 1) {
        return std::nullopt;
    }
    return first;
}

// The metronome mark of a tempo in quarter notes a minute: the quarter
// note, the equals sign and the number.
std::u32string metronome_cells(int bpm) {
    return std::u32string(1, note_cell('c', Duration::QUARTER)) +
           sign_cells(MusicSign::METRONOME_EQUALS) + sign_cells(MusicSign::NUMBER) +
           upper_digits(bpm);
}

// `text` on as many lines as it needs, each centred.
void add_centred(BrailleLines& out, const std::u32string& text, int width) {
    for (std::u32string& line : wrapped_words(text, width)) {
        out.add_line(centred(line, width));
    }
}

// Tempo words (literary braille), the metronome mark when the score states
// a tempo, and the signatures.
std::u32string heading(const Score& score, const StaffBraille& staff,
                       const BrailleOptions& options) {
    // Each piece brings its own blank behind it, so a missing one leaves no gap before the
    // signature.
    std::u32string text;
    if (!staff.tempo_words.empty()) {
        text = literary_cells(staff.tempo_words, options) + kBlank;
    }
    if (score.has_tempo_mark() && score.tempo_bpm > 0) {
        text += metronome_cells(score.tempo_bpm) + kBlank;
    }
    return text + staff.signature;
}

int transposition_of(const Score& score, const Staff& staff) {
    return score.concert_pitch ? staff.transposition : 0;
}

// `next` is an output: the first staff behind the part. For a pair at 1 and 2 it becomes 3 even
// when `index` was 2, so a loop over it does not set the left hand twice.
BrailleLines part_lines(const Score& score, const BrailleOptions& options, std::size_t index,
                        std::size_t& next) {
    BrailleLines out;
    if (const auto first = keyboard_pair(score, index)) {
        // Bar-over-bar restates the octave on every measure's first note;
        // German practice leaves that to the melodic rule, and the other
        // formats restate it at line starts only.
        const bool restate_octaves = options.keyboard_format != "section_by_section" &&
                                     options.keyboard_format != "line_by_line" &&
                                     braille_profile(options) != BrailleProfile::GERMAN;
        const Staff& right = score.staves[*first];
        const Staff& left = score.staves[*first + 1];
        const StaffBraille upper =
            transcribe_staff(right, options,
                             {.hand = BrailleHand::RIGHT,
                              .transposition = transposition_of(score, right),
                              .octave_each_measure = restate_octaves});
        const StaffBraille lower = transcribe_staff(left, options,
                                                    {.hand = BrailleHand::LEFT,
                                                     .transposition = transposition_of(score, left),
                                                     .octave_each_measure = restate_octaves});
        // The heading takes its tempo words and signature from the right hand alone.
        add_centred(out, heading(score, upper, options), braille_line_width(options));
        out.append(keyboard_layout(upper, lower, options));
        next = *first + 2;
        return out;
    }
    const Staff& staff = score.staves[index];
    const StaffBraille music = transcribe_staff(
        staff, options,
        {.hand = BrailleHand::NONE, .transposition = transposition_of(score, staff)});
    add_centred(out, heading(score, music, options), braille_line_width(options));
    out.append(paragraph_layout(music, options));
    next = index + 1;
    return out;
}

std::u32string page_number_line(int page, int width) {
    const std::u32string number = sign_cells(MusicSign::NUMBER) + upper_digits(page);
    const std::size_t size = static_cast<std::size_t>(width);
    // Guards the subtraction below, which is unsigned and would wrap for a number wider than the
    // line. A number of three cells on a 40-cell line gets 37 blanks in front.
    if (number.size() >= size) {
        return number;
    }
    return std::u32string(size - number.size(), kBlank) + number;
}

}  // namespace

BrailleLines part_braille_lines(const Score& score, const BrailleOptions& options,
                                std::size_t staff_index) {
    // The check must come first, because keyboard_pair indexes the staves without one of its own.
    if (staff_index >= score.staves.size()) {
        throw std::out_of_range("Staff index out of range");
    }
    std::size_t next = 0;
    return part_lines(score, options, staff_index, next);
}

BrailleLines score_braille_lines(const Score& score, const BrailleOptions& options) {
    const int width = braille_line_width(options);
    BrailleLines out;
    for (const std::string* text : {&score.title, &score.subtitle, &score.authors}) {
        if (!text->empty()) {
            add_centred(out, literary_cells(*text, options), width);
        }
    }
    // Parts have to be counted before the first is written, since names appear only when there are
    // several. The loop steps just as the one below does, so the two staves of a piano count as
    // one part and a solo piano piece gets no name line.
    std::size_t parts = 0;
    for (std::size_t index = 0; index < score.staves.size();) {
        const auto pair = keyboard_pair(score, index);
        index = pair ? *pair + 2 : index + 1;
        ++parts;
    }
    for (std::size_t index = 0; index < score.staves.size();) {
        // `index` stands on the first staff of a part here, so a pair is headed by the name of its
        // right-hand staff.
        if (parts > 1) {
            for (std::u32string& line :
                 wrapped_words(literary_cells(score.staves[index].name, options), width)) {
                out.add_line(std::move(line));
            }
        }
        std::size_t next = index + 1;
        out.append(part_lines(score, options, index, next));
        index = next;
    }
    return out;
}

std::string braille_lines_text(const BrailleLines& lines) {
    std::u32string out;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        if (i > 0) {
            out.push_back(U'\n');
        }
        out += lines.lines[i];
    }
    return to_utf8(out);
}

std::string braille_pages_text(const BrailleLines& lines, const BrailleOptions& options) {
    // One line of each page is kept for the page number. The page length must be above 1, since
    // this count is also the step of the loop.
    const std::size_t per_page = static_cast<std::size_t>(braille_page_length(options)) - 1;
    const int width = braille_line_width(options);
    std::u32string out;
    int page = 1;
    // The second condition gives an empty score one page that holds just its number. With 24 music
    // lines to a page, 50 lines make pages of 24, 24 and 2; the last gets 22 empty lines before
    // its number.
    for (std::size_t first = 0; first < lines.lines.size() || first == 0; first += per_page) {
        if (page > 1) {
            // The line feed ends the line of the last page number before the form feed; the final
            // page number has none behind it.
            out += U"\n\f";
        }
        const std::size_t last = std::min(first + per_page, lines.lines.size());
        for (std::size_t i = first; i < last; ++i) {
            out += lines.lines[i];
            out.push_back(U'\n');
        }
        // The page-number line stays at the page's foot.
        for (std::size_t i = last - first; i < per_page; ++i) {
            out.push_back(U'\n');
        }
        out += page_number_line(page, width);
        ++page;
        if (last >= lines.lines.size()) {
            break;
        }
    }
    return to_utf8(out);
}

}  // namespace brevino
