// The window's keys: the key hook sees every press first, whichever control
// has the focus; the console's handlers see the presses, characters and
// releases that reach it. A key's meaning comes from the command registry
// through the shortcut table, stage by stage (see KeyStage), and from the
// fixed keys of the console: Shift with the arrows extends the selection,
// Home, End and Ctrl with them jump, the keypad's + - * give accidentals,
// its 0 (or Shift+0) overwrite mode, the digit row note values, letters
// pitches, and in the braille view the six dot keys cells. Owns the Shift
// keys (their octave choice), the held keys and whether the press being
// handled repeats one.
//
// A new command needs nothing here: its registry entry and its row in the
// shortcut table give it a key. A new fixed key goes into `console_key`.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/commands/command_registry.h"
#include "ui/commands/key_stroke.h"
#include "ui/controllers/braille_keying.h"
#include "ui/controllers/entry_controller.h"
#include "ui/controllers/input_modes_controller.h"
#include "ui/controllers/playback_controller.h"
#include "ui/controllers/scripts_controller.h"
#include "ui/controllers/views_controller.h"
#include "ui/feedback.h"
#include "ui/held_keys.h"
#include "ui/shift_keys.h"
#include "ui/window_context.h"

namespace brevino {

// Whether the router took a key, or passes it on to the focused control.
enum class KeyOutcome { TAKEN, PASSED };

// The controllers whose keys the router serves besides the registry's.
struct KeyControllers {
    ScriptsController& scripts;
    ViewsController& views;
    EntryController& entry;
    InputModesController& input;
    PlaybackController& playback;
    BrailleKeying& braille;
};

// What the router needs of the window besides its feedback.
struct KeyWindow {
    // Whether the console has the focus.
    std::function<bool()> console_focused{};
    // Cancels a running export; whether one ran.
    std::function<bool()> cancel_export{};
    // Cancels the print view's typesetting; whether it ran.
    std::function<bool()> cancel_typesetting{};
    // The input modes changed (the menu's check marks follow).
    std::function<void()> check_marks_changed{};
};

class KeyRouter {
  public:
    KeyRouter(WindowContext& context, Feedback& feedback, const CommandRegistry& commands,
              KeyControllers controllers, KeyWindow window);

    // A press seen by the window's hook, before the focused control.
    KeyOutcome window_key(const KeyStroke& key);
    // A press that reached the console.
    KeyOutcome console_key(const KeyStroke& key);
    // A character typed in the console: in the braille view a braille
    // keyboard's cell is music input; the generated views take no typing.
    KeyOutcome console_char(const KeyStroke& key);
    // A release; `in_console` when the console had the key.
    KeyOutcome key_up(const KeyStroke& key, bool in_console);
    // Escape: cancels typesetting, else pending input (announced) and pauses
    // the playback.
    void escape();
    // The window lost the keyboard: keys held are released elsewhere.
    void forget_held_keys() { held_keys_.clear(); }

    // Runs the command whose key is `shortcut` among those of `stage`;
    // whether the key was taken (see `DocumentNeed`).
    bool run_key_command(KeyStage stage, const std::string& shortcut);
    int octave_offset() const { return shift_keys_.octave_offset(); }
    const ShiftKeys& shift_keys() const { return shift_keys_; }
    HeldKeys& held_keys() { return held_keys_; }

  private:
    // The key's shortcut logged as `action`, after tracking the Shift keys;
    // false for a Shift press, which is passed on.
    bool _track(const KeyStroke& key, std::string_view action);
    bool _is_shortcut(std::string_view action, std::string_view shortcut) const;
    bool _selection_key(const std::string& shortcut);
    bool _navigation_key(const std::string& shortcut);
    bool _keypad_accidental(const KeyStroke& key);
    bool _overwrite_key(const KeyStroke& key);
    bool _duration_digit(const KeyStroke& key);
    bool _pitch_letter(const KeyStroke& key);
    void _braille_key_down(const KeyStroke& key);

    WindowContext& context_;
    Feedback& feedback_;
    const CommandRegistry& commands_;
    KeyControllers controllers_;
    KeyWindow window_;
    ShiftKeys shift_keys_;
    HeldKeys held_keys_;
    // Whether the key press being handled repeats a held key.
    bool key_repeats_ = false;
};

}  // namespace brevino
