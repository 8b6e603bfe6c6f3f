// The key router's view of a toolkit key event (see KeyStroke).
#pragma once

#include <string>

#include "ui/commands/key_stroke.h"

class wxKeyEvent;

namespace brevino {

// The shortcut string of a key event ("Ctrl+Shift+A", "Left", "5" for the
// keypad's 5, "." for its decimal key), or an empty text for a key without
// a name (Page Up, Insert, a modifier alone).
std::string event_shortcut(const wxKeyEvent& event);

// The press or release `event`; whether it repeats a held key is left for
// the window's key hook to say.
KeyStroke key_stroke_of(const wxKeyEvent& event);

}  // namespace brevino
