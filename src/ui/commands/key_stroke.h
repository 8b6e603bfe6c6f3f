// One key press or release as the key router reads it: the toolkit's key
// code, its shortcut string, the character it types and the keys held with
// it. Built from the toolkit's event by `key_stroke_of` (wx_key_stroke.h), or
// by hand in tests.
#pragma once

#include <optional>
#include <string>

namespace brevino {

struct KeyStroke {
    // The toolkit's key code (WXK_* or an ASCII code) and the hardware code.
    int code = 0;
    int raw_code = 0;
    // "Ctrl+Shift+A", "Left", "5"...; empty for a key without a name.
    std::string shortcut{};
    // The Unicode character of the key; 0 for none.
    char32_t unicode = 0;
    bool control = false;
    bool alt = false;
    bool shift = false;
    // The digit printed on a main digit-row key, whatever the layout types.
    std::optional<int> digit_row{};
    // Whether the press repeats a key already held (known to the window's
    // key hook, which sees the press first).
    bool repeated = false;
    // Whether an editable text takes the key with its modifiers.
    bool typing_key = false;
};

}  // namespace brevino
