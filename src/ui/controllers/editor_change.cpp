/*
 * Splits an editor change in two: `finish_change` does not check that anything changed, so it
 * belongs after an `attempt_change` that returned true.
 */
#include "ui/controllers/editor_change.h"

namespace brevino {

bool attempt_change(const WindowContext& context, Feedback& feedback,
                    const std::function<void()>& change) {
    try {
        change();
    } catch (const EditorError& error) {
        feedback.announce(context.t(error.key()));
        return false;
    }
    return true;
}

void finish_change(WindowContext& context, Feedback& feedback) {
    context.modified = true;
    feedback.render();
    feedback.focus_console();
}

}  // namespace brevino
