/*
 * Enters notes and rests at the cursor from the pending input settings (duration, dot, accidental,
 * tuplet). The two public calls build an event and hand it to _insert_event, which either splices
 * it in and lets the later music reflow, or passes it to _overwrite_event, which replaces events
 * inside the measure. In chord mode a pitch may instead be toggled in a nearby note, and then no
 * event is inserted. Changes to the music are followed by upkeep: a full last measure gets a
 * successor, the other voices receive added measures, spanners are repaired and the final barline
 * is normalized.
 */
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/editor/editor.h"
#include "core/model/clef_changes.h"

namespace brevino {
namespace {

// A negative index would wrap to a huge value, so callers must pass zero or more.
std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// True for an empty list as well, which is why _insert_event tests for emptiness separately.
bool all_rests(const std::vector<Event>& events) {
    return std::all_of(events.begin(), events.end(), [](const Event& e) { return e.is_rest(); });
}

// Adds up the lengths of the events before `index`, so index 0 gives the start of the measure.
// `index` must not exceed the number of events.
Fraction offset_of(const Measure& measure, int index) {
    Fraction offset;
    for (std::size_t k = 0; k < at(index); ++k) {
        offset += measure.events[k].length();
    }
    return offset;
}

}  // namespace

// The octave is clamped to 0 to 9: base octave 4 with an offset of 6 gives 9, not 10.
Note Editor::insert_pitch(std::string_view step, int octave_offset) {
    Transaction transaction(*this);
    const Pitch pitch(step, std::clamp(input_.base_octave + octave_offset, 0, 9),
                      input_.accidental);
    // The note to change is sought in a fixed order: the remembered anchor, the note right of the
    // cursor, then the one on the left. With none of them, the pitch is entered below as a new
    // note that becomes the anchor.
    if (input_.chord_mode) {
        std::optional<EventLocation> target = _chord_anchor_location();
        if (!target) {
            _forget_chord_anchor();
            if (const auto right = event_to_right(); right && right->is_note()) {
                target = EventLocation{cursor_.measure, cursor_.insertion_index};
            } else if (const auto left = event_to_left(); left && left->is_note()) {
                target = EventLocation{cursor_.measure, cursor_.insertion_index - 1};
            }
        }
        if (target) {
            // The changed note becomes the anchor, so the next pitch goes to the same chord
            // wherever the cursor stands. The pending accidental is used up here too, but the
            // pending dot stays.
            Note changed = _toggle_chord_pitch_at(target->measure, target->index, pitch);
            input_.chord_anchor_id = changed.id;
            input_.accidental = 0;
            return changed;
        }
    }

    // Read before the insertion, which moves the cursor. `tied_from` points into this local copy,
    // so the copy must outlive it.
    const std::optional<Event> before = _event_immediately_before_cursor();
    const Note* tied_from = before ? before->as_note() : nullptr;
    // The new note ends a tie only if the tones tied from the preceding note are exactly this one
    // pitch. A tied chord of two tones followed by one of them does not count.
    const bool continues_tie =
        tied_from != nullptr && tie_start_tones(*tied_from) == std::vector<Pitch>{pitch};
    NoteFields note;
    note.pitches = {pitch};
    note.duration = input_.duration;
    note.dotted = input_.dotted;
    note.tie_stop = continues_tie;
    note.tuplet_actual = input_.tuplet_actual;
    note.tuplet_normal = input_.tuplet_normal;
    const Event inserted = _insert_event(Event(Note(std::move(note))));
    if (input_.chord_mode) {
        input_.chord_anchor_id = inserted.id();
    }
    // Accidental and dot apply to one note only, while duration and tuplet stay set for the next.
    // They are cleared after the insertion because the note was built from them.
    input_.accidental = 0;
    input_.dotted = false;
    return inserted.note();
}

// Dropping the anchor keeps later chord pitches from going to the note remembered from before the
// rest. The pending accidental is kept for the next note.
Rest Editor::insert_rest() {
    Transaction transaction(*this);
    _forget_chord_anchor();
    RestFields rest;
    rest.duration = input_.duration;
    rest.dotted = input_.dotted;
    rest.tuplet_actual = input_.tuplet_actual;
    rest.tuplet_normal = input_.tuplet_normal;
    const Event inserted = _insert_event(Event(Rest(std::move(rest))));
    input_.dotted = false;
    return inserted.rest();
}

Event Editor::_insert_event(const Event& event) {
    // Cursor fields are changed before _overwrite_event can throw MeasureOverflow, so the
    // transaction has to be open first for a refused entry to leave nothing changed.
    Transaction transaction(*this);
    const int start_measure = cursor_.measure;
    cursor_.after_boundary_event.reset();
    // Before the first measure's music there is a separate metadata position; entry from there
    // goes to the very start of measure 0.
    if (cursor_.metadata_position) {
        cursor_.measure = 0;
        cursor_.insertion_index = 0;
        cursor_.metadata_position.reset();
    }
    // With no event to the right there is nothing to replace, so even overwrite mode falls through
    // to plain insertion.
    if (input_.overwrite_mode && event_to_right()) {
        return _overwrite_event(event);
    }

    _checkpoint();
    Voice& voice = _writable_voice();
    Measure& measure = voice.measures[at(cursor_.measure)];
    // A measure of rests is replaced by the new music rather than pushed on.
    if (cursor_.insertion_index == 0 && !measure.events.empty() && all_rests(measure.events) &&
        measure.used() == measure.capacity()) {
        // Only a completely filled measure entered at its start qualifies. In 4/4 holding one
        // whole rest, a quarter note leaves just that quarter in the measure, and nothing is
        // pushed into the next one.
        measure.events.clear();
    }
    const std::size_t index = std::min(at(cursor_.insertion_index), measure.events.size());
    measure.events.insert(measure.events.begin() + static_cast<std::ptrdiff_t>(index), event);
    // Taken before the reflow and the append, since both may add measures; it is then also the
    // index of the first added one.
    const std::size_t count = voice.measures.size();
    _reflow_from_measure(cursor_.measure, voice);
    _append_measure_if_last_full(voice);
    // Entry changes no grid attribute: only measures it added to this voice
    // need their counterparts in the other voices.
    if (voice.measures.size() != count) {
        _synchronize_measure_grid(static_cast<int>(count));
    }
    // Music entered between the ends of a tie, or a pasted note with a stop
    // of its own, can leave a stop without its start.
    _repair_spanners();

    // The reflow may have moved the event or split it at a barline, so it is looked up again by id
    // instead of reusing `index`.
    const auto [placed, where] = _locate_inserted(event.id(), cursor_.measure);
    // Fragments of one event are contiguous in time, so the last one ends
    // where the first one starts plus the whole length (counted from the
    // start of the first one's measure, so that entry costs the same
    // anywhere in a long voice).
    const Fraction end =
        offset_of(this->voice().measures[at(where.measure)], where.index) + event.length();
    // For example, a half note entered three quarters into a 4/4 measure gives an end of five
    // quarters, which is one quarter into the next measure.
    _set_cursor_at_boundary(end, where.measure);
    cursor_.auto_advanced_after_insert = cursor_.measure > start_measure;
    _normalize_final_barline();
    return placed;
}

// Replaces as many events as the new one covers, without reflow: the measure's later events keep
// their moments. An event longer than the space left before the barline is refused, before the
// checkpoint is taken.
Event Editor::_overwrite_event(const Event& event) {
    Transaction transaction(*this);
    const Measure& current = measure();
    const Fraction length = event.length();
    if (length > current.capacity() - position_in_measure()) {
        throw MeasureOverflow();
    }
    std::size_t last = at(cursor_.insertion_index);
    Fraction covered;
    // `last` ends one past the final event touched, even if that event is only partly covered. If
    // the measure's events run out first, `covered` stays below `length`.
    while (last < current.events.size() && covered < length) {
        covered += current.events[last].length();
        ++last;
    }
    std::vector<Event> replacement{event};
    // A clef change before the first overwritten event stays at its moment.
    if (last > at(cursor_.insertion_index) && !clef_before(event)) {
        if (const std::optional<std::string>& clef =
                clef_before(current.events[at(cursor_.insertion_index)])) {
            replacement.front() = with_clef_before(event, clef);
        }
    }
    // The uncovered remainder becomes rests: a quarter written over a half note leaves a quarter
    // rest behind it.
    if (covered > length) {
        const std::vector<DurationPart> rests = _duration_parts(covered - length);
        for (const DurationPart& part : rests) {
            replacement.emplace_back(Rest(part.duration, part.dotted));
        }
    }

    std::vector<EventLocation> taken;
    for (std::size_t k = at(cursor_.insertion_index); k < last; ++k) {
        taken.push_back({cursor_.measure, static_cast<int>(k)});
    }
    const VoiceAddress address{cursor_.staff, cursor_.voice};
    // Collected while the old events still exist, since _repair_spanners needs it after they have
    // been erased.
    const SpannerStarts detached = _detached_starts(address, taken);

    _checkpoint();
    Voice& voice = _writable_voice();
    std::vector<Event>& events = voice.measures[at(cursor_.measure)].events;
    const auto first = events.begin() + cursor_.insertion_index;
    events.erase(first, events.begin() + static_cast<std::ptrdiff_t>(last));
    // The position is computed afresh because erasing invalidated `first`.
    events.insert(events.begin() + cursor_.insertion_index, replacement.begin(), replacement.end());
    // The cursor steps over the new event only, not over the filler rests, so the next entry
    // overwrites those. The return statement relies on this step.
    cursor_.insertion_index += 1;
    cursor_.boundary_event.reset();
    cursor_.after_boundary_event.reset();
    cursor_.auto_advanced_after_insert = false;
    if (at(cursor_.measure) + 1 == voice.measures.size()) {
        const std::size_t count = voice.measures.size();
        _append_measure_if_last_full(voice);
        if (voice.measures.size() != count) {
            _synchronize_measure_grid(cursor_.measure);
        }
    }
    _repair_spanners(address, detached);
    _normalize_final_barline();
    return this->voice().measures[at(cursor_.measure)].events[at(cursor_.insertion_index - 1)];
}

// Looks back across one barline at most: at the start of a measure it gives the last event of the
// preceding one, and nothing if that is empty.
std::optional<Event> Editor::_event_immediately_before_cursor() const {
    if (cursor_.metadata_position) {
        return std::nullopt;
    }
    if (cursor_.insertion_index > 0) {
        return event_to_left();
    }
    if (cursor_.measure == 0) {
        return std::nullopt;
    }
    const Measure& previous = voice().measures[at(cursor_.measure - 1)];
    if (previous.events.empty()) {
        return std::nullopt;
    }
    return previous.events.back();
}

void Editor::_append_measure_if_last_full(Voice& voice) {
    const CowVector<Measure>& measures = voice.measures;
    const Measure& last = measures[measures.size() - 1];
    // A voice whose last measure is exactly full gets an empty one with the same meter, so there
    // is room to continue. Numbers count from 1: after 4 measures the new one is number 5.
    if (last.used() == last.capacity()) {
        Measure next;
        next.number = static_cast<int>(measures.size()) + 1;
        next.numerator = last.numerator;
        next.denominator = last.denominator;
        next.numerator_groups = last.numerator_groups;
        voice.measures.push_back(std::move(next));
    }
}

// Scans forward in time, so the first match is the earliest fragment if several share the id.
// Finding none means the entry logic itself failed, hence a logic_error and not an EditorError.
std::pair<Event, EventLocation> Editor::_locate_inserted(const std::string& id,
                                                         int from_measure) const {
    const CowVector<Measure>& measures = voice().measures;
    for (std::size_t m = at(from_measure); m < measures.size(); ++m) {
        const std::vector<Event>& events = measures[m].events;
        for (std::size_t k = 0; k < events.size(); ++k) {
            if (events[k].id() == id) {
                return {events[k], EventLocation{static_cast<int>(m), static_cast<int>(k)}};
            }
        }
    }
    throw std::logic_error("Inserted event not found in its voice");
}

}  // namespace brevino
