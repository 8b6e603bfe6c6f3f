/*
 * Expresses exact lengths as plain and dotted values and cuts events along them. decompose does
 * the arithmetic for both notes and rests, and its callers differ in the exception they throw when
 * a length has no such form. _split_event decomposes the two sides separately and lets
 * _event_fragments build all the pieces in one pass.
 */
#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/editor/editor.h"
#include "core/model/identifiers.h"

namespace brevino {
namespace {

// The 18 plain and dotted values, largest first (no two are equal).
const std::array<DurationPart, 18>& candidates() {
    static const std::array<DurationPart, 18> sorted = [] {
        std::array<DurationPart, 18> parts{};
        std::size_t i = 0;
        for (Duration duration : ALL_DURATIONS) {
            parts[i++] = {duration, false};
            parts[i++] = {duration, true};
        }
        // Dotted values fall between plain ones, as 3/8 does between 1/4 and 1/2, so the list must
        // be sorted for the first fit in decompose to be the largest.
        std::sort(parts.begin(), parts.end(), [](const DurationPart& a, const DurationPart& b) {
            return a.value() > b.value();
        });
        return parts;
    }();
    return sorted;
}

// The greedy decomposition, or nothing when the length has none.
std::optional<std::vector<DurationPart>> decompose(Fraction remaining) {
    std::vector<DurationPart> parts;
    // Takes the largest value that fits until nothing remains: 5/8 gives 1/2 and then 1/8. A
    // length of 1/3 leaves ever smaller remainders until no value fits, which gives nothing. Zero
    // or a negative length gives an empty list, not a failure.
    while (remaining > 0) {
        const auto& all = candidates();
        const auto fit = std::find_if(all.begin(), all.end(), [&](const DurationPart& part) {
            return part.value() <= remaining;
        });
        if (fit == all.end()) {
            return std::nullopt;
        }
        parts.push_back(*fit);
        remaining -= fit->value();
    }
    return parts;
}

}  // namespace

Fraction DurationPart::value() const {
    return dotted ? fraction(duration) * Fraction(3, 2) : fraction(duration);
}

std::vector<DurationPart> Editor::_duration_parts(const Fraction& length) {
    auto parts = decompose(length);
    if (!parts) {
        // packed_stretch catches this type and then moves the event on in one piece.
        throw MeasureOverflow();
    }
    return std::move(*parts);
}

std::vector<Event> Editor::_measure_rests(const Fraction& length) {
    const auto parts = decompose(length);
    if (!parts) {
        throw std::invalid_argument("Cannot represent measure capacity " + length.str() +
                                    " with rests");
    }
    std::vector<Event> rests;
    for (const DurationPart& part : *parts) {
        rests.emplace_back(Rest(part.duration, part.dotted));
    }
    return rests;
}

std::vector<Event> Editor::_event_fragments(const Event& event,
                                            const std::vector<DurationPart>& parts) {
    std::vector<Event> fragments;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool first = i == 0;
        const bool last = i + 1 == parts.size();
        // The first fragment keeps the identifier, so a lookup by it still finds the event's
        // start; the others need their own to stay distinct.
        const std::string id = first ? event.id() : new_id();
        if (event.is_rest()) {
            RestFields rest;
            rest.duration = parts[i].duration;
            rest.dotted = parts[i].dotted;
            rest.id = id;
            if (first) {
                rest.clef_before = event.rest().clef_before;
            }
            fragments.emplace_back(Rest(std::move(rest)));
            continue;
        }
        const Note& note = event.note();
        NoteFields fields;
        fields.pitches = note.pitches;
        fields.duration = parts[i].duration;
        fields.dotted = parts[i].dotted;
        fields.id = id;
        // These belong to the note's onset, so copying them to later fragments would repeat them.
        // With a single part, first and last are both true.
        if (first) {
            fields.articulations = note.articulations;
            set_lyric_lines(fields, lyric_lines(note));
            fields.dynamics = note.dynamics;
            fields.chord_symbol = note.chord_symbol;
            fields.more_chord_symbols = note.more_chord_symbols;
            fields.text = note.text;
            fields.more_texts = note.more_texts;
            fields.octave_shift_start = note.octave_shift_start;
            fields.pedal_start = note.pedal_start;
            fields.hairpin_start = note.hairpin_start;
            fields.fingering = note.fingering;
            fields.slur_start = note.slur_start;
            // A clef change stands before the first fragment only.
            fields.clef_before = note.clef_before;
        }
        set_fragment_ends(fields, note, first, last);
        fragments.emplace_back(Note(std::move(fields)));
    }
    return fragments;
}

// Requires left_length between 0 and the event's length; beyond that the remainder is negative and
// the right side comes out empty without an exception. A 1/2 note split at 3/8 gives a dotted
// quarter and an eighth.
std::pair<std::vector<Event>, std::vector<Event>> Editor::_split_event(
    const Event& event, const Fraction& left_length) {
    std::vector<DurationPart> parts = _duration_parts(left_length);
    // Taken before the right parts are appended, as it marks where the two sides meet.
    const std::size_t left_count = parts.size();
    const std::vector<DurationPart> right = _duration_parts(event.length() - left_length);
    parts.insert(parts.end(), right.begin(), right.end());
    // Built together, so the right side starts as a continuation with a new identifier and without
    // the onset's markings.
    std::vector<Event> fragments = _event_fragments(event, parts);
    std::vector<Event> right_fragments(fragments.begin() + static_cast<std::ptrdiff_t>(left_count),
                                       fragments.end());
    fragments.erase(fragments.begin() + static_cast<std::ptrdiff_t>(left_count), fragments.end());
    return {std::move(fragments), std::move(right_fragments)};
}

}  // namespace brevino
