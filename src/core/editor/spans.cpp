/*
 * Works out the spans of a voice afresh on each call by walking its events or measures; no state
 * is kept between calls, so a result describes the voice only as it was then. `spans_of` picks the
 * walk for a kind: paired flags for slurs, hairpins, octave lines and pedals, a chain for ties,
 * runs of one ratio for tuplets and runs of equal numbers for voltas. `span_through` takes that
 * list and searches it from the back. Paired flags and ties can yield a span without an end, while
 * tuplets and voltas have one from the start.
 */
#include "core/editor/spans.h"

#include <algorithm>
#include <tuple>

namespace brevino {
namespace {

// Compares measures first and indexes only within one measure, so {1, 5} comes before {2, 0}.
// Equal places count too, which keeps both end events inside a span.
bool not_after(const EventLocation& a, const EventLocation& b) {
    return std::tie(a.measure, a.index) <= std::tie(b.measure, b.index);
}

// Calls `visit(note, place)` for every note of the voice, in order.
template <class Visit>
void each_note(const Voice& voice, Visit visit) {
    for (std::size_t m = 0; m < voice.measures.size(); ++m) {
        const std::vector<Event>& events = voice.measures[m].events;
        for (std::size_t k = 0; k < events.size(); ++k) {
            if (const Note* note = events[k].as_note()) {
                visit(*note, EventLocation{static_cast<int>(m), static_cast<int>(k)});
            }
        }
    }
}

// Spans opened and closed by a start and a stop flag of the notes.
template <class Starts, class Stops>
std::vector<Span> flagged_spans(const Voice& voice, SpanKind kind, Starts starts, Stops stops) {
    // At most one span is open at a time, so adding spans as they close also leaves them in the
    // order of their starts.
    std::vector<Span> spans;
    std::optional<EventLocation> open;
    each_note(voice, [&](const Note& note, const EventLocation& here) {
        const bool start = starts(note);
        const bool stop = stops(note);
        // The stop is handled before the start: a note with both flags closes the open span and
        // then, with `open` empty again, opens the next. Starts at notes 0 and 2 with stops at 2
        // and 4 give 0 to 2 and 2 to 4.
        if (stop && open) {
            spans.push_back({kind, *open, here});
            open.reset();
        } else if (stop && start) {
            spans.push_back({kind, here, here});
            // Without this return the start below would open a second span at the same note.
            return;
        }
        // A start inside an open span is ignored, so the earlier start stays its beginning.
        if (start && !open) {
            open = here;
        }
    });
    if (open) {
        spans.push_back({kind, *open, std::nullopt});
    }
    return spans;
}

// Goes by the tie flags alone and does not compare pitches. A start, a note with both flags and a
// stop give one span from the first note to the third.
std::vector<Span> tie_chains(const Voice& voice) {
    std::vector<Span> spans;
    std::optional<EventLocation> open;
    each_note(voice, [&](const Note& note, const EventLocation& here) {
        if (open && note.tie_stop) {
            if (!note.tie_start) {
                spans.push_back({SpanKind::TIE, *open, here});
                open.reset();
            }
            // A note that both stops and starts a tie only carries the chain on, so it must not
            // reach the code that opens one.
            return;
        }
        if (open) {
            // The last tie of the chain found no note to end on.
            spans.push_back({SpanKind::TIE, *open, std::nullopt});
            open.reset();
        }
        // The note that broke the previous chain arrives here as well and can begin a new one.
        if (note.tie_start) {
            open = here;
        }
    });
    if (open) {
        spans.push_back({SpanKind::TIE, *open, std::nullopt});
    }
    return spans;
}

// The tuplet groups of one measure (index `m`), added to `spans`.
void measure_tuplets(const Measure& measure, int m, std::vector<Span>& spans) {
    struct Group {
        int actual;
        int normal;
        int first;
        int last;
        Fraction time;
        Fraction shortest;
    };
    std::optional<Group> group;
    const auto close = [&] {
        if (group) {
            spans.push_back({SpanKind::TUPLET, {m, group->first}, EventLocation{m, group->last}});
            group.reset();
        }
    };
    for (std::size_t k = 0; k < measure.events.size(); ++k) {
        const Event& event = measure.events[k];
        if (event.is_grace()) {
            // Skipped before the ratio is compared, so a grace note neither ends a group nor
            // becomes its last event.
            continue;
        }
        const int actual = event.tuplet_actual();
        const int normal = event.tuplet_normal();
        if (group && (group->actual != actual || group->normal != normal)) {
            close();
        }
        // An open group has already been closed above, because no group is ever made with the
        // ratio 1:1.
        if (actual == 1 && normal == 1) {
            continue;
        }
        const int index = static_cast<int>(k);
        if (!group) {
            group = Group{actual, normal, index, index, Fraction(0), fraction(event.duration())};
        }
        group->last = index;
        group->time += event.length();
        group->shortest = std::min(group->shortest, fraction(event.duration()));
        // Both sides change as events arrive. A quarter and an eighth in 3:2, lasting 1/6 and
        // 1/12, first give 1/6 over 1/4 * 2, which is 1/3; then the shortest value drops to 1/8
        // and 1/4 over 1/4 is 1, so the group closes.
        if ((group->time / (group->shortest * normal)).denominator() == 1) {
            close();
        }
    }
    // A group that never filled up still ends at its last event here, so no tuplet crosses a
    // barline.
    close();
}

std::vector<Span> tuplets(const Voice& voice) {
    std::vector<Span> spans;
    for (std::size_t m = 0; m < voice.measures.size(); ++m) {
        measure_tuplets(voice.measures[m], static_cast<int>(m), spans);
    }
    return spans;
}

std::vector<Span> voltas(const Voice& voice) {
    std::vector<Span> spans;
    const CowVector<Measure>& measures = voice.measures;
    for (std::size_t m = 0; m < measures.size(); ++m) {
        const std::vector<int>& numbers = measures[m].volta_numbers;
        if (numbers.empty()) {
            continue;
        }
        const EventLocation here{static_cast<int>(m), 0};
        // Only the measure directly before counts: if it has the same non-empty numbers, the last
        // span is the one it belongs to. Equal numbers after a gap start a new volta.
        if (m > 0 && measures[m - 1].volta_numbers == numbers && !spans.empty()) {
            spans.back().end = here;
        } else {
            spans.push_back({SpanKind::VOLTA, here, here});
        }
    }
    return spans;
}

}  // namespace

std::vector<Span> spans_of(const Voice& voice, SpanKind kind) {
    switch (kind) {
        case SpanKind::SLUR:
            return flagged_spans(
                voice, kind, [](const Note& n) { return n.slur_start; },
                [](const Note& n) { return n.slur_stop; });
        case SpanKind::TIE:
            return tie_chains(voice);
        case SpanKind::HAIRPIN:
            // Hairpins and octave lines start with a value instead of a flag; any non-empty one
            // counts, whatever it says.
            return flagged_spans(
                voice, kind, [](const Note& n) { return !n.hairpin_start.empty(); },
                [](const Note& n) { return n.hairpin_stop; });
        case SpanKind::OCTAVE_LINE:
            return flagged_spans(
                voice, kind, [](const Note& n) { return !n.octave_shift_start.empty(); },
                [](const Note& n) { return n.octave_shift_stop; });
        case SpanKind::PEDAL:
            return flagged_spans(
                voice, kind, [](const Note& n) { return n.pedal_start; },
                [](const Note& n) { return n.pedal_stop; });
        case SpanKind::TUPLET:
            return tuplets(voice);
        case SpanKind::VOLTA:
            return voltas(voice);
    }
    return {};
}

std::optional<Span> span_through(const Voice& voice, const EventLocation& at, SpanKind kind) {
    const std::vector<Span> spans = spans_of(voice, kind);
    const auto covers = [&](const Span& span) {
        if (kind == SpanKind::VOLTA) {
            // The end is read without a test because `voltas` sets it on each span it makes.
            return span.start.measure <= at.measure && at.measure <= span.end->measure;
        }
        // A span without an end covers everything from its start onwards.
        return not_after(span.start, at) && (!span.end || not_after(at, *span.end));
    };
    // Where a stop and the next start share a note, the span that starts
    // there is the one the note leads into.
    const auto found = std::find_if(spans.rbegin(), spans.rend(), covers);
    return found == spans.rend() ? std::nullopt : std::optional(*found);
}

}  // namespace brevino
