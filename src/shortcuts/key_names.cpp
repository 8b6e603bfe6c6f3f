/*
 * Holds the spelling of the named keys and builds shortcut strings from a key press.
 * `shortcut_for_key` picks the key's name and `join_shortcut` puts the modifiers before it, as it
 * also does for typed shortcuts, so the two kinds of text can be compared directly.
 */
#include "shortcuts/key_names.h"

namespace brevino {

// `key_name` indexes this table by enumerator, so a new `Key` needs its row at the same position
// and a larger array size. Keypad digits share the main keyboard's names: `Numpad5` and character
// code 53 both give "5".
constinit const std::array<KeyName, 47> KEY_NAMES = {{
    {Key::Left, "Left"},   {Key::Right, "Right"},     {Key::Up, "Up"},
    {Key::Down, "Down"},   {Key::Delete, "Delete"},   {Key::Backspace, "Backspace"},
    {Key::Space, "Space"}, {Key::Enter, "Enter"},     {Key::Escape, "Escape"},
    {Key::Tab, "Tab"},     {Key::Home, "Home"},       {Key::End, "End"},
    {Key::F1, "F1"},       {Key::F2, "F2"},           {Key::F3, "F3"},
    {Key::F4, "F4"},       {Key::F5, "F5"},           {Key::F6, "F6"},
    {Key::F7, "F7"},       {Key::F8, "F8"},           {Key::F9, "F9"},
    {Key::F10, "F10"},     {Key::F11, "F11"},         {Key::F12, "F12"},
    {Key::F13, "F13"},     {Key::F14, "F14"},         {Key::F15, "F15"},
    {Key::F16, "F16"},     {Key::F17, "F17"},         {Key::F18, "F18"},
    {Key::F19, "F19"},     {Key::F20, "F20"},         {Key::F21, "F21"},
    {Key::F22, "F22"},     {Key::F23, "F23"},         {Key::F24, "F24"},
    {Key::Numpad0, "0"},   {Key::Numpad1, "1"},       {Key::Numpad2, "2"},
    {Key::Numpad3, "3"},   {Key::Numpad4, "4"},       {Key::Numpad5, "5"},
    {Key::Numpad6, "6"},   {Key::Numpad7, "7"},       {Key::Numpad8, "8"},
    {Key::Numpad9, "9"},   {Key::NumpadDecimal, "."},
}};

std::string_view key_name(Key key) {
    // The table is in declaration order, so the enumerator is its index.
    return KEY_NAMES[static_cast<std::size_t>(key)].name;
}

std::string join_shortcut(Modifiers modifiers, std::string_view name) {
    std::string shortcut;
    if (modifiers.ctrl) {
        shortcut += "Ctrl+";
    }
    if (modifiers.alt) {
        shortcut += "Alt+";
    }
    if (modifiers.shift) {
        shortcut += "Shift+";
    }
    shortcut += name;
    return shortcut;
}

// A named key wins and `key_code` is then ignored. The character keeps its case, so 65 gives "A"
// but 97 gives "a", which no canonical shortcut contains. Code 32 gives a blank, not "Space"; that
// name comes from `Key::Space`.
std::string shortcut_for_key(Modifiers modifiers, std::optional<Key> named_key, int key_code) {
    std::string name;
    if (named_key) {
        name = key_name(*named_key);
    } else if (key_code >= 32 && key_code <= 126) {
        name = std::string(1, static_cast<char>(key_code));
    } else {
        return {};
    }
    return join_shortcut(modifiers, name);
}

}  // namespace brevino
