/*
 * Translates a toolkit key event into a KeyStroke, the form the key router reads. named_key finds
 * the Key for a key code, event_shortcut builds the shortcut text from it and the modifiers, and
 * key_stroke_of gathers that text with the codes, the character and the modifier states. Nothing
 * is kept between events.
 */
#include "ui/wx_key_stroke.h"

#include <wx/event.h>

#include <optional>

#include "shortcuts/key_names.h"
#include "ui/menu_accelerators.h"
#include "ui/physical_keys.h"

namespace brevino {
namespace {

// Gives nothing for a code outside the list and the two ranges, such as a letter; event_shortcut
// therefore passes the code itself along as well.
std::optional<Key> named_key(int code) {
    switch (code) {
        case WXK_LEFT:
            return Key::Left;
        case WXK_RIGHT:
            return Key::Right;
        case WXK_UP:
            return Key::Up;
        case WXK_DOWN:
            return Key::Down;
        case WXK_DELETE:
            return Key::Delete;
        case WXK_BACK:
            return Key::Backspace;
        case WXK_SPACE:
            return Key::Space;
        case WXK_RETURN:
            return Key::Enter;
        case WXK_ESCAPE:
            return Key::Escape;
        case WXK_TAB:
            return Key::Tab;
        case WXK_HOME:
            return Key::Home;
        case WXK_END:
            return Key::End;
        case WXK_NUMPAD_DECIMAL:
            return Key::NumpadDecimal;
        default:
            break;
    }
    // The offset is carried over, so Key must list F1 to F24 in one unbroken run, as the toolkit
    // does: WXK_F3 is WXK_F1 + 2 and becomes Key::F1 + 2. The keypad digits below need the same of
    // Numpad0 to Numpad9.
    if (code >= WXK_F1 && code <= WXK_F24) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - WXK_F1));
    }
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) {
        return static_cast<Key>(static_cast<int>(Key::Numpad0) + (code - WXK_NUMPAD0));
    }
    return std::nullopt;
}

}  // namespace

std::string event_shortcut(const wxKeyEvent& event) {
    const Modifiers modifiers{event.ControlDown(), event.AltDown(), event.ShiftDown()};
    const int code = event.GetKeyCode();
    return shortcut_for_key(modifiers, named_key(code), code);
}

KeyStroke key_stroke_of(const wxKeyEvent& event) {
    // WXK_NONE marks a key that stands for no character; the stroke then carries a zero character
    // and is known by its codes alone.
    const wxChar unicode = event.GetUnicodeKey();
    // For `typing_key` only Control and Alt are turned into accelerator flags. Shift is left out,
    // so holding it does not change the flags is_typing_key is given.
    return {.code = event.GetKeyCode(),
            .raw_code = static_cast<int>(event.GetRawKeyCode()),
            .shortcut = event_shortcut(event),
            .unicode = unicode == WXK_NONE ? U'\0' : static_cast<char32_t>(unicode),
            .control = event.ControlDown(),
            .alt = event.AltDown(),
            .shift = event.ShiftDown(),
            .digit_row = digit_row_digit(event),
            .typing_key = is_typing_key(
                (event.ControlDown() ? wxACCEL_CTRL : 0) | (event.AltDown() ? wxACCEL_ALT : 0),
                event.GetKeyCode())};
}

}  // namespace brevino
