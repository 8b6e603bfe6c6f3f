/*
 * Picks the writer by profile: the program's own dialect comes back as finished text from either
 * function, while any other profile is first laid out as braille lines, then joined as plain text
 * or divided into pages.
 */
#include "core/braille/score_braille.h"

#include "core/braille/brevino_braille.h"
#include "core/braille/standard_braille.h"

namespace brevino {

std::string score_to_braille(const Score& score, const BrailleOptions& options) {
    if (braille_profile(options) == BrailleProfile::BREVINO) {
        return brevino_score_to_braille(score, options);
    }
    return braille_lines_text(score_braille_lines(score, options));
}

std::string score_to_braille_pages(const Score& score, const BrailleOptions& options) {
    if (braille_profile(options) == BrailleProfile::BREVINO) {
        return brevino_score_to_braille(score, options);
    }
    return braille_pages_text(score_braille_lines(score, options), options);
}

}  // namespace brevino
