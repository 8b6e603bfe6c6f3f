// Note entry and reading in the console: entering pitches and rests,
// deleting what the cursor stands on, moving between objects, voices and
// staves, and saying what the cursor reached (an event with its place when
// that is news, an object that is no event, the context at the score's
// ends). Owns the object announcer of the window's language and the place
// of the event announced last.
//
// A new entry or reading command is one `registry.add` in
// `register_commands`; its announcement goes through `announce_event`.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/announcer/object_announcer.h"
#include "core/editor/editor.h"
#include "ui/commands/command_registry.h"
#include "ui/controllers/input_modes_controller.h"
#include "ui/controllers/sound_preview.h"
#include "ui/feedback.h"
#include "ui/window_context.h"

namespace brevino {

// What a cursor move reached: nothing, an event, or the focus token of an
// object that is no event (such as "clef" or "barline:final").
using CursorTarget = std::variant<std::monostate, Event, std::string>;

CursorTarget target_of(const std::optional<Event>& event);
CursorTarget target_of(const std::optional<Focus>& focus);

// What entry needs of the window besides its feedback.
struct EntryWindow {
    // Whether the score is being played (a preview then sounds over it).
    std::function<bool()> playback_active{};
    // Runs work once the key press being handled is over.
    std::function<void(std::function<void()>)> post{};
    // The event the braille view's caret is to stand on, or none.
    std::function<void(std::optional<std::string>)> focus_event{};
};

class EntryController {
  public:
    EntryController(WindowContext& context, Feedback& feedback, SoundPreview& sound,
                    InputModesController& input, EntryWindow window);

    // Moving between staves, voices and objects, rests and deletion: keys
    // of the console's notation view.
    void register_commands(CommandRegistry& registry);

    // Enters a pitch ("c".."b", `offset` octaves from the base octave) or a
    // rest at the cursor, as the input modes say; an editing error is
    // announced and changes nothing.
    void insert_pitch(std::string_view step, int offset);
    void insert_rest();
    // Deletes the focused object, else the selection, else the event before
    // (`back`) or after the cursor, and says what went.
    void delete_object(bool back);
    // Moves one object left or right and announces it, logged as
    // "{action}_left" or "{action}_right".
    void read_object(bool left, std::string_view action);
    // Runs a move between voices or staves; announces the error or what the
    // cursor then stands on.
    void try_move(const std::function<void()>& action);

    // Says what the cursor reached; `fallback` when it reached nothing (with
    // the context when `boundary_context`). `play` previews a reached note
    // when the settings ask for it.
    void announce_event(const CursorTarget& target, const std::string& fallback = {},
                        bool play = false, bool boundary_context = false);
    // The same after a jump, which is always heard with where it landed.
    void announce_position(const CursorTarget& target, const std::string& fallback);
    void announce_editor_error(const EditorError& error);

    // Spoken descriptions, in the window's language.
    std::string event_name(const Event& event) const;
    // An event with its place when it stands in another measure than the
    // one announced before it.
    std::string describe_event(const Event& event);
    std::string describe_token(const std::string& token) const;
    std::string describe_context(bool include_position) const;
    const ObjectAnnouncer& announcer() const { return *announcer_; }

    // The language or the announcement settings changed.
    void language_changed();
    // A new document: nothing has been announced of it yet.
    void forget_document();

  private:
    // Staff, voice and measure index of an announced event.
    struct EventPlace {
        int staff = 0;
        int voice = 0;
        int measure = 0;
        friend bool operator==(const EventPlace&, const EventPlace&) = default;
    };
    std::optional<EventPlace> _event_place(const Event& event) const;
    void _announce_deleted(const std::string& object);

    WindowContext& context_;
    Feedback& feedback_;
    SoundPreview& sound_;
    InputModesController& input_;
    EntryWindow window_;
    std::unique_ptr<ObjectAnnouncer> announcer_;
    // Where the last announced event stood; its context is not repeated
    // for the next event in the same measure.
    std::optional<EventPlace> last_event_place_;
};

}  // namespace brevino
