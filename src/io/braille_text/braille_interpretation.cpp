/*
 * Turns the tokens of one hand of one measure into score events. read_hand asks exact_reading for
 * values that fill the capacity and passes them to reading_to_events; without such a reading it
 * falls back to lenient_events, which picks fixed values itself. Both paths build notes and rests
 * through token_event but place octaves differently: the first follows the previous note, the
 * second uses the note's sign or the hand's default.
 */
#include "io/braille_text/braille_interpretation.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace brevino {
namespace {

char step_at(int index) {
    // The second modulo brings negative indexes into range: -1 % 7 is -1, then (-1 + 7) % 7 gives
    // 6, which is b.
    return "cdefgab"[((index % 7) + 7) % 7];
}
int step_index(char step) {
    return static_cast<int>(std::string_view("cdefgab").find(step));
}

std::vector<Pitch> chord_pitches(const BrailleToken& token, int octave, BrailleHand hand) {
    const char step = *token.step;
    std::vector<Pitch> pitches{Pitch(step, octave, token.accidental.value_or(0))};
    // Pitches are counted in steps from c of octave 0, so intervals cross octaves by plain
    // arithmetic. In the right hand c5 is 35 and an interval of 2 steps gives 33, which is a4; in
    // the left hand c3 is 21 and gives 23, which is e3.
    const int base = octave * 7 + step_index(step);
    for (const BrailleInterval& interval : token.intervals) {
        const int index =
            hand == BrailleHand::RIGHT ? base - interval.steps : base + interval.steps;
        // An explicit octave sign replaces the computed octave but not the step letter. An index
        // below zero counts as octave -1, which the clamp raises to 0.
        const int own_octave = interval.octave.value_or(index >= 0 ? index / 7 : -1);
        pitches.emplace_back(step_at(index), std::clamp(own_octave, 0, 9), interval.accidental);
    }
    return pitches;
}

Event token_event(const BrailleToken& token, Duration value, int octave, BrailleHand hand) {
    if (!token.is_note()) {
        RestFields rest;
        rest.duration = value;
        rest.dotted = token.dotted;
        rest.double_dotted = token.double_dotted;
        rest.tuplet_actual = token.tuplet_actual;
        rest.tuplet_normal = token.tuplet_normal;
        return Rest(std::move(rest));
    }
    NoteFields fields;
    fields.tuplet_actual = token.tuplet_actual;
    fields.tuplet_normal = token.tuplet_normal;
    fields.pitches = chord_pitches(token, octave, hand);
    fields.duration = value;
    fields.dotted = token.dotted;
    fields.double_dotted = token.double_dotted;
    fields.grace = token.grace;
    fields.tie_start = token.tie_start;
    return Note(std::move(fields));
}

int default_octave(BrailleHand hand) {
    return hand == BrailleHand::RIGHT ? 5 : 3;
}

// The octave of a note without an octave sign: the previous note's, moved
// when the step crosses the octave boundary between b and c by a small step.
int nearest_octave(const Pitch& previous, char step) {
    // Just the letters decide: b4 followed by c gives c5, c5 followed by a gives a4, while g4
    // followed by c stays in octave 4.
    const char from = previous.step();
    int octave = previous.octave();
    if (((from == 'a' || from == 'b') && step == 'c') || (from == 'b' && step == 'd')) {
        ++octave;
    } else if (((from == 'c' || from == 'd') && step == 'b') || (from == 'c' && step == 'a')) {
        --octave;
    }
    return std::clamp(octave, 0, 9);
}

}  // namespace

Duration family_large_value(BrailleFamily family) {
    switch (family) {
        case BrailleFamily::WHOLE:
            return Duration::WHOLE;
        case BrailleFamily::HALF:
            return Duration::HALF;
        case BrailleFamily::QUARTER:
            return Duration::QUARTER;
        case BrailleFamily::EIGHTH:
            return Duration::EIGHTH;
    }
    return Duration::QUARTER;
}

