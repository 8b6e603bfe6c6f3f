/*
 * Turns words into six-dot cells by two routes. Literary text goes through liblouis when the build
 * has it, and through the built-in letter table otherwise or when the translation fails. Words
 * inside music use the letter table directly with their own punctuation, and hand any other
 * character to the literary route with default options, so the caller's profile and language do
 * not affect them.
 */
#include "core/braille/braille_words.h"

#include <array>
#include <cctype>

#ifdef BREVINO_HAVE_LIBLOUIS
#include <liblouis/liblouis.h>
#endif

#include <mutex>
#include <vector>

#include "core/braille/braille_cells.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

constexpr std::array<std::string_view, 26> kLetters = {
    "1",   "12",   "14",  "145",  "15",   "124",  "1245",  "125",   "24",
    "245", "13",   "123", "134",  "1345", "135",  "1234",  "12345", "1235",
    "234", "2345", "136", "1236", "2456", "1346", "13456", "1356"};

// `letter` must be a lower-case a to z, since it indexes the table unchecked; callers lower and
// test it first.
char32_t letter_cell(char letter) {
    return braille_char(dots(kLetters[static_cast<std::size_t>(letter - 'a')]));
}

// Letter by letter, for a build without liblouis: a to z, digits with the
// number sign, the full stop and the asterisk, blanks; anything else as a
// blank cell.
std::u32string plain_letters(std::string_view text) {
    std::u32string out;
    bool in_number = false;
    for (const char raw : text) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
        if (c >= 'a' && c <= 'z') {
            out.push_back(letter_cell(c));
            in_number = false;
        } else if (c >= '0' && c <= '9') {
            if (!in_number) {
                out.push_back(braille_char(NUMBER_SIGN));
            }
            // Digits share the cells of a to j: 1 is a, 7 is g and 0 is j. The number sign stands
            // once before a run, so "12" gives the sign, a, b.
            out.push_back(c == '0' ? letter_cell('j')
                                   : letter_cell(static_cast<char>('a' + c - '1')));
            in_number = true;
        } else if (c == '.') {
            out.push_back(braille_char(dots("256")));
            in_number = false;
        } else if (c == '*') {
            // The pedal's release is written as an asterisk.
            out.append(2, braille_char(dots("35")));
            in_number = false;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // Only the lead byte of a UTF-8 character gets here; its continuation bytes fail the
            // test above, so an accented letter of two bytes gives one blank, not two.
            out.push_back(BRAILLE_BLANK);
            in_number = false;
        }
    }
    return out;
}

#ifdef BREVINO_HAVE_LIBLOUIS
const char* table_for(const BrailleOptions& options) {
    switch (braille_profile(options)) {
        case BrailleProfile::CZECH:
            return "cs-g1.ctb";
        case BrailleProfile::GERMAN:
            return "de-g0.utb";
        case BrailleProfile::ENGLISH:
            return "en-us-g1.ctb";
        default:
            // Only profiles without a table of their own let the language decide.
            return options.language == "cs" ? "cs-g1.ctb" : "en-us-g1.ctb";
    }
}

std::u32string louis_cells(std::string_view text, const char* table) {
    const std::u32string input32 = to_utf32(text);
    std::vector<widechar> input;
    for (const char32_t c : input32) {
        // One input unit per character; a character beyond 16 bits becomes a question mark, not a
        // truncated code.
        input.push_back(c > 0xFFFF ? static_cast<widechar>('?') : static_cast<widechar>(c));
    }
    int in_length = static_cast<int>(input.size());
    // Passed in as the buffer's capacity; after the call it holds the number of cells written,
    // which bounds the loop below.
    int out_length = in_length * 4 + 16;
    std::vector<widechar> output(static_cast<std::size_t>(out_length));
    // liblouis keeps global table state: one translation at a time.
    static std::mutex lock;
    const std::lock_guard guard(lock);
    // The mode flags ask for Unicode braille characters instead of the table's display characters.
    // Zero means failure, for example a table that cannot be found, and the text is then spelled
    // letter by letter.
    if (lou_translateString(table, input.data(), &in_length, output.data(), &out_length, nullptr,
                            nullptr, dotsIO | ucBrl) == 0) {
        return plain_letters(text);
    }
    std::u32string out;
    for (int i = 0; i < out_length; ++i) {
        const char32_t c = output[static_cast<std::size_t>(i)];
        // The mask keeps dots 1 to 6: an offset of 0xC1 (dots 1, 7 and 8) becomes 0x01 (dot 1).
        // Output outside the braille block becomes a blank.
        out.push_back(c >= 0x2800 && c <= 0x28FF ? BRAILLE_BLANK + ((c - 0x2800) & 0x3F)
                                                 : BRAILLE_BLANK);
    }
    return out;
}
#endif

}  // namespace

std::u32string literary_cells(std::string_view text, const BrailleOptions& options) {
#ifdef BREVINO_HAVE_LIBLOUIS
    if (!text.empty()) {
        return louis_cells(text, table_for(options));
    }
    return {};
#else
    (void)options;
    return plain_letters(text);
#endif
}

std::u32string music_word_cells(std::string_view word) {
    std::u32string out;
    std::size_t pos = 0;
    while (pos < word.size()) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(word[pos])));
        if (c >= 'a' && c <= 'z') {
            out.push_back(letter_cell(c));
        } else if (c == '.') {
            out.push_back(braille_char(dots("3")));
        } else if (c == '!') {
            out.push_back(braille_char(dots("235")));
        } else if (c == ',') {
            out.push_back(braille_char(dots("2")));
        } else if (c == ' ') {
            out.push_back(BRAILLE_BLANK);
        } else {
            // Takes the whole UTF-8 character, lead byte and continuation bytes, because a lone
            // byte of it could not be translated.
            std::size_t end = pos + 1;
            while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) {
                ++end;
            }
            out += literary_cells(word.substr(pos, end - pos), BrailleOptions{});
            pos = end;
            // `pos` already stands on the next character, so the increment below must be skipped.
            continue;
        }
        ++pos;
    }
    return out;
}

}  // namespace brevino
