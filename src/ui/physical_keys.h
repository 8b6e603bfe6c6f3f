// The physical key behind a key event, whatever the keyboard layout types on
// it.
//
// Note values and the overwrite key sit on the digit row, which on layouts
// such as the Czech one types letters (+ ě š č ř ž ý á í é) and gives digits
// only with Shift; the toolkit reports the layout's symbol, so these keys
// are recognised by the key itself.
#pragma once

#include <optional>

class wxKeyEvent;

namespace brevino {

// The digit (0 to 9) printed on the main digit-row key pressed; nothing for
// any other key, and for events that carry no hardware key (synthetic ones).
std::optional<int> digit_row_digit(const wxKeyEvent& event);

// An identity of the physical key for telling a press from the repeats of a
// held key: the hardware key code when the event carries one, else its key
// code.
int physical_key(const wxKeyEvent& event);

// Whether the press repeats a key already held. On GTK `held` tracks the
// keys (the toolkit's own flag cannot be trusted there); elsewhere the
// event's flag says it.
class HeldKeys;
bool is_auto_repeat(const wxKeyEvent& event, HeldKeys& held);

}  // namespace brevino
