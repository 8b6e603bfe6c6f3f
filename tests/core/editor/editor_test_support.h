// Small builders and a compact text form of voices for the editor tests.
//
// `describe` writes a voice as measures separated by " | ", each event as
// pitches joined by "+" (or "r" for a rest), a value letter (x 64th, t 32nd,
// s 16th, e eighth, q quarter, h half, w whole, B breve, L longa), "." when
// dotted, "/3:2" for a tuplet, "~" before a tied-to note and after a tying one.
#pragma once

#include <string>
#include <vector>

#include "core/editor/editor.h"

namespace brevino::testing {

inline char value_letter(Duration duration) {
    constexpr char kLetters[] = "xtseqhwBL";
    return kLetters[static_cast<int>(duration)];
}

inline std::string describe(const Event& event) {
    std::string text;
    if (const Note* note = event.as_note()) {
        if (note->tie_stop) {
            text += "~";
        }
        for (std::size_t i = 0; i < note->pitches.size(); ++i) {
            const Pitch& pitch = note->pitches[i];
            text += (i > 0 ? "+" : "") + std::string(1, pitch.step()) +
                    std::string(pitch.accidental() > 0 ? pitch.accidental() : 0, '#') +
                    std::string(pitch.accidental() < 0 ? -pitch.accidental() : 0, 'b') +
                    std::to_string(pitch.octave());
        }
    } else {
        text += "r";
    }
    text += value_letter(event.duration());
    if (event.dotted()) {
        text += ".";
    }
    if (event.tuplet_actual() != 1 || event.tuplet_normal() != 1) {
        text += "/" + std::to_string(event.tuplet_actual()) + ":" +
                std::to_string(event.tuplet_normal());
    }
    if (const Note* note = event.as_note(); note && note->tie_start) {
        text += "~";
    }
    return text;
}

inline std::string describe(const Measure& measure) {
    std::string text;
    for (const Event& event : measure.events) {
        text += (text.empty() ? "" : " ") + describe(event);
    }
    return text;
}

inline std::string describe(const Voice& voice) {
    std::string text;
    const CowVector<Measure>& measures = voice.measures;
    for (std::size_t i = 0; i < measures.size(); ++i) {
        text += (i > 0 ? " | " : "") + describe(measures[i]);
    }
    return text;
}

inline Event note(Duration duration, const std::string& step = "c", int octave = 4,
                  bool dotted = false) {
    return Event(Note({Pitch(step, octave)}, duration, dotted));
}

inline Event quarter(const std::string& step = "c", int octave = 4) {
    return note(Duration::QUARTER, step, octave);
}

inline Event rest(Duration duration) {
    return Event(Rest(duration));
}

inline Measure measure_of(std::vector<Event> events, int numerator = 4, int denominator = 4) {
    Measure measure;
    measure.events = std::move(events);
    measure.numerator = numerator;
    measure.denominator = denominator;
    return measure;
}

// A one-staff score whose voices hold the given measures.
inline Score score_of(std::vector<std::vector<Measure>> voices) {
    Score score = Score::blank();
    Staff& staff = score.staves[0];
    staff.voices.clear();
    for (std::size_t v = 0; v < voices.size(); ++v) {
        staff.voices.push_back(
            Voice(static_cast<int>(v) + 1, CowVector<Measure>(std::move(voices[v]))));
    }
    return score;
}

inline Cursor at_place(int measure, int insertion_index, int voice = 0, int staff = 0) {
    Cursor cursor;
    cursor.staff = staff;
    cursor.voice = voice;
    cursor.measure = measure;
    cursor.insertion_index = insertion_index;
    return cursor;
}

}  // namespace brevino::testing
