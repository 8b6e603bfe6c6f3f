// The keys that shortcut strings name by a word, and how a key press becomes
// a shortcut string such as "Ctrl+Shift+A".
//
// Nothing here knows the window toolkit: the window maps its own key codes to
// `Key` where a key has a name, and passes every other key as its character
// code. Modifiers are always written in the order Ctrl, Alt, Shift.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace brevino {

// The named keys. The keypad digits and decimal key are named like the main
// keyboard's "0" to "9" and ".".
enum class Key {
    Left,
    Right,
    Up,
    Down,
    Delete,
    Backspace,
    Space,
    Enter,
    Escape,
    Tab,
    Home,
    End,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    F16,
    F17,
    F18,
    F19,
    F20,
    F21,
    F22,
    F23,
    F24,
    Numpad0,
    Numpad1,
    Numpad2,
    Numpad3,
    Numpad4,
    Numpad5,
    Numpad6,
    Numpad7,
    Numpad8,
    Numpad9,
    NumpadDecimal,
};

struct KeyName {
    Key key;
    std::string_view name;
};

// Every `Key` with its name, in declaration order.
extern const std::array<KeyName, 47> KEY_NAMES;

// The name of a named key.
std::string_view key_name(Key key);

struct Modifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// The modifiers present, in the order Ctrl, Alt, Shift, and `name`, joined
// by "+".
std::string join_shortcut(Modifiers modifiers, std::string_view name);

// The shortcut string of a key press: the held modifiers and the key's name
// joined by "+". The name is that of `named_key` when given, else the
// character of `key_code` when it is a printable ASCII code (32 to 126).
// Any other key has no name and gives an empty text (Page Up, Insert, ...).
std::string shortcut_for_key(Modifiers modifiers, std::optional<Key> named_key, int key_code);

}  // namespace brevino
