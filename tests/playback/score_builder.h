// Small builders for the scores the playback tests play.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/model/score.h"

namespace brevino::testing {

// A note of one or more pitches written as "c4", "f#5", "bb3".
inline Pitch pitch(const std::string& text) {
    // The first character is the step and the last a single octave digit, so only those between
    // are accidentals. Starting at 1 makes bb3 a b with one flat: the first b is the step and the
    // second counts -1. Signs add up, so f##4 gives 2. The text needs at least a step and an
    // octave.
    int accidental = 0;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        accidental += text[i] == '#' ? 1 : (text[i] == 'b' ? -1 : 0);
    }
    return Pitch(text[0], text.back() - '0', accidental);
}

inline Note chord(std::vector<std::string> pitches, Duration duration = Duration::QUARTER,
                  NoteFields fields = {}) {
    // Pitches and duration from the arguments replace those in fields, which serves for the rest,
    // such as dynamics or articulations.
    fields.pitches.clear();
    for (const std::string& text : pitches) {
        fields.pitches.push_back(pitch(text));
    }
    fields.duration = duration;
    return Note(std::move(fields));
}

inline Note note(const std::string& pitch_text, Duration duration = Duration::QUARTER,
                 NoteFields fields = {}) {
    return chord(std::vector<std::string>{pitch_text}, duration, std::move(fields));
}

inline Rest rest(Duration duration = Duration::QUARTER) {
    return Rest(duration);
}

// The events are not checked against the time signature.
inline Measure measure(std::vector<Event> events, int numerator = 4, int denominator = 4) {
    Measure result;
    result.events = std::move(events);
    result.numerator = numerator;
    result.denominator = denominator;
    return result;
}

// `count` measures of four quarter c4 in 4/4.
inline std::vector<Measure> quarter_measures(int count) {
    std::vector<Measure> measures;
    for (int i = 0; i < count; ++i) {
        measures.push_back(measure({note("c4"), note("c4"), note("c4"), note("c4")}));
        // Measure numbers start at 1, although the vector is indexed from 0.
        measures.back().number = i + 1;
    }
    return measures;
}

inline Staff staff(std::vector<Measure> measures, StaffFields fields = {}) {
    // Replaces the voices in fields by a single one that holds all the measures.
    fields.voices = {Voice(1, CowVector<Measure>(std::move(measures)))};
    return Staff(std::move(fields));
}

// At the default tempo of 60 a beat lasts exactly one second, which keeps expected times easy to
// read.
inline Score score(std::vector<Staff> staves, int tempo = 60) {
    Score result;
    result.staves = CowVector<Staff>(std::move(staves));
    result.tempo_bpm = tempo;
    return result;
}

inline Score score(std::vector<Measure> measures, int tempo = 60) {
    // Naming the vector type selects the overload for staves above.
    return score(std::vector<Staff>{staff(std::move(measures))}, tempo);
}

}  // namespace brevino::testing
