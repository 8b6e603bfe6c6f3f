/*
 * Answers which Shift key is held from two flags kept by the key events, except on Windows, where
 * the flags are still updated but octave_offset asks the system and ignores them.
 */
#include "ui/shift_keys.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace brevino {

void ShiftKeys::key_down(int raw_key_code) {
    // A flag can only be set here, never cleared, so a repeated press or another key's code leaves
    // it as it was.
    left_ = left_ || raw_key_code == RAW_SHIFT_LEFT;
    right_ = right_ || raw_key_code == RAW_SHIFT_RIGHT;
}

void ShiftKeys::key_up(int raw_key_code) {
    left_ = left_ && raw_key_code != RAW_SHIFT_LEFT;
    right_ = right_ && raw_key_code != RAW_SHIFT_RIGHT;
}

void ShiftKeys::release_all() {
    left_ = false;
    right_ = false;
}

int ShiftKeys::octave_offset() const {
#ifdef _WIN32
    // The system knows each Shift key's state; bit 15 means held now.
    const bool left = (GetAsyncKeyState(VK_LSHIFT) & 0x8000) != 0;
    const bool right = (GetAsyncKeyState(VK_RSHIFT) & 0x8000) != 0;
#else
    const bool left = left_;
    const bool right = right_;
#endif
    return left == right ? 0 : (left ? -1 : 1);
}

}  // namespace brevino
