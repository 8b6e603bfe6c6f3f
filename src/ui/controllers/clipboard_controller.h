// The music clipboard and the selection commands of the Edit menu: copies of
// the selected events, shared by the program's windows so that music moves
// between scores, pasted at the cursor as one undo step; selecting all, the
// focused voice or the focused staff. In the typesetting-source view with
// the focus in the console, copy, paste and select all act on its text.
// Owns nothing but the clipboard every window shares.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/model/events.h"
#include "ui/commands/command_registry.h"
#include "ui/feedback.h"
#include "ui/window_context.h"

namespace brevino {

enum class SelectionScope { ALL, VOICE, STAFF };

// What the clipboard commands need of the window besides its feedback.
struct ClipboardWindow {
    // Whether the typesetting source has the focus, and its text commands.
    std::function<bool()> editing_source_text;
    std::function<void()> copy_text;
    std::function<void()> paste_text;
    std::function<void()> select_all_text;
    // Offers plain text to other programs (the system clipboard).
    std::function<void(const std::string&)> offer_text;
    // An event's short spoken name.
    std::function<std::string(const Event&)> name;
};

class ClipboardController {
  public:
    ClipboardController(WindowContext& context, Feedback& feedback, ClipboardWindow window);

    // Copy, paste and the three selections; their keys act before the
    // braille and source views take theirs.
    void register_commands(CommandRegistry& registry);

    // Copies the selected events; without a selection, says so. Other
    // programs get the events' short names as plain text.
    void copy();
    // Pastes the clipboard at the cursor as one undo step.
    void paste();
    void select(SelectionScope scope);

    // The clipboard of every window (only the interface thread touches it).
    static std::vector<Event>& music();

  private:
    WindowContext& context_;
    Feedback& feedback_;
    ClipboardWindow window_;
};

}  // namespace brevino
