#include "core/braille/note_surroundings.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/braille/music_signs.h"

namespace brevino {
namespace {

// The slur and phrasing signs of every note of a voice.
void mark_slurs(const Voice& voice, BrailleProfile profile, Surroundings& out) {
    std::vector<const Note*> notes;
    for (const Measure& measure : voice.measures) {
        for (const Event& event : measure.events) {
            if (const Note* note = event.as_note()) {
                notes.push_back(note);
            }
        }
    }
    for (std::size_t first = 0; first < notes.size(); ++first) {
        if (!notes[first]->slur_start) {
            continue;
        }
        std::size_t last = first + 1;
        while (last < notes.size() && !notes[last]->slur_stop) {
            ++last;
        }
        if (last >= notes.size()) {
            break;
        }
        const std::size_t count = last - first + 1;
        if (count <= 4) {
            for (std::size_t i = first; i < last; ++i) {
                out[notes[i]->id].slur_after = true;
            }
        } else if (profile == BrailleProfile::GERMAN) {
            // A long slur doubled on its first note, single before its last.
            out[notes[first]->id].doubled_slur_after = true;
            out[notes[last - 1]->id].slur_after = true;
        } else {
            out[notes[first]->id].phrase_opens = true;
            out[notes[last]->id].phrase_closes = true;
        }
        first = last - 1;
    }
}

// Where a tie arrives, the pitches of the note it comes from.
void mark_ties(const Voice& voice, Surroundings& out) {
    const Note* previous = nullptr;
    for (const Measure& measure : voice.measures) {
        for (const Event& event : measure.events) {
            const Note* note = event.as_note();
            if (note == nullptr || note->is_grace()) {
                previous = note != nullptr ? previous : nullptr;
                continue;
            }
            if (note->tie_stop && previous != nullptr) {
                out[note->id].tied_from = previous->pitches;
            }
            previous = note;
        }
    }
}

// An articulation on four or more notes in a row is doubled on the first
// and written singly on the last.
void mark_articulation_runs(const Voice& voice, Surroundings& out) {
    std::vector<const Note*> notes;
    for (const Measure& measure : voice.measures) {
        for (const Event& event : measure.events) {
            if (const Note* note = event.as_note(); note != nullptr && !note->is_grace()) {
                notes.push_back(note);
            }
        }
    }
    const auto has = [](const Note* note, const std::string& name) {
        return std::find(note->articulations.begin(), note->articulations.end(), name) !=
               note->articulations.end();
    };
    for (std::size_t first = 0; first < notes.size(); ++first) {
        for (const std::string& name : notes[first]->articulations) {
            if (!is_doubling_articulation(name) || (first > 0 && has(notes[first - 1], name))) {
                continue;
            }
            std::size_t last = first;
            while (last + 1 < notes.size() && has(notes[last + 1], name)) {
                ++last;
            }
            if (last - first + 1 < 4) {
                continue;
            }
            out[notes[first]->id].articulation_repeats[name] = 2;
            for (std::size_t i = first + 1; i < last; ++i) {
                out[notes[i]->id].articulation_repeats[name] = 0;
            }
        }
    }
}

// The beat a grouping of short values may fill: a quarter in x/4, an
// eighth in x/8 with a numerator not divisible by three, a dotted quarter
// in compound meters, a half in x/2.
Fraction beat_of(const Measure& measure) {
    if (measure.denominator == 8 && measure.numerator % 3 == 0 && measure.numerator > 3) {
        return Fraction(3, 8);
    }
    return Fraction(1, measure.denominator);
}

// The value a beat from event `first` could be grouped in: the 16th or the
// 32nd of its first note (or, after a rest, of the note that follows).
std::optional<Duration> group_value(const std::vector<Event>& events, std::size_t first) {
    const std::size_t probe =
        events[first].is_rest() && first + 1 < events.size() ? first + 1 : first;
    const Duration value = events[probe].duration();
    if (value == Duration::SIXTEENTH || value == Duration::THIRTY_SECOND) {
        return value;
    }
    return std::nullopt;
}

// A beat of four or more plain 16ths (or 32nds), a rest allowed first,
// shows the true value on its first note only; the others are written in
// the eighth-note form.
void mark_short_value_groups(const Measure& measure, Surroundings& out) {
    const Fraction beat = beat_of(measure);
    const auto& events = measure.events;
    std::size_t i = 0;
    Fraction position(0);
    while (i < events.size()) {
        if (events[i].is_grace()) {
            ++i;
            continue;
        }
        // The events from here that fill exactly one beat, if all are plain
        // notes of one short value.
        const std::optional<Duration> value = group_value(events, i);
        std::size_t end = i;
        Fraction filled(0);
        bool plain = value.has_value() && position.numerator() * beat.denominator() %
                                                  (beat.numerator() * position.denominator()) ==
                                              0;
        while (end < events.size() && filled < beat) {
            const Event& event = events[end];
            if (event.is_grace() || event.duration() != value || event.dots() != 0 ||
                event.tuplet_actual() != event.tuplet_normal()) {
                plain = false;
            }
            filled += event.length();
            ++end;
        }
        // A group needs notes after its first event and is no rests but the first.
        for (std::size_t j = i + 1; j < end && plain; ++j) {
            plain = events[j].is_note();
        }
        if (plain && filled == beat && end - i >= 4) {
            for (std::size_t j = i + 1; j < end; ++j) {
                out[events[j].id()].grouped = true;
            }
            position += filled;
            i = end;
        } else {
            position += events[i].length();
            ++i;
        }
    }
}

std::u32string tuplet_sign(int actual, int normal) {
    if (actual == 3 && normal == 2) {
        return sign_cells(MusicSign::TRIPLET);
    }
    return sign_cells(MusicSign::TUPLET_PREFIX) + lower_digits(actual) +
           sign_cells(MusicSign::TUPLET_SUFFIX);
}

// The tuplet signs of a measure's events: on the first note of every group.
void mark_tuplets(const Measure& measure, Surroundings& out) {
    Fraction filled(0);
    Fraction span(0);
    std::pair<int, int> current{1, 1};
    const auto& events = measure.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        if (event.is_grace()) {
            continue;
        }
        const std::pair<int, int> ratio{event.tuplet_actual(), event.tuplet_normal()};
        if (ratio.first == ratio.second) {
            current = ratio;
            continue;
        }
        if (ratio != current || filled >= span) {
            // A group holds `actual` of the shortest written value in its run.
            Fraction shortest = fraction(events[i].duration());
            for (std::size_t j = i; j < events.size(); ++j) {
                if (events[j].tuplet_actual() != ratio.first ||
                    events[j].tuplet_normal() != ratio.second) {
                    break;
                }
                if (!events[j].is_grace()) {
                    shortest = std::min(shortest, fraction(events[j].duration()));
                }
            }
            span = shortest * Fraction(ratio.first);
            filled = Fraction(0);
            current = ratio;
            out[event.id()].tuplet_sign = tuplet_sign(ratio.first, ratio.second);
        }
        filled += event.length() * Fraction(ratio.first, ratio.second);
    }
}

}  // namespace

Surroundings staff_surroundings(const Staff& staff, BrailleProfile profile) {
    Surroundings out;
    for (const Voice& voice : staff.voices) {
        mark_slurs(voice, profile, out);
        mark_articulation_runs(voice, out);
        mark_ties(voice, out);
        for (const Measure& measure : voice.measures) {
            mark_tuplets(measure, out);
            mark_short_value_groups(measure, out);
        }
    }
    return out;
}

}  // namespace brevino
