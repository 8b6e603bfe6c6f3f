/*
 * Breaks a line in two stages. chunks_of splits it into blank runs and word pieces that together
 * still hold every character, and wrap_braille_line packs them onto lines until the next one does
 * not fit. Keeping blanks as chunks of their own lets them survive inside a line and be dropped at
 * a break.
 */
#include "core/braille/line_wrap.h"

#include <algorithm>

namespace brevino {
namespace {

bool is_blank(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Blank runs and word pieces in order; a word is cut after every hyphen that
// has a non-hyphen character on both sides, so it may break there.
std::vector<std::u32string> chunks_of(std::u32string_view line) {
    std::vector<std::u32string> chunks;
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::size_t end = pos;
        const bool blank = is_blank(line[pos]);
        while (end < line.size() && is_blank(line[end]) == blank) {
            ++end;
        }
        if (blank) {
            chunks.emplace_back(line.substr(pos, end - pos));
        } else {
            std::size_t start = pos;
            // The bounds leave out the first and last character of the word, so both neighbours
            // exist when they are tested: "ab-cd" gives "ab-" and "cd", while "-ab", "ab-" and
            // "a--b" stay whole.
            for (std::size_t i = pos + 1; i + 1 < end; ++i) {
                if (line[i] == U'-' && line[i - 1] != U'-' && line[i + 1] != U'-') {
                    chunks.emplace_back(line.substr(start, i + 1 - start));
                    start = i + 1;
                }
            }
            chunks.emplace_back(line.substr(start, end - start));
        }
        pos = end;
    }
    return chunks;
}

bool blank_chunk(const std::u32string& chunk) {
    return !chunk.empty() && is_blank(chunk[0]);
}

}  // namespace

std::vector<std::u32string> wrap_braille_line(std::u32string_view line, int width) {
    const std::size_t limit = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::u32string> chunks = chunks_of(line);
    // Reversed so that the next chunk is always at the back, where removing it does not shift the
    // others.
    std::reverse(chunks.begin(), chunks.end());  // taken from the back
    std::vector<std::u32string> lines;
    while (!chunks.empty()) {
        std::u32string current;
        // The first line is exempt, so blanks that indent the text are kept.
        if (!lines.empty() && blank_chunk(chunks.back())) {
            chunks.pop_back();
        }
        while (!chunks.empty() && current.size() + chunks.back().size() <= limit) {
            current += chunks.back();
            chunks.pop_back();
        }
        if (!chunks.empty() && chunks.back().size() > limit) {
            // A word longer than a whole line: its first piece fills this one.
            const std::size_t room = std::max<std::size_t>(limit - current.size(), 1);
            std::u32string& word = chunks.back();
            // A full line takes nothing, and the word waits for the next one. At width 4, "ab
            // cdefgh" gives "ab c", "defg" and "h".
            if (current.size() < limit) {
                current += word.substr(0, room);
                word.erase(0, room);
            }
        }
        while (!current.empty() && is_blank(current.back())) {
            current.pop_back();
        }
        // A line that held only blanks is now empty and is not stored.
        if (!current.empty()) {
            lines.push_back(std::move(current));
        }
    }
    // Empty or all-blank input still gives one empty line, so the caller keeps a line for it.
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

}  // namespace brevino
