// Which of the two Shift keys is held, for the octave of an entered note:
// left Shift alone enters an octave below the base octave, right Shift alone
// an octave above.
//
// Key events tell the two keys apart only by their raw key codes, so the
// window reports every Shift press and release here. On Windows the state is
// read from the system at the moment of asking instead.
#pragma once

namespace brevino {

// Raw key codes of the two Shift keys on GTK (the X keysyms Shift_L and
// Shift_R).
inline constexpr int RAW_SHIFT_LEFT = 0xffe1;
inline constexpr int RAW_SHIFT_RIGHT = 0xffe2;

class ShiftKeys {
  public:
    // A key went down or up; codes other than the two Shift keys are ignored.
    void key_down(int raw_key_code);
    void key_up(int raw_key_code);
    // Both keys up: called when a key arrives without the Shift modifier, so
    // a release missed while another window had the focus heals itself.
    void release_all();

    // -1 for left Shift alone, +1 for right Shift alone, 0 for both or none.
    int octave_offset() const;

  private:
    bool left_ = false;
    bool right_ = false;
};

}  // namespace brevino
