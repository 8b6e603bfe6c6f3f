/*
 * Decides how the voices of a staff share a measure. Voices are first ranked once over the whole
 * staff by mean pitch, then filtered measure by measure to those with something printed. For the
 * voices chosen, the time in which the later ones print is measured, and the events of that time
 * or of the rest of the measure can be cut out as spans. Results point into the staff and measures
 * passed in, which must stay alive and unchanged.
 */
#include "core/braille/in_accords.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace brevino {
namespace {

// A note, or a rest print shows.
bool printed(const Event& event) {
    // The order matters: the rest is looked at only once the event is known not to be a note.
    return event.is_note() || !event.rest().hidden;
}

// True when an event of `measure` begins at `at`, or `at` is its end.
bool has_boundary(const Measure& measure, Fraction at) {
    // Events of lengths 1/4 and 1/2 have boundaries at 0, 1/4 and 3/4. Fractions are exact, so
    // equality is reliable here.
    Fraction position(0);
    for (const Event& event : measure.events) {
        if (position == at) {
            return true;
        }
        position += event.length();
    }
    return position == at;
}

// What print shows of a measure: a note, or a rest that is not silent time
// the print leaves blank.
bool has_printed_events(const Measure& measure) {
    return std::any_of(measure.events.begin(), measure.events.end(), printed);
}

// The mean pitch of a voice's notes in diatonic steps, or nothing for a
// voice of rests.
std::optional<double> mean_step(const Voice& voice) {
    static constexpr std::string_view kSteps = "cdefgab";
    double sum = 0;
    int count = 0;
    for (const Measure& measure : voice.measures) {
        for (const Event& event : measure.events) {
            if (const Note* note = event.as_note()) {
                for (const Pitch& pitch : note->pitches) {
                    // Each pitch of a chord counts separately, and accidentals are ignored: c4
                    // gives 28, g4 gives 32, and together they average 30.
                    sum += pitch.octave() * 7 + static_cast<int>(kSteps.find(pitch.step()));
                    ++count;
                }
            }
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    return sum / count;
}

}  // namespace

std::vector<const Voice*> reading_order(const Staff& staff, bool lower_first) {
    using Placed = std::pair<const Voice*, std::optional<double>>;
    std::vector<Placed> voices;
    for (const Voice& voice : staff.voices) {
        voices.emplace_back(&voice, mean_step(voice));
    }
    // Voices without notes compare equal to one another and after all others. The stable sort
    // leaves equal voices in staff order, so the result is the same on every run.
    std::stable_sort(voices.begin(), voices.end(), [lower_first](const Placed& a, const Placed& b) {
        if (!a.second || !b.second) {
            return a.second.has_value() && !b.second.has_value();
        }
        const double first = *a.second;
        const double second = *b.second;
        return lower_first ? first < second : first > second;
    });
    std::vector<const Voice*> out;
    for (const Placed& voice : voices) {
        out.push_back(voice.first);
    }
    return out;
}

std::vector<const Voice*> written_voices(const Staff& staff, const std::vector<const Voice*>& order,
                                         std::size_t index) {
    std::vector<const Voice*> out;
    for (const Voice* voice : order) {
        // Voices may differ in their number of measures; one that is too short is passed over.
        if (index < voice->measures.size() && has_printed_events(voice->measures[index])) {
            out.push_back(voice);
        }
    }
    // Keeps a measure of nothing but hidden rests from vanishing: the first voice still stands for
    // it.
    if (out.empty() && !staff.voices.empty() && index < staff.voices.front().measures.size()) {
        out.push_back(&staff.voices.front());
    }
    return out;
}

std::optional<MeasureStretch> part_measure_stretch(std::span<const Measure* const> voices) {
    if (voices.size() < 2) {
        return std::nullopt;
    }
    // The longest voice sets the measure's length, so an incomplete later voice can still count as
    // a part of it.
    Fraction length(0);
    for (const Measure* voice : voices) {
        length = std::max(length, voice->used());
    }
    std::optional<MeasureStretch> stretch;
    // The first voice is left out because it runs through the whole measure; only what the others
    // print sets the stretch.
    for (const Measure* voice : voices.subspan(1)) {
        Fraction position(0);
        for (const Event& event : voice->events) {
            const Fraction next = position + event.length();
            if (printed(event)) {
                if (!stretch) {
                    stretch = MeasureStretch{position, next};
                }
                stretch->start = std::min(stretch->start, position);
                stretch->end = std::max(stretch->end, next);
            }
            position = next;
        }
    }
    // With a hidden rest of 1/2 and then a printed note of 1/2, the stretch is 1/2 to 1. One that
    // covers the whole length is no part-measure stretch.
    if (!stretch || (stretch->start == Fraction(0) && stretch->end >= length)) {
        return std::nullopt;
    }
    // A voice holding one note across either end could not be divided there, so a single such
    // voice rules the stretch out.
    for (const Measure* voice : voices) {
        if (!has_boundary(*voice, stretch->start) || !has_boundary(*voice, stretch->end)) {
            return std::nullopt;
        }
    }
    return stretch;
}

std::span<const Event> events_in(const Measure& measure, Fraction start, Fraction end) {
    std::size_t first = measure.events.size();
    std::size_t last = measure.events.size();
    Fraction position(0);
    for (std::size_t i = 0; i < measure.events.size(); ++i) {
        // Takes the first event at or after `start`, so an event already sounding at `start` is
        // left out. If none begins there, `first` stays at the end and the span is empty.
        if (first == measure.events.size() && position >= start) {
            first = i;
        }
        if (position >= end) {
            last = i;
            break;
        }
        position += measure.events[i].length();
    }
    // Matters when `end` lies before `start`: without it the unsigned subtraction below would
    // wrap.
    first = std::min(first, last);
    return std::span<const Event>(measure.events).subspan(first, last - first);
}

}  // namespace brevino
