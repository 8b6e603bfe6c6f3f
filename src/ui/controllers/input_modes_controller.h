// What shapes the next note: its value and dot, the octave, a pending
// accidental (from the menu or the keypad's + - * keys), the tuplet, chord
// and overwrite modes, and the score's concert pitch. Each command sets the
// editor's input state and says what is now chosen. Owns the keypad's last
// accidental press (see KeypadAccidentals).
//
// A new input command is one more entry in `register_commands`, in the
// block of the key stage it answers at.
#pragma once

#include <functional>

#include "ui/commands/command_registry.h"
#include "ui/controllers/keypad_accidentals.h"
#include "ui/feedback.h"
#include "ui/window_context.h"

namespace brevino {

class InputModesController {
  public:
    // `check_marks_changed` refreshes the menu's chord-mode and concert-pitch
    // marks.
    InputModesController(WindowContext& context, Feedback& feedback,
                         std::function<void()> check_marks_changed);

    // The commands that answer keys at `stage` (the window calls it once
    // per stage, where that stage's commands of other families are, so
    // that a key shared by mistake keeps meaning what it meant).
    void register_commands(CommandRegistry& registry, KeyStage stage);

    // Without a document, says so and changes nothing.
    void change_octave(int amount);
    void toggle_chord_mode();
    // One undo step; without a document, says so.
    void toggle_concert_pitch();
    // `value` from -2 (double flat) to 2 (double sharp).
    void set_accidental(int value);
    void keypad_accidental(KeypadAccidental key);
    bool keypad_pending() const { return keypad_.pending(); }
    void forget_keypad() { keypad_.forget(); }
    void set_tuplet(int actual, int normal);
    void toggle_dot();
    // A note value by its digit, 1 (whole) to 9.
    void select_duration(int digit);
    void toggle_overwrite();

  private:
    bool _require_document();

    WindowContext& context_;
    Feedback& feedback_;
    std::function<void()> check_marks_changed_;
    KeypadAccidentals keypad_;
};

}  // namespace brevino
