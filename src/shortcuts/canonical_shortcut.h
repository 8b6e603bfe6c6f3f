// Normalises a shortcut typed by the user into its canonical form, the form
// the key dispatch compares with: "shift + ctrl + a" becomes "Ctrl+Shift+A".
#pragma once

#include <string>
#include <string_view>

#include "core/errors.h"

namespace brevino {

// Typed shortcut text that names no key or an unknown modifier. The message
// is the text shown to the user.
class ShortcutError : public ValueError {
  public:
    using ValueError::ValueError;
    const char* kind() const noexcept override { return "ShortcutError"; }
};

// The canonical form of `text`: modifiers (case-insensitive "ctrl" or
// "control", "alt", "shift", each counted once) in the order Ctrl, Alt,
// Shift, then the key, joined by "+". Key words such as "del" or "ESCAPE"
// get their standard spelling ("Delete", "Escape"), "f1" to "f24" become
// "F1" to "F24", and any single character is upper-cased. The text "." is
// returned as it is. Throws ShortcutError with "Empty shortcut" when nothing
// but "+" and blanks is given, "Unknown modifier: {piece}" for a leading
// piece that is no modifier, and "Unknown key: {key}" (the key as typed)
// for a longer key text that is no key name.
std::string canonical_shortcut(std::string_view text);

}  // namespace brevino
