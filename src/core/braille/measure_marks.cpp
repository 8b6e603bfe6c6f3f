/*
 * Turns the marks of a whole measure into braille cells: ending numbers, bar lines, clefs, and the
 * signs and words of jumps. The functions keep no state and take their signs from sign_cells.
 * Where a kind, clef or marker has no mark, the result is empty. The navigation functions build
 * their words through word_unit, so the rule for the closing word sign is kept in one place.
 */
#include "core/braille/measure_marks.h"

#include <utility>

#include "core/braille/braille_words.h"
#include "core/braille/music_signs.h"

namespace brevino {
namespace {

// The words of a navigation jump as print has them ("D.C. al Fine"), or "".
std::string_view jump_words(std::string_view jump) {
    static constexpr std::pair<std::string_view, std::string_view> kJumps[] = {
        {"dc", "d.c."},         {"dc_al_fine", "d.c. al fine"}, {"dc_al_coda", "d.c. al coda"},
        {"ds", "d.s."},         {"ds_al_fine", "d.s. al fine"}, {"ds_al_coda", "d.s. al coda"},
        {"to_coda", "to coda"},
    };
    for (const auto& [token, words] : kJumps) {
        if (token == jump) {
            return words;
        }
    }
    // Empty stands for "no such jump": navigation_words tests for it and then writes nothing.
    return {};
}

}  // namespace

std::u32string ending_sign(int number) {
    switch (number) {
        case 1:
            return sign_cells(MusicSign::FIRST_ENDING);
        case 2:
            return sign_cells(MusicSign::SECOND_ENDING);
        default:
            return sign_cells(MusicSign::NUMBER) + lower_digits(number);
    }
}

std::u32string barline_cells(const std::string& kind) {
    if (kind == "final") {
        return sign_cells(MusicSign::FINAL_BAR);
    }
    if (kind == "double") {
        return sign_cells(MusicSign::SECTION_BAR);
    }
    // For "repeat_both" only the closing half is written here; no start-repeat sign comes from
    // this function.
    if (kind == "repeat_end" || kind == "repeat_both") {
        return sign_cells(MusicSign::END_REPEAT);
    }
    return {};
}

std::u32string clef_cells(const std::string& clef, BrailleHand hand) {
    if (clef == "treble") {
        return sign_cells(hand == BrailleHand::LEFT ? MusicSign::TREBLE_CLEF_LEFT_HAND
                                                    : MusicSign::TREBLE_CLEF);
    }
    if (clef == "bass") {
        return sign_cells(hand == BrailleHand::RIGHT ? MusicSign::BASS_CLEF_RIGHT_HAND
                                                     : MusicSign::BASS_CLEF);
    }
    if (clef == "alto") {
        return sign_cells(MusicSign::ALTO_CLEF);
    }
    if (clef == "tenor") {
        return sign_cells(MusicSign::TENOR_CLEF);
    }
    return {};
}

std::u32string word_unit(std::string_view words) {
    std::u32string out = sign_cells(MusicSign::WORD) + music_word_cells(words);
    // "to coda" gets the second word sign, "fine" does not.
    if (words.find(' ') != std::string_view::npos) {
        out += sign_cells(MusicSign::WORD);
    }
    return out;
}

std::u32string navigation_words(const Measure& measure) {
    std::u32string out;
    // The blank goes between units only: a "fine" marker with a "dc" jump gives the Fine unit, one
    // blank, then the "d.c." unit.
    const auto add = [&out](std::string_view word) {
        if (!out.empty()) {
            out.push_back(U'\u2800');
        }
        out += word_unit(word);
    };
    if (measure.navigation_marker == "fine") {
        add("fine");
    }
    if (const std::string_view words = jump_words(measure.navigation_jump); !words.empty()) {
        add(words);
    }
    return out;
}

std::u32string navigation_target(const Measure& measure) {
    // A "fine" marker falls through to the empty result here, because navigation_words writes it.
    if (measure.navigation_marker == "segno") {
        return sign_cells(MusicSign::SEGNO);
    }
    if (measure.navigation_marker == "coda") {
        return word_unit("coda");
    }
    return {};
}

}  // namespace brevino
