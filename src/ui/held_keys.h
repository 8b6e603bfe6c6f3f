// Which keys are held down, told from the key-down and key-up pairs the
// window sees, so that a press can be told from the auto-repeats of a held
// key.
//
// wxGTK 3.2.2 leaves the auto-repeat flag of key events uninitialised, so a
// single press may arrive marked as a repeat; keypad accidentals and the
// overwrite key, which swallow repeats, then drop presses at random.
#pragma once

#include <set>

namespace brevino {

class HeldKeys {
  public:
    // A key with this identity went down; true when it was held already
    // (the press is an auto-repeat).
    bool press(int key) { return !held_.insert(key).second; }
    void release(int key) { held_.erase(key); }
    // Every key up: the window lost the keyboard, and releases go elsewhere.
    void clear() { held_.clear(); }

  private:
    std::set<int> held_;
};

}  // namespace brevino
