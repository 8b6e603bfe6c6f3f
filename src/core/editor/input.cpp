/*
 * Changes the settings in `input_` that shape the next entered note. Accidental, tuplet and octave
 * values are checked or clamped before they are stored, and the mode switches keep chord and
 * overwrite mode from being on together. Nothing here calls `_checkpoint` directly, as the score
 * itself is not edited.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/editor/editor.h"
#include "core/model/score_bounds.h"

namespace brevino {

void Editor::set_duration(int digit) {
    input_.duration = from_shortcut(digit);
}

void Editor::toggle_dot() {
    input_.dotted = !input_.dotted;
}

void Editor::set_accidental(int value) {
    if (value < -2 || value > 2) {
        throw std::invalid_argument("Unsupported accidental: " + std::to_string(value));
    }
    input_.accidental = value;
}

void Editor::set_tuplet(int actual, int normal) {
    if (actual < 1 || normal < 1) {
        throw std::invalid_argument("Tuplet values must be positive");
    }
    if (actual > MAX_TUPLET_NUMBER || normal > MAX_TUPLET_NUMBER) {
        throw std::invalid_argument("Tuplet values must be at most " +
                                    std::to_string(MAX_TUPLET_NUMBER));
    }
    // Stored only once both numbers have passed, so a throw leaves the earlier ratio whole.
    input_.tuplet_actual = actual;
    input_.tuplet_normal = normal;
}

void Editor::shift_base_octave(int amount) {
    // What exceeds the range is lost: from 4, a shift of 7 gives 9, and -7 then gives 2.
    input_.base_octave = std::clamp(input_.base_octave + amount, 0, 9);
}

bool Editor::set_chord_mode(std::optional<bool> enabled) {
    input_.chord_mode = enabled.value_or(!input_.chord_mode);
    _forget_chord_anchor();
    if (input_.chord_mode) {
        input_.overwrite_mode = false;
    }
    return input_.chord_mode;
}

bool Editor::toggle_overwrite_mode() {
    input_.overwrite_mode = !input_.overwrite_mode;
    if (input_.overwrite_mode) {
        input_.chord_mode = false;
        _forget_chord_anchor();
    }
    return input_.overwrite_mode;
}

bool Editor::cancel_pending_input() {
    // Must be read before the resets below; duration, tuplet and octave neither count as active
    // nor change.
    const bool was_active =
        input_.dotted || input_.accidental != 0 || input_.chord_mode || input_.overwrite_mode;
    input_.dotted = false;
    input_.accidental = 0;
    input_.chord_mode = false;
    _forget_chord_anchor();
    input_.overwrite_mode = false;
    return was_active;
}

}  // namespace brevino
