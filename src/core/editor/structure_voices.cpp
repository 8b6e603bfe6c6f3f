// Voices of the current staff: adding and removing them.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/editor/editor.h"

namespace brevino {

Voice Editor::add_voice(const std::string& position, const std::string& stem_direction) {
    if (position != "above" && position != "below") {
        throw std::invalid_argument("Invalid voice position: " + position);
    }
    // The grid of the staff's first voice with the most measures, without music.
    const CowVector<Voice>& voices = staff().voices;
    std::size_t reference = 0;
    for (std::size_t v = 1; v < voices.size(); ++v) {
        if (voices[v].measures.size() > voices[reference].measures.size()) {
            reference = v;
        }
    }
    CowVector<Measure> measures = voices[reference].measures;
    for (std::size_t i = 0; i < measures.size(); ++i) {
        // The copy keeps meters, key changes and clef changes, since the new voice shares the
        // staff they belong to; add_staff has to drop the clefs. Measures without events are not
        // opened for writing.
        if (!std::as_const(measures)[i].events.empty()) {
            measures[i].events.clear();
        }
    }
    // Validates the stem direction before anything changes.
    Voice added(1, std::move(measures), stem_direction);

    Transaction transaction(*this);
    _checkpoint();
    // "above" takes the cursor's own index and pushes the current voice down, "below" takes the
    // next. With a single voice, "above" makes the new one number 1 and the old one 2.
    const int index = cursor_.voice + (position == "below" ? 1 : 0);
    Staff& current = _writable_staff(cursor_.staff);
    current.voices.insert(static_cast<std::size_t>(index), std::move(added));
    // The new voice was built with number 1 as a placeholder and gets its real number here, as do
    // the voices after it.
    for (std::size_t v = static_cast<std::size_t>(index); v < current.voices.size(); ++v) {
        current.voices[v].number = static_cast<int>(v) + 1;
    }
    cursor_.voice = index;
    cursor_.measure = 0;
    cursor_.insertion_index = 0;
    cursor_.metadata_position.reset();
    cursor_.boundary_event.reset();
    cursor_.after_boundary_event.reset();
    return voice();
}

int Editor::remove_voice() {
    if (staff().voices.size() <= 1) {
        throw EditorError("last_voice_required");
    }
    Transaction transaction(*this);
    _checkpoint();
    // Read before the erase, since voice() would afterwards mean another voice or none.
    const int removed = voice().number;
    Staff& current = _writable_staff(cursor_.staff);
    current.voices.erase(static_cast<std::size_t>(cursor_.voice));
    for (std::size_t v = static_cast<std::size_t>(cursor_.voice); v < current.voices.size(); ++v) {
        current.voices[v].number = static_cast<int>(v) + 1;
    }
    // Removing the last of three voices leaves the cursor at 2 with two voices, so it steps back
    // to 1.
    cursor_.voice = std::min(cursor_.voice, static_cast<int>(staff().voices.size()) - 1);
    cursor_.boundary_event.reset();
    cursor_.after_boundary_event.reset();
    _clamp_cursor();
    clear_selection();
    return removed;
}

}  // namespace brevino
