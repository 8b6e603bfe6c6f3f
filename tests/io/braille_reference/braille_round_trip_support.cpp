/*
 * Turns a score into one line of text per staff and measure, with the time signature, the key in
 * force and the voices that are shown, so that scores can be compared as plain text. Measures are
 * described voice by voice, voices by their events and notes by their sorted pitches. Details that
 * do not matter here, such as the order in which a chord was entered or the values of rests in a
 * measure of rests, are evened out on the way.
 */
#include "braille_reference/braille_round_trip_support.h"

#include <algorithm>

namespace brevino::testing {
namespace {

// Step, octave and then one sign per semitone: F in octave 4 gives "F4##" for an accidental of 2,
// "F4b" for -1 and "F4" for 0. The sign is tested first so that a negative count is never
// converted to an unsigned size.
std::string pitch_text(const Pitch& pitch) {
    return std::string(1, pitch.step()) + std::to_string(pitch.octave()) +
           (pitch.accidental() > 0 ? std::string(static_cast<std::size_t>(pitch.accidental()), '#')
                                   : std::string(static_cast<std::size_t>(-pitch.accidental()), 'b'));
}

std::string event_text(const Event& event) {
    std::string out;
    if (const Note* note = event.as_note()) {
        std::vector<Pitch> pitches = note->pitches;
        // Sorts a copy by sounding height, so chords entered in a different order give the same
        // text.
        std::sort(pitches.begin(), pitches.end(),
                  [](const Pitch& a, const Pitch& b) { return a.midi_key() < b.midi_key(); });
        for (const Pitch& pitch : pitches) {
            out += pitch_text(pitch) + ".";
        }
        out += note->is_grace() ? "grace" : "";
        out += note->tie_start ? "~" : "";
    } else {
        out += "r";
    }
    out += ":" + event.written_length().str();
    // A ratio of 3 to 2 adds "t3"; equal numbers mean no tuplet and add nothing.
    if (event.tuplet_actual() != event.tuplet_normal()) {
        out += "t" + std::to_string(event.tuplet_actual());
    }
    return out;
}

// A voice print shows in the measure: a note, or a rest that is not silent.
bool shown(const Measure& measure) {
    return std::any_of(measure.events.begin(), measure.events.end(), [](const Event& event) {
        return event.is_note() || !event.rest().hidden;
    });
}

// A measure that holds nothing but rests, whatever their values.
bool only_rests(const Measure& measure) {
    // Also true for a measure without events, but the caller has already skipped such a measure
    // through shown().
    return std::all_of(measure.events.begin(), measure.events.end(),
                       [](const Event& event) { return event.is_rest(); });
}

}  // namespace

std::vector<std::string> braille_music_lines(const Score& score) {
    std::vector<std::string> out;
    for (std::size_t s = 0; s < score.staves.size(); ++s) {
        const Staff& staff = score.staves[s];
        int key = staff.key_signature;
        // The first voice sets the number of measures as well as their time and key signatures, so
        // a staff needs at least one voice.
        const std::size_t count = staff.voices.front().measures.size();
        for (std::size_t m = 0; m < count; ++m) {
            const Measure& grid = staff.voices.front().measures[m];
            // A change stays in force until the next one: a key set in measure 3 is still printed
            // for measure 4.
            key = grid.key_signature_change.value_or(key);
            // Indexes are printed from 1, so a lone voice of rests gives "staff 1 measure 1 | 4/4
            // key 0 | [rest]".
            std::string line = "staff " + std::to_string(s + 1) + " measure " +
                               std::to_string(m + 1) + " | " + std::to_string(grid.numerator) +
                               "/" + std::to_string(grid.denominator) + " key " +
                               std::to_string(key) + " |";
            std::vector<std::string> voices;
            for (const Voice& voice : staff.voices) {
                // The length is tested first because a voice may have fewer measures than the
                // first one.
                if (m >= voice.measures.size() || !shown(voice.measures[m])) {
                    continue;
                }
                const Measure& measure = voice.measures[m];
                std::string text;
                if (only_rests(measure)) {
                    text = "rest";
                } else {
                    for (const Event& event : measure.events) {
                        text += " " + event_text(event);
                    }
                }
                voices.push_back(text);
            }
            // A voice of rests only beside music is left out by braille.
            if (voices.size() > 1) {
                // Cannot remove music, since the text of a voice with notes begins with a space
                // and so never equals "rest".
                std::erase(voices, "rest");
            }
            for (const std::string& voice : voices) {
                line += " [" + voice + "]";
            }
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace brevino::testing
