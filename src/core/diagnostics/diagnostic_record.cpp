/*
 * Assembles one nested JSON record from the editor's present state. `diagnostic_record` asks for
 * the display position once and hands it to both `cursor_state` and `validation`, so the position
 * logged as announced is the one that gets checked. The members appear in the order in which they
 * are assigned, since ordered_json keeps insertion order; moving an assignment changes the layout
 * of the log.
 */
#include "core/diagnostics/diagnostic_record.h"

#include <algorithm>
#include <string>

namespace brevino {
namespace {

using nlohmann::ordered_json;

ordered_json event_state(const Event& event) {
    ordered_json state = ordered_json::object();
    state["id"] = event.id();
    state["type"] = event.is_note() ? "note" : "rest";
    state["duration"] = std::string(duration_name(event.duration()));
    state["dotted"] = event.dotted();
    state["length"] = event.length().str();
    // Actual count before normal count, so three notes in the time of two read "3:2".
    state["tuplet"] =
        std::to_string(event.tuplet_actual()) + ":" + std::to_string(event.tuplet_normal());
    return state;
}

ordered_json cursor_state(const Editor& editor, const DisplayPosition& shown) {
    const Cursor& cursor = editor.cursor();
    ordered_json state = ordered_json::object();
    // Staff, voice and measure are counted from 0 inside the editor and from 1 in the log;
    // `insertion_index` is written unshifted.
    state["staff"] = cursor.staff + 1;
    state["voice"] = cursor.voice + 1;
    state["measure"] = cursor.measure + 1;
    state["insertion_index"] = cursor.insertion_index;
    state["position"] = editor.position_in_measure().str();
    state["announced_measure"] = shown.measure_number;
    state["announced_position"] = shown.offset.str();
    state["boundary"] = cursor.boundary_event.value_or("");
    return state;
}

ordered_json measure_state(const Measure& measure) {
    ordered_json state = ordered_json::object();
    state["used"] = measure.used().str();
    state["capacity"] = measure.capacity().str();
    state["event_count"] = measure.events.size();
    state["end_barline"] = measure.end_barline;
    state["volta_numbers"] = measure.volta_numbers;
    state["navigation_marker"] = measure.navigation_marker;
    state["navigation_jump"] = measure.navigation_jump;
    // Starting from an explicit array makes an empty measure log [] rather than null.
    ordered_json events = ordered_json::array();
    for (const Event& event : measure.events) {
        events.push_back(event_state(event));
    }
    state["events"] = std::move(events);
    return state;
}

ordered_json measure_counts(const Score& score) {
    // One flat list, staff by staff and voice by voice: a staff with two voices of 4 measures
    // followed by a staff with one voice of 5 gives [4, 4, 5].
    ordered_json counts = ordered_json::array();
    for (const Staff& staff : score.staves) {
        for (const Voice& voice : staff.voices) {
            counts.push_back(voice.measures.size());
        }
    }
    return counts;
}

// Puts the cursor and the announced position on the same time line within the voice and compares
// them as exact fractions, without tolerance.
ordered_json validation(const Editor& editor, const DisplayPosition& shown) {
    const Voice& voice = editor.voice();
    const Fraction actual = editor._cursor_position();
    const int last = static_cast<int>(voice.measures.size()) - 1;
    // The announced number counts from 1, so measure 3 is looked up at index 2. Clamping keeps a
    // number outside the voice on an existing measure; it needs a voice with at least one measure,
    // or the upper bound would fall below the lower.
    const Fraction announced =
        Editor::_measure_start(voice, std::clamp(shown.measure_number - 1, 0, last)) + shown.offset;
    ordered_json state = ordered_json::object();
    state["position_match"] = actual == announced;
    state["actual_time"] = actual.str();
    state["announced_time"] = announced.str();
    state["issues"] = ordered_json::array();
    if (actual != announced) {
        state["issues"].push_back("announced_position_differs_from_cursor");
    }
    return state;
}

}  // namespace

ordered_json diagnostic_record(std::string_view time, std::string_view action, const Editor& editor,
                               const LogResult& result) {
    const DisplayPosition shown = editor.display_position();
    ordered_json record = ordered_json::object();
    record["time"] = std::string(time);
    record["action"] = std::string(action);
    record["result"] = result.text();
    record["cursor"] = cursor_state(editor, shown);
    record["measure"] = measure_state(editor.measure());
    record["voice_measure_counts"] = measure_counts(editor.score());
    record["validation"] = validation(editor, shown);
    return record;
}

}  // namespace brevino
