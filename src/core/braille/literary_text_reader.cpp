/*
 * Turns literary braille back into print text. Blanks at both ends are trimmed first, then
 * liblouis back-translates the cells with the table for the language. Where the build lacks
 * liblouis, or it reports failure, the cells are read one at a time as letters, without
 * contractions or numbers.
 */
#include "core/braille/literary_text_reader.h"

#ifdef BREVINO_HAVE_LIBLOUIS
#include <liblouis/liblouis.h>
#endif

#include <mutex>
#include <vector>

#include "core/braille/measure_sign_reader.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

constexpr char32_t kBlank = U'\u2800';

// Dot 6 capitalises the next cell only: dot 6, a, b reads "Ab". A cell that is no letter is
// dropped and uses up the capital, while a blank leaves it pending.
std::string letter_by_letter(std::u32string_view cells) {
    std::string out;
    bool capital = false;
    for (const char32_t c : cells) {
        if (c == kBlank) {
            out.push_back(' ');
            continue;
        }
        if (c == U'\u2820') {
            capital = true;
            continue;
        }
        if (const auto letter = letters_of(std::u32string_view(&c, 1))) {
            out.push_back(capital ? static_cast<char>((*letter)[0] - 'a' + 'A') : (*letter)[0]);
        }
        capital = false;
    }
    return out;
}

#ifdef BREVINO_HAVE_LIBLOUIS
std::string louis_text(std::u32string_view cells, const char* table) {
    // Cells go in as dot patterns.
    std::vector<widechar> input;
    for (const char32_t c : cells) {
        const auto pattern = c >= 0x2800 && c <= 0x28FF ? c - 0x2800 : 0;
        // `LOU_DOTS` marks the value as a dot pattern, which `dotsIO` expects. Characters outside
        // the braille block go in as pattern 0, a blank.
        input.push_back(static_cast<widechar>(LOU_DOTS | pattern));
    }
    int in_length = static_cast<int>(input.size());
    int out_length = in_length * 4 + 16;
    std::vector<widechar> output(static_cast<std::size_t>(out_length));
    // liblouis keeps global table state: one translation at a time.
    static std::mutex lock;
    const std::lock_guard guard(lock);
    if (lou_backTranslateString(table, input.data(), &in_length, output.data(), &out_length,
                                nullptr, nullptr, dotsIO) == 0) {
        return letter_by_letter(cells);
    }
    std::string out;
    // The call has replaced `out_length`, the buffer's capacity, with the number of characters
    // produced.
    for (int i = 0; i < out_length; ++i) {
        append_utf8(out, static_cast<char32_t>(output[static_cast<std::size_t>(i)]));
    }
    return out;
}
#endif

}  // namespace

std::string literary_text(std::u32string_view cells, std::string_view language) {
    std::u32string trimmed(cells);
    // Both the braille blank and the ordinary space count as blank here.
    while (!trimmed.empty() && (trimmed.back() == kBlank || trimmed.back() == U' ')) {
        trimmed.pop_back();
    }
    while (!trimmed.empty() && (trimmed.front() == kBlank || trimmed.front() == U' ')) {
        trimmed.erase(0, 1);
    }
    // Cells that were all blank end here, so liblouis is never called with empty input.
    if (trimmed.empty()) {
        return {};
    }
#ifdef BREVINO_HAVE_LIBLOUIS
    return louis_text(trimmed, language == "cs" ? "cs-g1.ctb" : "en-us-g1.ctb");
#else
    (void)language;
    return letter_by_letter(trimmed);
#endif
}

}  // namespace brevino
