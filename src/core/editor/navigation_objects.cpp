/*
 * Lists, as string tokens, what can be visited at the start of a measure and on a note, and finds
 * an event by its id. The two list builders are pure readers: they test fields one after another,
 * so the order of the tests is the order of the tokens returned.
 */
#include <string>
#include <vector>

#include "core/editor/editor.h"

namespace brevino {

std::vector<std::string> Editor::_measure_start_objects() const {
    return _measure_start_objects(measure());
}

// Only the marker and jump tokens carry their text after the colon; the others state presence
// alone, so several volta numbers still give one "volta".
std::vector<std::string> Editor::_measure_start_objects(const Measure& measure) {
    std::vector<std::string> objects;
    if (measure.clef_change) {
        objects.emplace_back("clef_change");
    }
    if (measure.key_signature_change) {
        objects.emplace_back("key_signature_change");
    }
    if (measure.time_signature_explicit) {
        objects.emplace_back("time_signature_change");
    }
    if (!measure.volta_numbers.empty()) {
        objects.emplace_back("volta");
    }
    if (!measure.navigation_marker.empty()) {
        objects.push_back("navigation_marker:" + measure.navigation_marker);
    }
    if (!measure.navigation_jump.empty()) {
        objects.push_back("navigation_jump:" + measure.navigation_jump);
    }
    if (!measure.rehearsal_mark.empty()) {
        objects.emplace_back("rehearsal_mark");
    }
    return objects;
}

// A missing event, or one that is not a note, gives an empty list.
std::vector<std::string> Editor::_attachment_objects(const std::optional<Event>& event) {
    std::vector<std::string> objects;
    const Note* note = event ? event->as_note() : nullptr;
    if (note == nullptr) {
        return objects;
    }
    // The id comes second and the kind third, the layout `_span_anchor` relies on when it reads a
    // focused attachment.
    const std::string prefix = "attachment:" + note->id + ":";
    const auto present = [](const std::optional<std::string>& text) {
        return text && !text->empty();
    };
    if (note->slur_start) {
        objects.push_back(prefix + "slur_start");
    }
    if (note->slur_stop) {
        objects.push_back(prefix + "slur_stop");
    }
    // Articulations and dynamics are told apart by index: two on note n7 give
    // attachment:n7:articulation:0 and attachment:n7:articulation:1.
    for (std::size_t i = 0; i < note->articulations.size(); ++i) {
        objects.push_back(prefix + "articulation:" + std::to_string(i));
    }
    for (std::size_t i = 0; i < note->dynamics.size(); ++i) {
        objects.push_back(prefix + "dynamic:" + std::to_string(i));
    }
    if (present(note->chord_symbol)) {
        objects.push_back(prefix + "chord_symbol");
    }
    if (present(note->text)) {
        objects.push_back(prefix + "text");
    }
    if (present(note->lyric)) {
        objects.push_back(prefix + "lyric");
    }
    return objects;
}

// Searches every staff and voice, not just the cursor's, and returns a copy of the first match.
std::optional<Event> Editor::event_by_id(const std::string& identifier) const {
    const Score& score = score_;
    for (const Staff& staff : score.staves) {
        for (const Voice& voice : staff.voices) {
            for (const Measure& measure : voice.measures) {
                for (const Event& event : measure.events) {
                    if (event.id() == identifier) {
                        return event;
                    }
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace brevino
