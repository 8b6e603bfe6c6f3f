/*
 * Turns silent time into rest events by splitting its length into note values, and decides when a
 * single rest stands for its measure, with one limit on length shared by both.
 */
#include "io/musicxml/silent_time.h"

#include <algorithm>

#include "io/musicxml/rhythm_values.h"

namespace brevino {
namespace {

const Fraction LONGEST_SILENCE = 64;

}  // namespace

void append_rests(std::vector<Event>& list, Fraction length, bool hidden) {
    if (length <= 0) {
        return;  // the usual case: no silence to fill
    }
    for (const RhythmValue& value : values_filling(std::min(length, LONGEST_SILENCE))) {
        list.push_back(Event(Rest(RestFields{.duration = value.duration,
                                             .dotted = value.dotted,
                                             .tuplet_actual = value.tuplet_actual,
                                             .tuplet_normal = value.tuplet_normal,
                                             .hidden = hidden})));
    }
}

bool fills_measure(const NoteElement& element, Fraction measure_length) {
    if (!element.event.is_rest() || measure_length > LONGEST_SILENCE) {
        return false;
    }
    const Fraction length = element.event.length();
    // A whole rest in 3/4 passes the last test, as 1 > 3/4, but in 5/4 it does not. The middle
    // test takes a rest written as 5/4 long whose event has another length.
    return element.measure_rest ||
           (element.written_length == measure_length && length != measure_length) ||
           (element.whole_rest && length > measure_length);
}

}  // namespace brevino
