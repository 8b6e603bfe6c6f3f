// Attachment commands: ties, slurs, dynamics, articulations and other
// special symbols, melodic ornaments, chord symbols, free texts and lyrics
// on the focused note (or the selected notes). The editor sets each one; the
// controller asks for the value through the window, then names the changed
// note in its announcement so the user hears the result in context. An
// editing error is announced instead and changes nothing. Holds no state of
// its own; a new attachment command is one more entry in
// `register_commands`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/events.h"
#include "ui/commands/command_registry.h"
#include "ui/feedback.h"
#include "ui/window_context.h"

namespace brevino {

// What the attachment commands need of the window besides its feedback.
struct AttachmentsWindow {
    // Asks for a text (caption, prompt); nothing when cancelled.
    std::function<std::optional<std::string>(std::string_view, std::string_view)> ask_text;
    // Asks for an ornament of the catalogue; its key, nothing when cancelled.
    std::function<std::optional<std::string>()> choose_ornament;
    // The spoken description of an event in the score.
    std::function<std::string(const Event&)> describe;
};

class AttachmentsController {
  public:
    AttachmentsController(WindowContext& context, Feedback& feedback, AttachmentsWindow window);

    // Tie (also on "="), slur, ornament chooser and chord symbol answer keys
    // after the structure commands; the others come from their menu items.
    void register_commands(CommandRegistry& registry);

    void insert_tie();
    // Over the selection when there is one, else a slur start or end.
    void insert_slur();
    void insert_dynamic(const std::string& token);
    void insert_symbol(const std::string& token);
    void insert_ornament(const std::string& key);
    void choose_ornament();
    void insert_guitar_chord();
    void insert_text();
    void insert_lyrics();

  private:
    bool _attempt(const std::function<void()>& change);
    // The change's finish, then "{message}, {description of the note}".
    void _finish_note(const Note& note, const std::string& message);
    // The change's finish, then the text followed by the number of changed
    // notes and a full stop.
    void _finish_notes(std::string_view czech, std::string_view english, std::size_t count);
    std::optional<std::string> _ask_text(std::string_view caption, std::string_view prompt);
    std::string _text(std::string_view czech, std::string_view english) const {
        return context_.text(czech, english);
    }

    WindowContext& context_;
    Feedback& feedback_;
    AttachmentsWindow window_;
};

}  // namespace brevino
