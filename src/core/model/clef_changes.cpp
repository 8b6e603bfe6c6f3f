/*
 * Finds the clef in force at a place of a staff by replaying changes: it starts from the staff's
 * own clef, carries it through the earlier measures in order, then looks inside the measure asked
 * for. Within a measure one helper walks a voice's events and gives its last change with its
 * moment, so that voices can be compared by time. The lookups only read; the one function that
 * edits a voice takes the clef from an event, so it must run while that event is still there.
 */
#include "core/model/clef_changes.h"

#include <algorithm>
#include <utility>

namespace brevino {
namespace {

// The last change inside the measure at `measure_index` of `voice` that
// stands at `offset` or earlier (`own_end`, when given, limits the events
// counted instead), with its moment; nothing when there is none.
struct TimedClef {
    // Counted in whole notes from the start of the measure.
    Fraction offset;
    std::string clef;
};

std::optional<TimedClef> last_change(const Voice& voice, std::size_t measure_index,
                                     const std::optional<Fraction>& until, std::size_t event_end) {
    if (measure_index >= voice.measures.size()) {
        return std::nullopt;
    }
    const std::vector<Event>& events = voice.measures[measure_index].events;
    std::optional<TimedClef> found;
    Fraction offset;
    // Each change found replaces the one before, so of several at one moment, as around grace
    // notes of length 0, the last in event order is kept.
    for (std::size_t i = 0; i < std::min(event_end, events.size()); ++i) {
        // A change exactly at `until` still counts: with quarters at 0, 1/4 and 1/2 and `until`
        // 1/4, the walk stops at the third.
        if (until && offset > *until) {
            break;
        }
        if (const std::optional<std::string>& clef = clef_before(events[i])) {
            found = TimedClef{offset, *clef};
        }
        offset += events[i].length();
    }
    return found;
}

// The clef in force after the whole measure at `measure_index`, given the
// clef in force before it.
std::string clef_after_measure(const Staff& staff, std::size_t measure_index, std::string clef) {
    std::optional<TimedClef> latest;
    // Changes at the barline are applied first, as any change on an event of the measure overrides
    // them.
    for (const Voice& voice : staff.voices) {
        if (measure_index < voice.measures.size() && voice.measures[measure_index].clef_change) {
            clef = *voice.measures[measure_index].clef_change;
        }
    }
    for (const Voice& voice : staff.voices) {
        const std::optional<TimedClef> change =
            last_change(voice, measure_index, std::nullopt, static_cast<std::size_t>(-1));
        // At equal moments the later voice wins: with changes at 1/4 in voices 0 and 1, voice 1's
        // is kept.
        if (change && (!latest || change->offset >= latest->offset)) {
            latest = change;
        }
    }
    return latest ? latest->clef : clef;
}

std::size_t measure_count(const Staff& staff) {
    std::size_t count = 0;
    for (const Voice& voice : staff.voices) {
        count = std::max(count, voice.measures.size());
    }
    return count;
}

}  // namespace

const std::optional<std::string>& clef_before(const Event& event) {
    if (const Note* note = event.as_note()) {
        return note->clef_before;
    }
    return event.rest().clef_before;
}

Event with_clef_before(const Event& event, std::optional<std::string> clef) {
    if (const Note* note = event.as_note()) {
        Note copy = *note;
        copy.clef_before = std::move(clef);
        return Event(std::move(copy));
    }
    Rest copy = event.rest();
    copy.clef_before = std::move(clef);
    return Event(std::move(copy));
}

void hand_on_clef_change(Voice& voice, std::size_t measure_index, std::size_t event_index) {
    // Const access, because indexing the non-const vector would detach measures that are only
    // looked at.
    const CowVector<Measure>& measures = std::as_const(voice.measures);
    const std::optional<std::string> clef =
        clef_before(measures[measure_index].events.at(event_index));
    if (!clef) {
        return;
    }
    for (std::size_t m = measure_index; m < measures.size(); ++m) {
        if (m > measure_index && measures[m].clef_change) {
            return;
        }
        // The search begins just after the event in its own measure and at the first event in
        // later ones; empty measures are passed over.
        const std::size_t next = m == measure_index ? event_index + 1 : 0;
        if (next < measures[m].events.size()) {
            if (!clef_before(measures[m].events[next])) {
                Event& event = voice.measures[m].events[next];
                event = with_clef_before(event, clef);
            }
            return;
        }
    }
}

std::string clef_at_measure_start(const Staff& staff, std::size_t measure_index) {
    std::string clef = staff.clef;
    const std::size_t count = measure_count(staff);
    for (std::size_t m = 0; m < std::min(measure_index, count); ++m) {
        clef = clef_after_measure(staff, m, clef);
    }
    if (measure_index >= count) {
        return clef;
    }
    // A change before a voice's first event stands at the barline as well.
    for (const Voice& voice : staff.voices) {
        if (measure_index < voice.measures.size() && voice.measures[measure_index].clef_change) {
            clef = *voice.measures[measure_index].clef_change;
        }
    }
    for (const Voice& voice : staff.voices) {
        const std::optional<TimedClef> first = last_change(voice, measure_index, std::nullopt, 1);
        if (first) {
            clef = first->clef;
        }
    }
    return clef;
}

std::string clef_at_event(const Staff& staff, std::size_t voice_index, std::size_t measure_index,
                          std::size_t event_index) {
    std::string clef = clef_at_measure_start(staff, measure_index);
    if (voice_index >= staff.voices.size() ||
        measure_index >= staff.voices[voice_index].measures.size()) {
        return clef;
    }
    const std::vector<Event>& events = staff.voices[voice_index].measures[measure_index].events;
    Fraction moment;
    for (std::size_t i = 0; i < std::min(event_index, events.size()); ++i) {
        moment += events[i].length();
    }
    // The event's own voice is cut by event count, not by time, so a change on a later event at
    // the same moment, such as the note after a grace note, is left out.
    std::optional<TimedClef> latest =
        last_change(staff.voices[voice_index], measure_index, std::nullopt, event_index + 1);
    for (std::size_t v = 0; v < staff.voices.size(); ++v) {
        if (v == voice_index) {
            continue;
        }
        const std::optional<TimedClef> change =
            last_change(staff.voices[v], measure_index, moment, static_cast<std::size_t>(-1));
        // On a tie the event's own voice keeps its change, and among the other voices the lowest
        // index wins.
        if (change && (!latest || change->offset > latest->offset)) {
            latest = change;
        }
    }
    return latest ? latest->clef : clef;
}

}  // namespace brevino
