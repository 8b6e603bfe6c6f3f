/*
 * Derives a piece's title, author, meter and tempo from its braille text and file name. The first
 * non-blank lines, turned into Alva characters, supply the author and a fallback title, while the
 * file name is the preferred source of the title. Meter and tempo come from a lower-cased copy of
 * the whole text, and only the meter search skips the heading that Brevino writes. Whatever is not
 * found gets a default, so a text without any of these signs still yields usable metadata.
 */
#include "io/braille_text/braille_metadata.h"

#include <utf8proc.h>
#include <algorithm>
#include <array>
#include <vector>

#include "core/braille/unicode_text.h"
#include "core/files/utf8_path.h"
#include "io/braille_text/braille_formats.h"

namespace brevino {
namespace {

constexpr std::size_t kHeadingLines = 8;

bool is_blank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\f' || c == U'\v';
}

// Moves both ends inwards over blanks and the characters in `also`, and leaves those inside the
// text alone. Text made up only of such characters gives an empty string, which visible_lines and
// read_braille_metadata test for.
std::u32string strip(std::u32string_view text, std::u32string_view also = U"") {
    const auto strippable = [&](char32_t c) {
        return is_blank(c) || also.find(c) != std::u32string_view::npos;
    };
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && strippable(text[start])) {
        ++start;
    }
    while (end > start && strippable(text[end - 1])) {
        --end;
    }
    return std::u32string(text.substr(start, end - start));
}

// The first `count` non-blank lines of the text in Alva characters, stripped
// of blanks and middle dots (the Czech capital sign) at both ends. Only these
// are converted: the heading is short, the music after it may be megabytes.
std::vector<std::u32string> visible_lines(std::string_view canonical, std::size_t count) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    // Blank lines do not count towards `count`. A last line without a line feed ends at the text's
    // size, so the next start lies beyond that size and stops the loop.
    while (start <= canonical.size() && lines.size() < count) {
        const std::size_t end = std::min(canonical.find('\n', start), canonical.size());
        const std::u32string alva =
            to_utf32(everest_to_alva(canonical.substr(start, end - start)));
        std::u32string line = strip(alva, U"·");
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

// `needle` must be in lower case, because only the line is lowered for the comparison. The line
// comes back with its own case, and the first match wins.
std::optional<std::u32string> heading_line(const std::vector<std::u32string>& lines,
                                           std::u32string_view needle) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (to_lower(lines[i]).find(needle) != std::u32string::npos) {
            return lines[i];
        }
    }
    return std::nullopt;
}

// Drops one trailing format word, then everything up to the first " - ". "Composer - Song Everest"
// becomes "Composer - Song" and then "Song", while "A - B - C" gives "B - C". The result can be
// empty, for which the caller has fallbacks.
std::u32string title_from_file_name(const std::filesystem::path& path) {
    std::u32string name = to_utf32(path_to_utf8(path.stem()));
    const std::u32string lower = to_lower(name);
    for (const std::u32string_view word :
         {std::u32string_view(U"everest"), std::u32string_view(U"alva")}) {
        // The word must follow a blank, so a longer word with the same ending is kept. The size
        // test comes first because a name that is just the word has no character before it to look
        // at.
        if (lower.ends_with(word) && lower.size() > word.size() &&
            is_blank(lower[lower.size() - word.size() - 1])) {
            name = strip(std::u32string_view(name).substr(0, name.size() - word.size()));
            break;
        }
    }
    const std::size_t dash = name.find(U" - ");
    if (dash != std::u32string::npos) {
        name = name.substr(dash + 3);
    }
    return strip(name);
}

int tempo_of(std::string_view lower) {
    constexpr std::array<std::pair<std::string_view, int>, 7> kTempi = {{{"largo", 48},
                                                                         {"adagio", 66},
                                                                         {"andante", 84},
                                                                         {"moderato", 108},
                                                                         {"allegro", 132},
                                                                         {"vivo", 160},
                                                                         {"presto", 184}}};
    // The order of the table decides, not the order in the text: with both "presto" and "allegro"
    // present the result is 132. Words match inside longer ones too.
    for (const auto& [word, bpm] : kTempi) {
        if (lower.find(word) != std::string_view::npos) {
            return bpm;
        }
    }
    return 120;
}

}  // namespace

