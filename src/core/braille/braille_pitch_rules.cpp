/*
 * Works in diatonic numbers, seven to the octave counted from c, so that finding an octave or
 * stepping an interval is plain integer arithmetic. Accidentals stay outside these numbers and are
 * supplied separately, from the key or by the caller.
 */
#include "core/braille/braille_pitch_rules.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace brevino {
namespace {

constexpr std::string_view kSteps = "cdefgab";

}  // namespace

int diatonic_number(char step, int octave) {
    return octave * 7 + static_cast<int>(kSteps.find(step));
}

Pitch pitch_of_diatonic(int number, int accidental) {
    // Clamped to c0 through b9, so division and remainder never see a negative number.
    const int clamped = std::clamp(number, 0, 9 * 7 + 6);
    return Pitch(kSteps[static_cast<std::size_t>(clamped % 7)], clamped / 7, accidental);
}

int nearest_octave(const Pitch& previous, char step) {
    const int from = diatonic_number(previous.step(), previous.octave());
    int best = previous.octave();
    int best_distance = 100;
    for (int octave = previous.octave() - 1; octave <= previous.octave() + 1; ++octave) {
        const int distance = std::abs(diatonic_number(step, octave) - from);
        if (distance < best_distance) {
            best_distance = distance;
            best = octave;
        }
    }
    // After b4 (34), c5 is 35, one step off, so c takes octave 5; f4 is three steps off, so f
    // stays in octave 4.
    return std::clamp(best_distance <= 2 ? best : previous.octave(), 0, 9);
}

int key_accidental(char step, int fifths) {
    static constexpr std::string_view kSharpOrder = "fcgdaeb";
    const int place = static_cast<int>(kSharpOrder.find(step));
    if (fifths > 0 && place < fifths) {
        return 1;
    }
    // Flats come in the reverse of the sharp order: with `fifths` -2, b (0 < 2) and e (1 < 2) are
    // flat, a (2 < 2) is not.
    if (fifths < 0 && 6 - place < -fifths) {
        return -1;
    }
    return 0;
}

int interval_target(int written, int neighbour, int distance, bool upward) {
    const int direction = upward ? 1 : -1;
    int target = written + direction * distance;
    // Compound intervals: written 35, a third up is 37; with the neighbour at 39 it becomes 44.
    while (direction * (target - neighbour) <= 0) {
        target += direction * 7;
    }
    return target;
}

}  // namespace brevino
