// Pitches and their chromatic arithmetic.
#pragma once

#include <compare>
#include <functional>
#include <string>
#include <string_view>

namespace brevino {

// An immutable written pitch: a note letter, an octave (4 starts at middle C)
// and an accidental (-2 double flat to 2 double sharp). Ordered field by field.
class Pitch {
public:
    // Validates in the order step, octave, accidental and throws
    // std::invalid_argument "Invalid pitch step: {step}", "Octave must be
    // between 0 and 9" or "Accidental must be between double-flat and
    // double-sharp". The step is one letter a to g in either case.
    explicit Pitch(std::string_view step, int octave = 4, int accidental = 0);
    explicit Pitch(char step, int octave = 4, int accidental = 0);

    char step() const { return step_; }
    int octave() const { return octave_; }
    int accidental() const { return accidental_; }

    // (octave + 1) * 12 + class(step) + accidental, so c4 is 60.
    int midi_key() const;

    friend bool operator==(const Pitch&, const Pitch&) = default;
    friend auto operator<=>(const Pitch&, const Pitch&) = default;

private:
    char step_;
    int octave_;
    int accidental_;
};

// The pitch class of a step letter: c 0, d 2, e 4, f 5, g 7, a 9, b 11.
int step_class(char step);

// `pitch` moved by `semitones`, spelled with sharps only; the key number is
// clamped to 12..131 (octaves 0 to 9) instead of being refused.
Pitch transpose_pitch(const Pitch& pitch, int semitones);

}  // namespace brevino

template <>
struct std::hash<brevino::Pitch> {
    std::size_t operator()(const brevino::Pitch& pitch) const noexcept {
        return std::hash<int>{}(pitch.step() * 1000 + pitch.octave() * 10 + pitch.accidental() + 2);
    }
};