std::string capitalise_words(std::string_view text) {
    std::u32string out = to_utf32(text);
    bool word_start = true;
    for (char32_t& c : out) {
        if (is_blank(c)) {
            word_start = true;
            continue;
        }
        // Case is mapped one code point at a time, so accented letters work and the number of
        // characters stays the same.
        const auto code = static_cast<utf8proc_int32_t>(c);
        c = static_cast<char32_t>(word_start ? utf8proc_toupper(code) : utf8proc_tolower(code));
        word_start = false;
    }
    return to_utf8(out);
}

// "#", the numerator in braille digits (a..i for 1..9, j for 0; a lone j
// stands for 10, as older files wrote it) and the denominator 2, 4 or 8.
std::optional<BrailleTimeSignature> find_time_signature(std::string_view text) {
    // The shortest signature has three characters, such as "#c4". A number sign that leads to no
    // signature is passed over and the search goes on behind it, so a tuplet sign like "#c#d'"
    // does not end it.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] != '#') {
            continue;
        }
        std::size_t end = i + 1;
        int numerator = 0;
        // The limit on `end - i` admits four digits at most, which also keeps the numerator small.
        // For "#ab8" the value goes from 1 to 12, and the 8 then gives 12/8.
        while (end < text.size() && end - i <= 4 && text[end] >= 'a' && text[end] <= 'j') {
            numerator = numerator * 10 + (text[end] == 'j' ? 0 : text[end] - 'a' + 1);
            ++end;
        }
        // Digits may run up to the end of the text; the null character then stands in for the
        // denominator and fails the test below.
        const char digit = end < text.size() ? text[end] : '\0';
        if (end > i + 1 && (digit == '2' || digit == '4' || digit == '8')) {
            return BrailleTimeSignature{numerator == 0 ? 10 : numerator, digit - '0'};
        }
    }
    return std::nullopt;
}

std::size_t written_heading_size(std::string_view text) {
    std::size_t end = 0;
    bool marked = false;
    while (end < text.size()) {
        const std::size_t line_end = std::min(text.find('\n', end), text.size());
        std::string_view line = text.substr(end, line_end - end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // The first line must be exactly ",brevino"; only after it do title and author lines
        // count, in any order and number. A blank line ends the heading as any other line does.
        const bool heading = marked ? line.starts_with(",title") || line.starts_with(",author")
                                    : line == ",brevino";
        if (!heading) {
            break;
        }
        marked = true;
        // Steps over the line feed, but not past the end when the last line has none, so callers
        // can pass the result to substr. ",brevino", ",title x" and their line feeds make 18.
        end = std::min(line_end + 1, text.size());
    }
    return end;
}

BrailleMetadata read_braille_metadata(std::string_view canonical,
                                      const std::filesystem::path& path) {
    BrailleMetadata metadata;
    const std::vector<std::u32string> lines = visible_lines(canonical, kHeadingLines);
    if (const auto author = heading_line(lines, U"korvelan")) {
        std::u32string plain;
        // Stripping removed the middle dots at the ends only; those before later capitals inside
        // the line go here.
        for (const char32_t c : *author) {
            if (c != U'·') {
                plain.push_back(c);
            }
        }
        metadata.author = capitalise_words(to_utf8(plain));
    }
    std::u32string title = title_from_file_name(path);
    if (title.empty()) {
        if (const auto line = heading_line(lines, U"studentského")) {
            metadata.title = capitalise_words(to_utf8(*line));
        } else {
            metadata.title = path_to_utf8(path.stem());
        }
    } else {
        metadata.title = to_utf8(title);
    }
    const std::string lower = to_lower(canonical);
    // Skipping the heading keeps a title that contains something like "#c4" from setting the
    // meter. Without a signature the default 4/4 applies.
    metadata.time_signature =
        find_time_signature(std::string_view(lower).substr(written_heading_size(lower)))
            .value_or(BrailleTimeSignature{});
    metadata.tempo_bpm = tempo_of(lower);
    return metadata;
}

}  // namespace brevino
