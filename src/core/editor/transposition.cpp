#include <utility>

#include "core/editor/editor.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// Rounds towards minus infinity, so that keys below 0 land in octave -1 or lower.
int floor_div(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

std::optional<Pitch> Editor::_transpose_pitch(const Pitch& pitch, int semitones) {
    struct Spelling {
        char step;
        int accidental;
    };
    static constexpr Spelling kSharps[12] = {{'c', 0}, {'c', 1}, {'d', 0}, {'d', 1},
                                             {'e', 0}, {'f', 0}, {'f', 1}, {'g', 0},
                                             {'g', 1}, {'a', 0}, {'a', 1}, {'b', 0}};
    const int key = pitch.midi_key() + semitones;
    const int octave = floor_div(key, 12) - 1;
    if (octave < 0 || octave > 9) {
        return std::nullopt;
    }
    const Spelling& spelling = kSharps[key - floor_div(key, 12) * 12];
    return Pitch(spelling.step, octave, spelling.accidental);
}

int Editor::transpose_selection(int semitones) {
    Transaction transaction(*this);
    std::vector<std::pair<ScoreLocation, Note>> changed = _selected_notes();
    if (changed.empty()) {
        throw EditorError("selection_notes_required");
    }
    // Every pitch is checked before the first note is written.
    for (auto& [where, note] : changed) {
        for (Pitch& pitch : note.pitches) {
            const std::optional<Pitch> moved = _transpose_pitch(pitch, semitones);
            if (!moved) {
                throw EditorError("transpose_out_of_range");
            }
            pitch = *moved;
        }
        // The tied tones of a chord move with it (they are tones of the chord,
        // so they are in range).
        for (std::vector<Pitch>* tones : {&note.tie_start_pitches, &note.tie_stop_pitches}) {
            for (Pitch& pitch : *tones) {
                pitch = _transpose_pitch(pitch, semitones).value_or(pitch);
            }
        }
    }

    _checkpoint();
    // Locations come in score order, so each voice is made writable once.
    Voice* voice = nullptr;
    VoiceAddress current;
    for (auto& [where, note] : changed) {
        if (voice == nullptr || where.voice != current) {
            voice = &_writable_voice(where.voice.staff, where.voice.voice);
            current = where.voice;
        }
        // Building the event merges pitches that now coincide.
        voice->measures[at(where.event.measure)].events[at(where.event.index)] =
            Event(std::move(note));
    }
    // A tie to a note outside the selection no longer joins equal pitches.
    std::optional<VoiceAddress> repaired;
    for (const auto& [where, note] : changed) {
        if (where.voice != repaired) {
            _repair_spanners(where.voice);
            repaired = where.voice;
        }
    }
    return static_cast<int>(changed.size());
}

}  // namespace brevino
