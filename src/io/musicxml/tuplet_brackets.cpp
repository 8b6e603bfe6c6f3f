#include "io/musicxml/tuplet_brackets.h"

#include <optional>

namespace brevino::musicxml_detail {
namespace {

// The two notes of a tremolo each take half their written value, which
// needs no bracket.
bool in_tremolo_pair(const Event& event) {
    const Note* note = event.as_note();
    return note != nullptr && (note->tremolo_start > 0 || note->tremolo_stop);
}

bool in_tuplet(const Event& event) {
    return !event.is_grace() && !in_tremolo_pair(event) &&
           (event.tuplet_actual() != 1 || event.tuplet_normal() != 1);
}

// A whole note halved or doubled any number of times.
bool is_plain_value(Fraction value) {
    const auto power_of_two = [](long long n) { return n > 0 && (n & (n - 1)) == 0; };
    return power_of_two(value.numerator()) && power_of_two(value.denominator()) &&
           (value.numerator() == 1 || value.denominator() == 1);
}

}  // namespace

std::vector<TupletBracket> tuplet_brackets(const std::vector<Event>& events) {
    std::vector<TupletBracket> marks(events.size());
    std::optional<std::size_t> last;  // the open group's last event
    Fraction written = 0;             // its written values, outside the ratio
    Fraction shortest = 0;
    const auto close = [&] {
        if (last) {
            marks[*last].stop = true;
            last.reset();
        }
    };
    for (std::size_t index = 0; index < events.size(); ++index) {
        const Event& event = events[index];
        if (event.is_grace()) {
            continue;  // a grace note inside a group leaves it open
        }
        if (!in_tuplet(event)) {
            close();
            continue;
        }
        if (last && (events[*last].tuplet_actual() != event.tuplet_actual() ||
                     events[*last].tuplet_normal() != event.tuplet_normal())) {
            close();
        }
        const Fraction value = event_length(event.duration(), false, 1, 1);
        if (!last) {
            marks[index].start = true;
            written = 0;
            shortest = value;
        }
        last = index;
        written += event.written_length() * Fraction(event.tuplet_actual(), event.tuplet_normal());
        shortest = std::min(shortest, value);
        const Fraction unit = written / Fraction(event.tuplet_actual());
        if (unit >= shortest && is_plain_value(unit)) {
            close();
        }
    }
    close();
    return marks;
}

}  // namespace brevino::musicxml_detail
