#include <utility>

#include "core/concurrency/interruption.h"
#include "core/editor/editor.h"
#include "core/model/identifiers.h"

namespace brevino {
namespace {

// The same event under a new identifier, every other field kept.
Event fresh_copy(const Event& event) {
    if (const Note* note = event.as_note()) {
        Note copy = *note;
        copy.id = new_id();
        return Event(std::move(copy));
    }
    Rest copy = event.rest();
    copy.id = new_id();
    return Event(std::move(copy));
}

}  // namespace

int Editor::paste_events(const std::vector<Event>& events) {
    clear_selection();
    int entered = 0;
    // No transaction around the loop: each entry is its own undo step, and a
    // failure keeps what was pasted before it.
    for (const Event& event : events) {
        // A long paste may be stopped between two whole entries.
        interruption_point();
        _insert_event(fresh_copy(event));
        ++entered;
    }
    return entered;
}

int Editor::paste_as_one_step(const std::vector<Event>& events) {
    int entered = 0;
    as_one_step([&] { entered = paste_events(events); });
    return entered;
}

}  // namespace brevino
