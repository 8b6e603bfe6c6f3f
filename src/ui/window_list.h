// The list of open windows as the Window menu shows it and the window keys
// go through it: numbered entries in window-number order, the first nine
// with a key of their own, and cycling that goes round from the last window
// to the first. Plain functions, so the window's code only builds the menu.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brevino {

// The entry of the window at `position` (from 0) whose document is `name`:
// "&1 name", with "\tCtrl+1" after it for the first nine.
std::string window_entry_label(std::size_t position, std::string_view name);

// The position `amount` places on from `position` among `count` windows
// (which must be at least 1), going round either way.
std::size_t cycled_position(std::size_t position, std::size_t count, int amount);

}  // namespace brevino
