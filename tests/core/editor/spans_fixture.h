// One staff in 4/4 holding a span of every kind:
//
//   1: c (slur, crescendo and pedal start)  d  rest  e (slur end, tie)
//   2: e (tie on, crescendo end)  e (tie end)  f (8va)  g (8va and pedal end)
//   3: triplet eighths a b c, triplet quarter c and eighth d, half d (slur
//      start, never ended); volta 1 over measures 3 and 4
//   4: whole rest
//   5: whole rest, volta 2
#pragma once

#include <utility>
#include <vector>

#include "core/model/score.h"

namespace brevino::testing {

inline Event spanned_note(NoteFields fields) {
    return Event(Note(std::move(fields)));
}

inline Event spanned_note(const char* step, Duration duration = Duration::QUARTER) {
    return spanned_note({.pitches = {Pitch(step, 4)}, .duration = duration});
}

inline Event triplet(const char* step, Duration duration) {
    return spanned_note(
        {.pitches = {Pitch(step, 4)}, .duration = duration, .tuplet_actual = 3, .tuplet_normal = 2});
}

inline Score spanned_score() {
    static const Score score = [] {
        std::vector<std::vector<Event>> music = {
            {spanned_note({.pitches = {Pitch("c", 4)},
                           .slur_start = true,
                           .hairpin_start = "crescendo",
                           .pedal_start = true}),
             spanned_note("d"), Event(Rest(Duration::QUARTER)),
             spanned_note({.pitches = {Pitch("e", 4)}, .tie_start = true, .slur_stop = true})},
            {spanned_note({.pitches = {Pitch("e", 4)},
                           .tie_start = true,
                           .tie_stop = true,
                           .hairpin_stop = true}),
             spanned_note({.pitches = {Pitch("e", 4)}, .tie_stop = true}),
             spanned_note({.pitches = {Pitch("f", 4)}, .octave_shift_start = "8va"}),
             spanned_note({.pitches = {Pitch("g", 4)}, .octave_shift_stop = true, .pedal_stop = true})},
            {triplet("a", Duration::EIGHTH), triplet("b", Duration::EIGHTH),
             triplet("c", Duration::EIGHTH), triplet("c", Duration::QUARTER),
             triplet("d", Duration::EIGHTH),
             spanned_note({.pitches = {Pitch("d", 4)}, .duration = Duration::HALF, .slur_start = true})},
            {Event(Rest(Duration::WHOLE))},
            {Event(Rest(Duration::WHOLE))},
        };
        Score built = Score::blank();
        Voice& voice = built.staves[0].voices[0];
        std::vector<Measure> measures;
        for (std::size_t i = 0; i < music.size(); ++i) {
            Measure measure;
            measure.number = static_cast<int>(i) + 1;
            measure.events = std::move(music[i]);
            measures.push_back(std::move(measure));
        }
        measures[2].volta_numbers = {1};
        measures[3].volta_numbers = {1};
        measures[4].volta_numbers = {2};
        voice.measures = CowVector<Measure>(std::move(measures));
        built.staves[0].name = "Piano";
        return built;
    }();
    return score;
}

}  // namespace brevino::testing