Duration family_small_value(BrailleFamily family) {
    switch (family) {
        case BrailleFamily::WHOLE:
            return Duration::SIXTEENTH;
        case BrailleFamily::HALF:
            return Duration::THIRTY_SECOND;
        case BrailleFamily::QUARTER:
        case BrailleFamily::EIGHTH:
            return Duration::SIXTY_FOURTH;
    }
    return Duration::SIXTY_FOURTH;
}

Duration grace_value(BrailleFamily family) {
    return family == BrailleFamily::EIGHTH || family == BrailleFamily::QUARTER
               ? family_large_value(family)
               : family_small_value(family);
}

std::vector<Event> reading_to_events(const std::vector<ReadToken>& reading, BrailleHand hand) {
    std::vector<Event> events;
    events.reserve(reading.size());
    // Rests leave this alone, so a note after a rest is still placed from the last note before it;
    // a chord counts through its first pitch.
    std::optional<Pitch> previous;
    for (const ReadToken& read : reading) {
        const BrailleToken& token = *read.token;
        int octave = default_octave(hand);
        if (token.is_note()) {
            if (token.octave) {
                octave = *token.octave;
            } else if (previous) {
                octave = nearest_octave(*previous, *token.step);
            }
        }
        Event event = token_event(token, read.value, octave, hand);
        if (const Note* note = event.as_note()) {
            previous = note->pitches.front();
        }
        events.push_back(std::move(event));
    }
    return events;
}

std::vector<Event> lenient_events(const std::vector<BrailleToken>& tokens, const Fraction& capacity,
                                  BrailleHand hand) {
    std::vector<Event> events;
    Fraction used;
    for (const BrailleToken& token : tokens) {
        if (token.optional) {
            continue;
        }
        const int octave = token.octave.value_or(default_octave(hand));
        // Grace notes take no time, so they are added without touching `used`, even when the
        // measure is full.
        if (!token.grace.empty()) {
            events.push_back(token_event(token, grace_value(token.family), octave, hand));
            continue;
        }
        const Duration value = token.family == BrailleFamily::EIGHTH
                                   ? Duration::EIGHTH
                                   : family_small_value(token.family);
        const Fraction length = event_length(value, token.dotted, token.tuplet_actual,
                                             token.tuplet_normal, token.double_dotted);
        // A token that would overflow is dropped, but the loop goes on, so a later, shorter token
        // can still fit.
        if (used + length <= capacity) {
            used += length;
            events.push_back(token_event(token, value, octave, hand));
        }
    }
    Fraction left = capacity - used;
    // A dotted 64th lasts 3/128, so an odd number of them can leave a remainder that rests down to
    // 1/64 cannot fill. Dropping the dot of the last one gives back a third of its length: in a
    // 4/4 measure with one such note, 125/128 left becomes 126/128, or 63/64.
    if (left.denominator() == 128 && left.numerator() % 2 != 0) {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->duration() == Duration::SIXTY_FOURTH && it->dotted()) {
                left += it->length() / 3;
                if (const Note* note = it->as_note()) {
                    Note plain = *note;
                    plain.dotted = false;
                    *it = Event(std::move(plain));
                } else {
                    Rest plain = it->rest();
                    plain.dotted = false;
                    *it = Event(std::move(plain));
                }
                break;
            }
        }
    }
    // Largest first, repeating a value while it fits: 3/4 becomes a half and a quarter rest, an
    // empty 4/4 measure two half rests.
    for (const Duration value :
         {Duration::HALF, Duration::QUARTER, Duration::EIGHTH, Duration::SIXTEENTH,
          Duration::THIRTY_SECOND, Duration::SIXTY_FOURTH}) {
        while (left >= fraction(value)) {
            events.emplace_back(Rest(value));
            left -= fraction(value);
        }
    }
    return events;
}

std::vector<Event> read_hand(const std::vector<BrailleToken>& tokens, const Fraction& capacity,
                             BrailleHand hand) {
    // The reading holds pointers into `tokens`, which must stay alive and unmoved until the events
    // are built.
    if (const auto reading = exact_reading(tokens, capacity)) {
        return reading_to_events(*reading, hand);
    }
    return lenient_events(tokens, capacity, hand);
}

}  // namespace brevino
