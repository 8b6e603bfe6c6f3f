// How every controller's command ends an editor change: an editing error is
// announced in the window's language and changes nothing; a change marks the
// document modified, re-renders the console and gives it the focus.
#pragma once

#include <functional>

#include "ui/feedback.h"
#include "ui/window_context.h"

namespace brevino {

// Runs `change`; an EditorError it throws is announced and gives false.
// Other exceptions pass.
bool attempt_change(const WindowContext& context, Feedback& feedback,
                    const std::function<void()>& change);

// Marks the document changed, re-renders and gives the console the focus.
void finish_change(WindowContext& context, Feedback& feedback);

}  // namespace brevino
