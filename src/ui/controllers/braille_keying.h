// Six-key braille keying in the braille view: the letter keys S D F J K L
// pressed together give one cell when the last of them is released, and
// cells (keyed, or typed on a braille display's keyboard) are read as octave
// signs, rests and notes. Owns the held dot keys, the chord being keyed and
// an octave sign waiting for its note; enters music through the note-entry
// commands it is given.
//
// A new braille command goes into `process_cell`; a cell that means nothing
// is announced as such.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "ui/feedback.h"
#include "ui/window_context.h"

namespace brevino {

// Whether `character` is a braille cell of six dots (U+2800 to U+283F).
bool is_braille_cell(char32_t character);

// The note-entry commands braille keying enters music with.
struct BrailleEntry {
    std::function<void()> insert_rest;
    // A pitch letter ("c".."b") and its octave relative to the base octave.
    std::function<void(std::string_view step, int offset)> insert_pitch;
};

class BrailleKeying {
  public:
    BrailleKeying(WindowContext& context, Feedback& feedback, BrailleEntry entry);

    // The dot a key stands for, by key code ('F' is dot 1 ... 'L' dot 6):
    // the same keys on every layout that types these letters.
    static std::optional<int> dot_of_key(int code);

    // A key pressed in the braille view without Ctrl: whether it is a dot
    // key, which joins the chord (a held key repeating adds nothing).
    bool press(int code);
    // A released key: whether it was a held dot key. The release of the
    // last held key enters the chord's cell.
    bool release(int code);
    // An octave sign waits for the next note; a rest or note cell enters
    // it with its value; any other cell is announced.
    void process_cell(char32_t cell);
    // Forgets held keys and the chord (the view was left or lost focus).
    void forget_keys();
    // Forgets held keys, the chord and a waiting octave; whether any of them
    // was pending.
    bool clear();

  private:
    WindowContext& context_;
    Feedback& feedback_;
    BrailleEntry entry_;
    std::set<int> keys_down_;
    std::set<int> chord_;
    std::optional<int> octave_;
};

}  // namespace brevino
