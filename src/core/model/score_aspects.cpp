/*
 * Compares two scores top down, from the score's own fields to staves, then voices, then measures,
 * and reports the kinds of difference found. Each level sets flags in one shared array, which the
 * public function finally turns into a list. Staves, voices and measures are paired by index, up
 * to the shorter side, so inserting one in the middle also compares those after it with shifted
 * partners. Events are not looked at.
 */
#include "core/model/score_aspects.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace brevino {
namespace {

// CONCERT_PITCH has to remain the last enumerator: its value 13 plus one gives 14 flags, and an
// aspect placed after it would be written past the end of the array.
constexpr std::size_t ASPECT_COUNT = static_cast<std::size_t>(ScoreAspect::CONCERT_PITCH) + 1;

using Found = std::array<bool, ASPECT_COUNT>;

void mark(Found& found, ScoreAspect aspect, bool differs) {
    // A flag is set and not cleared again, so a later pair of equal measures cannot hide an
    // earlier difference.
    if (differs) {
        found[static_cast<std::size_t>(aspect)] = true;
    }
}

// A staff's own settings, without what other aspects name.
StaffFields settings_of(const Staff& staff) {
    // Copies only the StaffFields part. The fields reset below become equal on both sides, so a
    // changed clef or note does not count as STAVES, while a field newly added to StaffFields does
    // so without further work here.
    StaffFields fields = staff;
    fields.voices = {};
    fields.clef.clear();
    fields.key_signature = 0;
    return fields;
}

void compare_measures(Found& found, const Measure& a, const Measure& b) {
    mark(found, ScoreAspect::CLEF, a.clef_change != b.clef_change);
    mark(found, ScoreAspect::KEY_SIGNATURE, a.key_signature_change != b.key_signature_change);
    mark(found, ScoreAspect::TIME_SIGNATURE,
         a.numerator != b.numerator || a.denominator != b.denominator ||
             a.numerator_groups != b.numerator_groups || a.time_symbol != b.time_symbol ||
             a.time_signature_explicit != b.time_signature_explicit);
    mark(found, ScoreAspect::PICKUP,
         a.capacity_override_numerator != b.capacity_override_numerator ||
             a.capacity_override_denominator != b.capacity_override_denominator);
    mark(found, ScoreAspect::BARLINE, a.end_barline != b.end_barline);
    mark(found, ScoreAspect::VOLTA,
         a.volta_numbers != b.volta_numbers || a.volta_open != b.volta_open);
    mark(found, ScoreAspect::NAVIGATION,
         a.navigation_marker != b.navigation_marker || a.navigation_jump != b.navigation_jump ||
             a.rehearsal_mark != b.rehearsal_mark);
}

void compare_staves(Found& found, const Staff& a, const Staff& b) {
    mark(found, ScoreAspect::STAVES, !(settings_of(a) == settings_of(b)));
    mark(found, ScoreAspect::CLEF, a.clef != b.clef);
    mark(found, ScoreAspect::KEY_SIGNATURE, a.key_signature != b.key_signature);
    mark(found, ScoreAspect::VOICES, a.voices.size() != b.voices.size());
    // A voice without a partner is reported by VOICES alone; its measures are not visited.
    const std::size_t voices = std::min(a.voices.size(), b.voices.size());
    for (std::size_t v = 0; v < voices; ++v) {
        const Voice& first = a.voices[v];
        const Voice& second = b.voices[v];
        mark(found, ScoreAspect::MEASURES, first.measures.size() != second.measures.size());
        const std::size_t measures = std::min(first.measures.size(), second.measures.size());
        for (std::size_t m = 0; m < measures; ++m) {
            compare_measures(found, first.measures[m], second.measures[m]);
        }
    }
}

}  // namespace

std::vector<ScoreAspect> changed_aspects(const Score& before, const Score& after) {
    Found found{};
    mark(found, ScoreAspect::TEMPO,
         before.tempo_bpm != after.tempo_bpm || before.tempo_marked != after.tempo_marked);
    mark(found, ScoreAspect::PROPERTIES,
         before.title != after.title || before.subtitle != after.subtitle ||
             before.authors != after.authors);
    mark(found, ScoreAspect::STAVES, before.staves.size() != after.staves.size());
    // Staves compared by place: a moved staff differs in its number and name.
    const std::size_t staves = std::min(before.staves.size(), after.staves.size());
    for (std::size_t s = 0; s < staves; ++s) {
        compare_staves(found, before.staves[s], after.staves[s]);
    }
    mark(found, ScoreAspect::PARTS, !(before.parts == after.parts));
    mark(found, ScoreAspect::CONCERT_PITCH, before.concert_pitch != after.concert_pitch);
    std::vector<ScoreAspect> aspects;
    // Walking the flags by index gives enum order and lists an aspect once, however many measures
    // set it.
    for (std::size_t i = 0; i < ASPECT_COUNT; ++i) {
        if (found[i]) {
            aspects.push_back(static_cast<ScoreAspect>(i));
        }
    }
    return aspects;
}

}  // namespace brevino
