/*
 * Puts the two ends of the current selection into one sentence: `selection_span` resolves the
 * first and last selected locations through `end_at`, and `place` words each of them, with the
 * staff added when the two ends differ in it.
 */
#include "core/announcer/selection_span.h"

#include <vector>

namespace brevino {
namespace {

struct End {
    std::string name;
    int measure_number;
    int staff_number;
};

End end_at(const Editor& editor, const ScoreLocation& location,
           const std::function<std::string(const Event&)>& event_name) {
    const Staff& staff = editor.score().staves.at(static_cast<std::size_t>(location.voice.staff));
    const Measure& measure = staff.voices.at(static_cast<std::size_t>(location.voice.voice))
                                 .measures.at(static_cast<std::size_t>(location.event.measure));
    // The staff index counts from zero, so index 0 is spoken as staff 1; the measure already
    // carries its own number.
    return {event_name(measure.events.at(static_cast<std::size_t>(location.event.index))),
            measure.number, location.voice.staff + 1};
}

std::string place(const End& end, bool with_staff, bool czech) {
    std::string text =
        end.name + (czech ? " v taktu " : " in measure ") + std::to_string(end.measure_number);
    if (with_staff) {
        text += (czech ? ", osnova " : ", staff ") + std::to_string(end.staff_number);
    }
    return text;
}

}  // namespace

std::string selection_span(const Editor& editor, std::string_view language,
                           const std::function<std::string(const Event&)>& event_name) {
    const std::vector<ScoreLocation> locations = editor._selected_locations();
    // `front` and `back` below need at least one location.
    if (locations.empty()) {
        return "";
    }
    const bool czech = language == "cs";
    const End first = end_at(editor, locations.front(), event_name);
    if (locations.size() == 1) {
        return place(first, false, czech) + ".";
    }
    const End last = end_at(editor, locations.back(), event_name);
    // Only the staff is compared, so ends in two voices of one staff name no staff. The extra
    // comma closes the staff phrase before "to".
    const bool staves = first.staff_number != last.staff_number;
    return (czech ? "Od " : "From ") + place(first, staves, czech) + (staves ? "," : "") +
           (czech ? " po " : " to ") + place(last, staves, czech) + ".";
}

}  // namespace brevino
