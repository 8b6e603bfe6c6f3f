// Builders for the attachment, selection and deletion tests: reading one
// note back from the editor, a cursor with a focus token, and scores of
// several staves.
#pragma once

#include <string>
#include <vector>

#include "editor_test_support.h"

namespace brevino::testing {

inline const Event& event_at(const Editor& editor, int measure, int index, int voice = 0,
                             int staff = 0) {
    const Score& score = editor.score();
    return score.staves[static_cast<std::size_t>(staff)]
        .voices[static_cast<std::size_t>(voice)]
        .measures[static_cast<std::size_t>(measure)]
        .events[static_cast<std::size_t>(index)];
}

inline const Note& note_at(const Editor& editor, int measure, int index, int voice = 0,
                           int staff = 0) {
    return event_at(editor, measure, index, voice, staff).note();
}

inline Cursor focused(Cursor cursor, const std::string& token) {
    cursor.boundary_event = token;
    return cursor;
}

// A score of several one-voice staves holding the given measures.
inline Score staves_of(std::vector<std::vector<Measure>> staves) {
    Score score = Score::blank();
    score.staves.clear();
    for (std::size_t s = 0; s < staves.size(); ++s) {
        StaffFields fields;
        fields.number = static_cast<int>(s) + 1;
        fields.voices = {Voice(1, CowVector<Measure>(std::move(staves[s])))};
        score.staves.push_back(Staff(std::move(fields)));
    }
    return score;
}

inline Event with_fields(NoteFields fields) {
    return Event(Note(std::move(fields)));
}

}  // namespace brevino::testing
