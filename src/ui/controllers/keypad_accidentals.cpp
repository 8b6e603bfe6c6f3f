/*
 * Turns a keypad accidental into a signed alteration; `value` only reads the last press, so it
 * must be asked before `pressed` overwrites that press.
 */
#include "ui/controllers/keypad_accidentals.h"

namespace brevino {

int KeypadAccidentals::value(KeypadAccidental key, Clock::time_point now) const {
    if (key == KeypadAccidental::NATURAL) {
        return 0;
    }
    // Inclusive: exactly 450 ms still doubles.
    const bool doubled = last_ && last_->key == key && now - last_->time <= DOUBLE_PRESS;
    return (key == KeypadAccidental::SHARP ? 1 : -1) * (doubled ? 2 : 1);
}

void KeypadAccidentals::pressed(KeypadAccidental key, Clock::time_point now) {
    if (key != KeypadAccidental::NATURAL) {
        last_ = Press{key, now};
    }
}

}  // namespace brevino
