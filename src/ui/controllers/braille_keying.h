// Six-key braille keying in the braille view: the letter keys S D F J K L
// pressed together give one cell when the last of them is released, and
// cells (keyed, or typed on a braille display's keyboard) are read as
// standard music braille by the six-key entry of core: octave marks and
// accidentals wait for their note, a note cell enters a note (its octave by
// the rule from the note before, its value by what the measure has room
// for), and a dot, an interval or a tie after a note changes that note.
// Owns the held dot keys, the chord being keyed and the entry's state;
// enters music through the note-entry commands it is given and the editor.
//
// A cell that means nothing is announced with its dots.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/braille/six_key_entry.h"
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
    // Reads one cell (see the top of this file) and enters what it makes.
    void process_cell(char32_t cell);
    // Backspace in the braille view: takes back the last cell of a sign
    // still waiting for its note and says so; false when nothing waits (the
    // window's own deletion then removes the last event).
    bool backspace();
    // Forgets held keys and the chord (the view was left or lost focus).
    void forget_keys();
    // Forgets held keys, the chord and a waiting octave; whether any of them
    // was pending.
    bool clear();

  private:
    // Where the cursor stands, as the entry needs it.
    EntryContext entry_context() const;
    // The entry's last event is the one before the cursor still.
    bool entry_follows_cursor() const;
    void enter(const Event& event);
    void change(const Event& before, const Event& after);
    void enter_pitch(const Pitch& pitch);
    void announce_prefix(const EntryResult& result);

    WindowContext& context_;
    Feedback& feedback_;
    BrailleEntry entry_;
    std::set<int> keys_down_;
    std::set<int> chord_;
    SixKeyEntry reading_{};
    // The editor's identifier of the entry's last event.
    std::optional<std::string> entered_id_{};
    std::optional<Event> entered_{};
    bool tie_waits_ = false;  // the last note ties to the next
};

}  // namespace brevino
