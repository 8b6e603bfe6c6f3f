/*
 * Checks and builds pitches and converts between the written form and key numbers. Transposing
 * goes through the key number, so the original spelling is lost even for a move of 0 semitones: d
 * flat comes back as c sharp.
 */
#include "core/model/pitch.h"

#include <algorithm>
#include <stdexcept>

namespace brevino {
namespace {

char lower_step(std::string_view step) {
    if (step.size() == 1) {
        // The cast matters because std::tolower is undefined for negative char values.
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(step[0])));
        if (letter >= 'a' && letter <= 'g') {
            return letter;
        }
    }
    throw std::invalid_argument("Invalid pitch step: " + std::string(step));
}

}  // namespace

// The step is checked in the initialiser list, before the body runs, which is why its error comes
// first.
Pitch::Pitch(std::string_view step, int octave, int accidental) : step_(lower_step(step)), octave_(octave), accidental_(accidental) {
    if (octave < 0 || octave > 9) {
        throw std::invalid_argument("Octave must be between 0 and 9");
    }
    if (accidental < -2 || accidental > 2) {
        throw std::invalid_argument("Accidental must be between double-flat and double-sharp");
    }
}

Pitch::Pitch(char step, int octave, int accidental) : Pitch(std::string_view(&step, 1), octave, accidental) {}

int step_class(char step) {
    switch (step) {
        case 'c': return 0;
        case 'd': return 2;
        case 'e': return 4;
        case 'f': return 5;
        case 'g': return 7;
        case 'a': return 9;
        case 'b': return 11;
        default: throw std::invalid_argument("Invalid pitch step: " + std::string(1, step));
    }
}

int Pitch::midi_key() const { return (octave_ + 1) * 12 + step_class(step_) + accidental_; }

Pitch transpose_pitch(const Pitch& pitch, int semitones) {
    static constexpr char kSteps[12] = {'c', 'c', 'd', 'd', 'e', 'f', 'f', 'g', 'g', 'a', 'a', 'b'};
    static constexpr int kSharps[12] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
    // The clamp keeps key / 12 - 1 within octaves 0 to 9, so the constructor accepts the result.
    // For c4 up 1, key 61 gives index 1 and octave 4: c sharp 4.
    const int key = std::clamp(pitch.midi_key() + semitones, 12, 131);
    return Pitch(kSteps[key % 12], key / 12 - 1, kSharps[key % 12]);
}

}  // namespace brevino
