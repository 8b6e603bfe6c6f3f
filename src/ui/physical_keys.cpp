#include "ui/physical_keys.h"

#include <wx/event.h>

#include "ui/held_keys.h"

namespace brevino {
namespace {

#if !defined(_WIN32)
// X key codes of the main digit row on every evdev keyboard: 1 to 9, then 0.
constexpr unsigned FIRST_DIGIT_ROW_KEY = 10;
constexpr unsigned ZERO_KEY = 19;
#endif

}  // namespace

std::optional<int> digit_row_digit(const wxKeyEvent& event) {
#ifdef _WIN32
    // The virtual key of the digit row is the digit in every layout.
    const wxUint32 virtual_key = event.GetRawKeyCode();
    if (virtual_key >= '0' && virtual_key <= '9') {
        return static_cast<int>(virtual_key - '0');
    }
#else
    const wxUint32 hardware_key = event.GetRawKeyFlags();
    if (hardware_key >= FIRST_DIGIT_ROW_KEY && hardware_key < ZERO_KEY) {
        return static_cast<int>(hardware_key - FIRST_DIGIT_ROW_KEY + 1);
    }
    if (hardware_key == ZERO_KEY) {
        return 0;
    }
#endif
    return std::nullopt;
}

int physical_key(const wxKeyEvent& event) {
#ifdef _WIN32
    return event.GetKeyCode();
#else
    const wxUint32 hardware_key = event.GetRawKeyFlags();
    return hardware_key != 0 ? static_cast<int>(hardware_key) : -event.GetKeyCode();
#endif
}

bool is_auto_repeat(const wxKeyEvent& event, HeldKeys& held) {
#ifdef __WXGTK__
    return held.press(physical_key(event));
#else
    static_cast<void>(held);
    return event.IsAutoRepeat();
#endif
}

}  // namespace brevino
