/*
 * Counts how many measures of one score have the same notes in another by turning each measure
 * into sorted text and comparing the strings. same_measures walks the staves and measures of the
 * expected score and asks measure_notes for both sides.
 */
#include "braille_reference/score_measures.h"

#include <algorithm>
#include <vector>

namespace brevino::testing {

std::string measure_notes(const Staff& staff, std::size_t index) {
    std::vector<std::string> lines;
    for (const Voice& voice : staff.voices) {
        if (index >= voice.measures.size()) {
            continue;
        }
        Fraction onset(0);
        for (const Event& event : voice.measures[index].events) {
            if (const Note* note = event.as_note()) {
                for (const Pitch& pitch : note->pitches) {
                    lines.push_back(onset.str() + " " + std::to_string(pitch.midi_key()) + " " +
                                    (note->is_grace() ? std::string("grace")
                                                      : note->written_length().str()));
                }
            }
            // Rests advance the onset too, though they add no line of their own.
            onset += event.length();
        }
    }
    // Sorting as text removes the voice order, so notes divided differently among voices still
    // compare equal.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\n";
    }
    return out;
}

MeasureTally same_measures(const Score& expected, const Score& actual) {
    MeasureTally tally;
    for (std::size_t s = 0; s < expected.staves.size(); ++s) {
        const Staff& staff = expected.staves[s];
        // The first voice sets the count, so an expected staff needs at least one voice.
        const std::size_t count = staff.voices.front().measures.size();
        for (std::size_t m = 0; m < count; ++m) {
            ++tally.total;
            if (s < actual.staves.size() &&
                measure_notes(staff, m) == measure_notes(actual.staves[s], m)) {
                ++tally.same;
            }
        }
    }
    return tally;
}

}  // namespace brevino::testing
